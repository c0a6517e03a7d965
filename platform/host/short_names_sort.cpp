// Sorting a listing's names: a radix sort on eight bytes of each name at a
// time, the bytes from an offset read as one big-endian number, with the
// names that tie sorted again on their next eight bytes.  Each pass reads
// and writes the keys in order; only the names of a tie are read again.
#include "platform/host/short_names_sort.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace pc::host {

namespace {

struct Keyed {
    uint64_t key;  // eight bytes of the name from the depth sorted on, zero past its end
    NameSpan span;
};

// Below this many names a run is sorted by insertion.
constexpr size_t radix_from = 64;
// How many names ahead of its use a name's text is fetched.
constexpr size_t ahead = 16;

class Sorter {
  public:
    explicit Sorter(const std::string& text) : text_(text.data()), size_(text.size()) {}

    uint64_t key_at(const NameSpan& s, size_t depth) const {
        if (depth >= s.len) return 0;
        size_t left = s.len - depth;
        const char* p = text_ + s.at + depth;
        uint64_t k = 0;
        if (s.at + depth + 8 <= size_) {
            std::memcpy(&k, p, 8);
            k = __builtin_bswap64(k);
            if (left < 8) k &= ~0ULL << (8 * (8 - left));
        } else {
            for (size_t i = 0; i < 8; ++i)
                k = (k << 8) | (i < left ? static_cast<unsigned char>(p[i]) : 0u);
        }
        return k;
    }

    // Sorts a[0, n), whose names agree on their first depth bytes and whose
    // keys hold the next eight; tmp has room for n.
    void sort(Keyed* a, Keyed* tmp, size_t n, size_t depth) {
        if (n < radix_from) {
            insertion(a, n, depth);
            return;
        }
        radix(a, tmp, n);
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            bool longer = a[i].span.len > depth + 8;
            while (j < n && a[j].key == a[i].key) {
                longer = longer || a[j].span.len > depth + 8;
                ++j;
            }
            if (j - i > 1 && longer) {
                for (size_t k = i; k < j; ++k) {
                    // The names of a tie lie anywhere in the text: fetched ahead.
                    if (k + ahead < j) __builtin_prefetch(text_ + a[k + ahead].span.at + depth + 8);
                    a[k].key = key_at(a[k].span, depth + 8);
                }
                sort(a + i, tmp + i, j - i, depth + 8);
            }
            i = j;
        }
    }

  private:
    // Whether x's name comes before y's, both agreeing on depth bytes.
    bool before(const Keyed& x, const Keyed& y, size_t depth) const {
        if (x.key != y.key) return x.key < y.key;
        size_t d = depth + 8;
        std::string_view xs = x.span.len > d
                                  ? std::string_view(text_ + x.span.at + d, x.span.len - d)
                                  : std::string_view();
        std::string_view ys = y.span.len > d
                                  ? std::string_view(text_ + y.span.at + d, y.span.len - d)
                                  : std::string_view();
        return xs < ys;
    }

    void insertion(Keyed* a, size_t n, size_t depth) const {
        for (size_t i = 1; i < n; ++i) {
            Keyed v = a[i];
            size_t j = i;
            for (; j > 0 && before(v, a[j - 1], depth); --j) a[j] = a[j - 1];
            a[j] = v;
        }
    }

    // A stable sort of a[0, n) on the keys, byte by byte from the lowest,
    // passing over the bytes that are the same in every key.
    void radix(Keyed* a, Keyed* tmp, size_t n) {
        size_t(&counts)[8][256] = counts_;
        std::memset(counts, 0, sizeof counts);
        for (size_t i = 0; i < n; ++i) {
            uint64_t k = a[i].key;
            for (int b = 0; b < 8; ++b) ++counts[b][(k >> (8 * b)) & 255];
        }
        Keyed* src = a;
        Keyed* dst = tmp;
        for (int b = 0; b < 8; ++b) {
            size_t* c = counts[b];
            if (c[(src[0].key >> (8 * b)) & 255] == n) continue;
            size_t sum = 0;
            for (int v = 0; v < 256; ++v) sum += std::exchange(c[v], sum);
            for (size_t i = 0; i < n; ++i) dst[c[(src[i].key >> (8 * b)) & 255]++] = src[i];
            std::swap(src, dst);
        }
        if (src != a) std::memcpy(a, src, n * sizeof(Keyed));
    }

    const char* text_;
    size_t size_;
    size_t counts_[8][256];  // of each byte's values in the keys of one radix sort
};

}  // namespace

void names_sorted(const NameList& list, std::vector<NameSpan>* out) {
    size_t n = list.size();
    out->clear();
    if (n == 0) return;
    Sorter sorter(list.text);
    // What every name begins with (as often in a directory) is passed over
    // from the start: the first keys are read in the list's order, where
    // the names of a tie would be read again anywhere in the text.
    std::string_view first = list[0];
    size_t common = first.size();
    for (size_t i = 1; i < n && common > 0; ++i) {
        std::string_view name = list[i];
        size_t k = 0, most = std::min(common, name.size());
        while (k < most && name[k] == first[k]) ++k;
        common = k;
    }
    size_t depth = common / 8 * 8;
    std::vector<Keyed> a(n), tmp(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t at = list.at[i];
        uint32_t end = i + 1 < n ? list.at[i + 1] : static_cast<uint32_t>(list.text.size());
        a[i].span = {at, end - at - 1};
        a[i].key = sorter.key_at(a[i].span, depth);
    }
    sorter.sort(a.data(), tmp.data(), n, depth);
    out->resize(n);
    for (size_t i = 0; i < n; ++i) (*out)[i] = a[i].span;
}

}  // namespace pc::host
