// Settings of the platform: environment variables that share one prefix.
// They belong to the platform (drive map, printer device, simulated machine),
// never to the programs, which have no settings of their own.
#pragma once

namespace pc {

inline constexpr const char* setting_prefix = "TOOLKIT_";

// The value of TOOLKIT_<name>, or nullptr when it is unset or empty.
const char* setting(const char* name);

}  // namespace pc
