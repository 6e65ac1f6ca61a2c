// SPDX-License-Identifier: MIT
// Whether this test program (and so the program it runs, built alike) carries
// AddressSanitizer, for the few checks that cannot hold under it.
#pragma once

namespace vexo_test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace vexo_test
