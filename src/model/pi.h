// SPDX-License-Identifier: MIT
// The program's pi, shared by every layer from the model up.
#pragma once

namespace vexo {

// On purpose not the precise value: exported numbers depend on it.
inline constexpr float pi = 3.14159f;

}  // namespace vexo
