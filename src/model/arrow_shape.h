// SPDX-License-Identifier: MIT
// What the arrow-head geometry needs to know of the settings; the callers fill
// it from them, so the model does not depend on the settings.
#pragma once

#include "model/pi.h"

namespace vexo {

struct ArrowShape {
  float arrowhead = 8;                    // length of a head in page units
  float darrowhead = 1.5f;                // added length per width class
  float ArrowAngle = pi / 9.0f;           // half the opening angle
  float ArcArrowCorrection = pi / 30.0f;  // inward turn of a head on an arc
};

}  // namespace vexo
