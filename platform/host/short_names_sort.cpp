// Sorting a listing's names: a radix sort on up to sixteen bytes of each
// name at a time.  Of those bytes only the values the run's names hold
// count: each byte's values are numbered in order, and the numbers, in as
// few bits as they need, are packed most significant first into one
// number, so that comparing the numbers compares the bytes.  Names of a
// directory share most of their bytes and differ in a few values of the
// others, so the numbers are short: a few passes of eleven bits sort them,
// where one pass a byte would take many, each streaming the whole run.
// Only the names that tie on every packed byte are read again, on the
// bytes that follow.
#include "platform/host/short_names_sort.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace pc::host {

namespace {

struct Keyed {
    uint64_t key;  // the packed bytes of the name from the depth sorted on
    NameSpan span;
};

// Below this many names a run is sorted by insertion.
constexpr size_t radix_from = 64;
// The bytes of a name read at once, and the widest pass in bits.
constexpr int window = 16;
constexpr int widest_pass = 11;

class Sorter {
  public:
    explicit Sorter(const std::string& text) : text_(text.data()), size_(text.size()) {}

    // Sorts a[0, n), whose names agree on their first depth bytes; tmp
    // has room for n.
    void sort(Keyed* a, Keyed* tmp, size_t n, size_t depth) {
        if (n < radix_from) {
            insertion(a, n, depth);
            return;
        }
        size_t packed = pack(a, n, depth);
        radix(a, tmp, n);
        size_t d = depth + packed;
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            bool longer = a[i].span.len > d;
            while (j < n && a[j].key == a[i].key) {
                longer = longer || a[j].span.len > d;
                ++j;
            }
            if (j - i > 1 && longer) sort(a + i, tmp + i, j - i, d);
            i = j;
        }
    }

  private:
    // The window's bytes of s from depth, zero past the name's end.
    void bytes_at(const NameSpan& s, size_t depth, unsigned char* out) const {
        size_t left = s.len > depth ? s.len - depth : 0;
        size_t take = left < window ? left : window;
        const char* p = text_ + s.at + depth;
        if (left >= window || s.at + depth + window <= size_) {
            std::memcpy(out, p, window);
            if (take < window) std::memset(out + take, 0, window - take);
        } else {
            std::memcpy(out, p, take);
            std::memset(out + take, 0, window - take);
        }
    }

    // Puts in each key of a[0, n) the longest run of the window's bytes
    // from depth that packs into 64 bits; its length in bytes (at least 8,
    // as a byte's values need at most 8 bits).  Leaves in counts_ the
    // count of each value of each pass's digit (see radix).
    size_t pack(Keyed* a, size_t n, size_t depth) {
        static_assert(window * 256 <= sizeof rank_ / sizeof rank_[0][0]);
        uint32_t seen[window][256];
        std::memset(seen, 0, sizeof seen);
        unsigned char b[window];
        for (size_t i = 0; i < n; ++i) {
            bytes_at(a[i].span, depth, b);
            for (int k = 0; k < window; ++k) seen[k][b[k]] = 1;
        }
        // Each byte's values numbered in order; the bytes taken while their
        // widths fit in 64 bits.
        int width[window];
        int bits = 0, used = 0;
        for (int k = 0; k < window; ++k) {
            uint32_t values = 0;
            for (int v = 0; v < 256; ++v) {
                rank_[k][v] = static_cast<uint8_t>(values);
                values += seen[k][v];
            }
            width[k] = std::bit_width(values - 1);
            if (bits + width[k] > 64) break;
            bits += width[k];
            used = k + 1;
        }
        // The passes, as even as they can be.
        passes_ = (bits + widest_pass - 1) / widest_pass;
        digit_ = passes_ ? (bits + passes_ - 1) / passes_ : 0;
        std::memset(counts_, 0, sizeof counts_[0] * static_cast<size_t>(passes_));
        uint64_t mask = (uint64_t{1} << digit_) - 1;
        for (size_t i = 0; i < n; ++i) {
            bytes_at(a[i].span, depth, b);
            uint64_t key = 0;
            for (int k = 0; k < used; ++k)
                if (width[k]) key = key << width[k] | rank_[k][b[k]];
            a[i].key = key;
            for (int p = 0; p < passes_; ++p) ++counts_[p][(key >> (p * digit_)) & mask];
        }
        return static_cast<size_t>(used);
    }

    // Whether x's name comes before y's from depth on.
    bool before(const Keyed& x, const Keyed& y, size_t depth) const {
        std::string_view xs = x.span.len > depth
                                  ? std::string_view(text_ + x.span.at + depth, x.span.len - depth)
                                  : std::string_view();
        std::string_view ys = y.span.len > depth
                                  ? std::string_view(text_ + y.span.at + depth, y.span.len - depth)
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

    // A stable sort of a[0, n) on the packed keys, a digit of digit_ bits
    // a pass from the lowest, passing over a digit the same in every key.
    void radix(Keyed* a, Keyed* tmp, size_t n) {
        Keyed* src = a;
        Keyed* dst = tmp;
        size_t buckets = size_t{1} << digit_;
        uint64_t mask = buckets - 1;
        for (int p = 0; p < passes_; ++p) {
            uint32_t* c = counts_[p];
            int shift = p * digit_;
            if (c[(src[0].key >> shift) & mask] == n) continue;
            uint32_t sum = 0;
            for (size_t v = 0; v < buckets; ++v) sum += std::exchange(c[v], sum);
            for (size_t i = 0; i < n; ++i) dst[c[(src[i].key >> shift) & mask]++] = src[i];
            std::swap(src, dst);
        }
        if (src != a) std::memcpy(a, src, n * sizeof(Keyed));
    }

    const char* text_;
    size_t size_;
    uint8_t rank_[window][256];  // of each byte's values in the run being packed
    int passes_ = 0, digit_ = 0;
    uint32_t counts_[(64 + widest_pass - 1) / widest_pass][size_t{1} << widest_pass];
};

}  // namespace

void names_sorted(const NameList& list, std::vector<NameSpan>* out) {
    size_t n = list.size();
    out->clear();
    if (n == 0) return;
    auto sorter = std::make_unique<Sorter>(list.text);
    // What every name begins with (as often in a directory) is passed over
    // from the start: the keys are read in the list's order, where the
    // names of a tie would be read again anywhere in the text.
    std::string_view first = list[0];
    size_t common = first.size();
    for (size_t i = 1; i < n && common > 0; ++i) {
        std::string_view name = list[i];
        size_t most = std::min(common, name.size());
        common = static_cast<size_t>(
            std::mismatch(first.begin(), first.begin() + most, name.begin()).first - first.begin());
    }
    auto a = std::make_unique_for_overwrite<Keyed[]>(n);
    auto tmp = std::make_unique_for_overwrite<Keyed[]>(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t at = list.at[i];
        uint32_t end = i + 1 < n ? list.at[i + 1] : static_cast<uint32_t>(list.text.size());
        a[i].span = {at, end - at - 1};
    }
    sorter->sort(a.get(), tmp.get(), n, common);
    out->resize(n);
    for (size_t i = 0; i < n; ++i) (*out)[i] = a[i].span;
}

}  // namespace pc::host
