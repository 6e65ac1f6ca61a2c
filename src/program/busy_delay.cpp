// SPDX-License-Identifier: MIT
#include "program/busy_delay.h"

#include <thread>

namespace vexo {

void BusyDelay(std::chrono::microseconds pause) {
  if (pause.count() > 0) std::this_thread::sleep_for(pause);
}

}  // namespace vexo
