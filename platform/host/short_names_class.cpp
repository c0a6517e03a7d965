// The aliases of one class of names, on their hash codes.
#include "platform/host/short_names_class.h"

#include <algorithm>
#include <cstring>

#include "platform/host/short_names.h"
#include "platform/host/short_names_rounds.h"

namespace pc::host {

static char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool dos_name_char(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// A hash of the bytes of a name: 64-bit FNV-1a (a round's code from it:
// short_names_class.h).
uint64_t alias_hash(std::string_view host) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : host) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

uint32_t alias_code(std::string_view host, int round) {
    return alias_code_of(alias_hash(host), round);
}

// Up to three characters of host[from, to) reduced to DOS characters
// (blanks and dots left out, others that DOS refuses as "_"), packed from
// the lowest byte up.
static uint64_t reduce(std::string_view host, size_t from, size_t to) {
    uint64_t out = 0;
    int n = 0;
    for (size_t i = from; i < to && n < 3; ++i) {
        char c = host[i];
        if (c == ' ' || c == '.') continue;
        unsigned char r = static_cast<unsigned char>(dos_name_char(c) ? upper(c) : '_');
        out |= static_cast<uint64_t>(r) << (8 * n++);
    }
    return out;
}

uint64_t alias_class_key_of(std::string_view host) {
    // The base: after any leading dots, up to the last dot; the extension:
    // after that dot.
    size_t start = host.find_first_not_of('.');
    if (start == std::string_view::npos) start = host.size();
    size_t dot = host.rfind('.');
    if (dot == std::string_view::npos || dot < start) dot = host.size();
    uint64_t prefix = reduce(host, start, dot);
    if (prefix == 0) prefix = '_';
    uint64_t ext = dot < host.size() ? reduce(host, dot + 1, host.size()) : 0;
    return prefix | ext << 24;
}

uint64_t alias_class_key(const AliasClass& c) {
    uint64_t k = 0;
    for (size_t i = 0; i < c.prefix.size() && i < 3; ++i)
        k |= static_cast<uint64_t>(static_cast<unsigned char>(c.prefix[i])) << (8 * i);
    for (size_t i = 0; i < c.ext.size() && i < 3; ++i)
        k |= static_cast<uint64_t>(static_cast<unsigned char>(c.ext[i])) << (24 + 8 * i);
    return k;
}

AliasClass alias_class_of(std::string_view host) {
    uint64_t k = alias_class_key_of(host);
    AliasClass c;
    for (int i = 0; i < 3 && (k >> (8 * i) & 255); ++i) c.prefix += static_cast<char>(k >> (8 * i));
    for (int i = 3; i < 6 && (k >> (8 * i) & 255); ++i) c.ext += static_cast<char>(k >> (8 * i));
    return c;
}

static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The four characters of a code.
static void put_code(uint32_t code, char* out) {
    for (uint32_t div = 36 * 36 * 36; div; div /= 36) *out++ = digits[code / div % 36];
}

size_t alias_put(uint64_t key, uint32_t code, char* out) {
    size_t n = 0;
    for (int i = 0; i < 3 && (key >> (8 * i) & 255); ++i)
        out[n++] = static_cast<char>(key >> (8 * i));
    out[n++] = '~';
    put_code(code, out + n);
    n += 4;
    if (key >> 24) {
        out[n++] = '.';
        for (int i = 3; i < 6 && (key >> (8 * i) & 255); ++i)
            out[n++] = static_cast<char>(key >> (8 * i));
    }
    return n;
}

std::string alias_text(const AliasClass& c, uint32_t code) {
    char text[4];
    put_code(code, text);
    std::string a = c.prefix + '~' + std::string(text, 4);
    if (!c.ext.empty()) a += '.' + c.ext;
    return a;
}

bool alias_parse(const std::string& text, AliasClass* c, uint32_t* code) {
    size_t dot = text.find('.');
    std::string base = text.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (base.size() < 6 || base.size() > 8 || base[base.size() - 5] != '~') return false;
    if (dot != std::string::npos && (ext.empty() || ext.find('.') != std::string::npos))
        return false;
    uint32_t v = 0;
    for (size_t i = base.size() - 4; i < base.size(); ++i) {
        const char* d = std::strchr(digits, base[i]);
        if (!d || !*d) return false;
        v = v * 36 + static_cast<uint32_t>(d - digits);
    }
    c->prefix = base.substr(0, base.size() - 5);
    c->ext = ext;
    *code = v;
    // Only what an alias of that class reads as: the class's own text back.
    return alias_text(*c, v) == text;
}

// Whether host's aliases are of class c: alias_class_of(host) == c,
// compared as it is reduced, without building the class's texts.
static bool of_class(std::string_view host, const AliasClass& c) {
    size_t start = host.find_first_not_of('.');
    if (start == std::string_view::npos) start = host.size();
    size_t dot = host.rfind('.');
    if (dot == std::string_view::npos || dot < start) dot = host.size();
    // Compares the reduction of host[from, to) (up to 3 characters) with want.
    auto same = [&](size_t from, size_t to, const std::string& want) {
        size_t n = 0;
        for (size_t i = from; i < to && n < 3; ++i) {
            char ch = host[i];
            if (ch == ' ' || ch == '.') continue;
            if (n >= want.size() || want[n] != (dos_name_char(ch) ? upper(ch) : '_')) return false;
            ++n;
        }
        return n == want.size();
    };
    bool prefix = c.prefix == "_" ? same(start, dot, "") || same(start, dot, "_")
                                  : same(start, dot, c.prefix);
    if (!prefix) return false;
    return dot < host.size() ? same(dot + 1, host.size(), c.ext) : c.ext.empty();
}

// As short_view_build does over a whole directory (real names first, the
// upper-case spelling of a name before its others; then round by round an
// alias that a real name holds or that two names want is given up, a
// first alias given up by two for good), over one class's codes.
void class_resolve(const NameList& names, const AliasClass& c, std::vector<ClassMember>* out) {
    out->clear();
    for (size_t k = 0; k < names.size(); ++k) {
        std::string_view n = names[k];
        AliasClass nc;
        uint32_t code = 0;
        // An alias's shape is 6 to 12 characters with a tilde.
        bool shaped = false;
        if (n.size() >= 6 && n.size() <= 12 && n.find('~') != std::string_view::npos) {
            std::string u(n);
            for (char& ch : u) ch = upper(ch);
            shaped = alias_parse(u, &nc, &code) && nc == c;
        }
        if (shaped || of_class(n, c)) {
            ClassMember m;
            m.host = n;
            m.coded = shaped;
            m.code = code;
            out->push_back(m);
        }
    }
    // Of valid names alike in upper case the first in byte order keeps the
    // name: the valid ones are taken in that order, the others in any.
    std::vector<size_t> order(out->size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto valid_first = std::stable_partition(
        order.begin(), order.end(), [&](size_t i) { return short_name_valid((*out)[i].host); });
    std::sort(order.begin(), valid_first,
              [&](size_t a, size_t b) { return (*out)[a].host < (*out)[b].host; });
    std::vector<std::string> held;  // the real names of the class, upper case
    std::vector<uint32_t> held_codes;
    std::vector<AliasClaim> claims;
    for (size_t i : order) {
        ClassMember& m = (*out)[i];
        if (short_name_valid(m.host)) {
            std::string u(m.host);
            for (char& ch : u) ch = upper(ch);
            if (std::find(held.begin(), held.end(), u) == held.end()) {
                held.push_back(u);
                m.real = true;
                if (m.coded) held_codes.push_back(m.code);
                continue;
            }
        }
        m.coded = false;
        AliasClaim claim;
        claim.hash = alias_hash(m.host);
        claim.tag = static_cast<uint32_t>(i);
        claims.push_back(claim);
    }
    codes_resolve(held_codes.data(), held_codes.size(), claims.data(), claims.size());
    for (const AliasClaim& claim : claims) {
        (*out)[claim.tag].first = alias_code_of(claim.hash, 0);
        (*out)[claim.tag].code = claim.code;
    }
}

}  // namespace pc::host
