// The aliases of one class of names, worked out from the class alone.
//
// An alias is a prefix, a tilde, four characters of a hash and the
// extension (short_names.h); the alias's text tells its prefix and
// extension, so only names whose aliases share both, and real 8.3 names
// spelled like such an alias, can ever meet.  A directory's class of a
// name is therefore settled by its members alone, the same as the whole
// directory's view settles it, on the hash codes without building the
// aliases' texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/short_names_list.h"

namespace pc::host {

struct AliasClass {
    std::string prefix, ext;  // upper case; ext "" for none
    bool operator==(const AliasClass&) const = default;
};

inline constexpr uint32_t alias_codes = 36 * 36 * 36 * 36;

// Whether c may stand in a DOS name besides letters and digits included.
bool dos_name_char(char c);

// The class of the aliases of host name, and the code of its alias of a round.
AliasClass alias_class_of(std::string_view host);
uint32_t alias_code(std::string_view host, int round);
// The same in two steps: a hash of the name, once, then each round's code,
// the round mixed in and the bits spread by the finaliser of splitmix64.
// Fixed here, so an alias is the same on every machine and in every run.
uint64_t alias_hash(std::string_view host);
inline uint32_t alias_code_of(uint64_t hash, int round) {
    uint64_t h = hash + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(round + 1);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<uint32_t>((h ^ (h >> 31)) % alias_codes);
}
// The alias of a class with a code.
std::string alias_text(const AliasClass& c, uint32_t code);

// A class as one number, its prefix from the lowest byte up and its
// extension from the fourth (each up to three characters, none of them NUL);
// the key of a host name's class, without the class's texts; and a class's
// alias with a code written to out (up to 12 characters), its length.
uint64_t alias_class_key(const AliasClass& c);
uint64_t alias_class_key_of(std::string_view host);
size_t alias_put(uint64_t key, uint32_t code, char* out);
// Whether text (upper case) has an alias's shape; its class and code.
bool alias_parse(const std::string& text, AliasClass* c, uint32_t* code);

// A member of a class as the directory's view would show it.
struct ClassMember {
    std::string_view host;
    bool real = false;   // its own name in upper case is its 8.3 name
    bool coded = false;  // that name has an alias's shape, with code
    uint32_t first = 0;  // its first alias's code (not real)
    uint32_t code = 0;   // its 8.3 name's code (not real, or coded)
};

// The members of class c among a directory's names ("." and ".."
// excluded), each with its 8.3 name.
void class_resolve(const NameList& names, const AliasClass& c,
                   std::vector<ClassMember>* out);

}  // namespace pc::host
