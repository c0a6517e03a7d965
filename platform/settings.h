// Settings of the platform: environment variables that share one prefix.
// They belong to the platform (drive map, printer device, simulated machine),
// never to the programs, which have no settings of their own.
#pragma once

namespace pc {

inline constexpr const char* setting_prefix = "TOOLKIT_";

// The value of TOOLKIT_<name>, or nullptr when it is unset or empty.
const char* setting(const char* name);

// A number setting: *out is TOOLKIT_<name> when it is a decimal number in
// [lo, hi], `fallback` when unset.  0 then; -1 for any other value, with
// *out set to `fallback` and a message naming the setting and its range in
// why (when given, n bytes).
int setting_number(const char* name, long lo, long hi, long fallback, long* out, char* why,
                   int n);

}  // namespace pc
