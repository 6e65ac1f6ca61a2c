// SPDX-License-Identifier: MIT
// The pause that paces the panel animations.
#pragma once

#include <chrono>

namespace vexo {

// Sleeps for pause; zero or less returns at once.
void BusyDelay(std::chrono::microseconds pause);

}  // namespace vexo
