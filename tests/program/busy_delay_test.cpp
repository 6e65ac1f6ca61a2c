// SPDX-License-Identifier: MIT
#include "program/busy_delay.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vexo {
namespace {

TEST(BusyDelay, ZeroAndNegativePausesReturn) {
  for (int i = 0; i < 1000; ++i) BusyDelay(std::chrono::microseconds{0});
  BusyDelay(std::chrono::microseconds{-5});
}

}  // namespace
}  // namespace vexo
