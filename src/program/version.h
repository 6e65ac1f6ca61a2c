// SPDX-License-Identifier: MIT
// The program's version as its panels and --version show it; here so that
// the converter can print it without starting Qt.
#pragma once

namespace vexo {

inline constexpr char kVersionText[] = "Version 1.21.0006";

}  // namespace vexo
