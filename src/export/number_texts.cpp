// SPDX-License-Identifier: MIT
#include "export/number_texts.h"

#include <cmath>
#include <string>

#include "model/store.h"
#include "settings/settings.h"

namespace vexo {

std::string IntText(float v, float f) {
  const float product = v * f;
  std::string text;
  AppendWholeNumber(text, std::isfinite(product) ? std::floor(product) : 0.0f);
  return text;
}

void AppendRound3(std::string& out, float v, float f) {
  const float product = v * f;
  if (!std::isfinite(product)) {
    out += '0';
    return;
  }
  const float thousandths = std::floor(product * 1000.0f + 0.5f);
  if (!std::isfinite(thousandths)) {
    // Far beyond any page: no fraction is left to round.
    AppendWholeNumber(out, std::floor(product));
    return;
  }
  if (thousandths == 0.0f) {
    out += '0';
    return;
  }
  // The digits of the thousandths, the last three of them after the point.
  std::string digits;
  AppendWholeNumber(digits, std::fabs(thousandths));
  const int exponent = static_cast<int>(digits.size()) - 4;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  AppendPlainDecimal(out, thousandths < 0, digits, exponent, true);
}

std::string Round3Text(float v, float f) {
  std::string text;
  AppendRound3(text, v, f);
  return text;
}

int StepCount(float d, const Settings& s) {
  int cap = RoundHalfEven(static_cast<float>(s.InterpolCurve) / 2.0f);
  if (cap < 1) cap = 1;
  if (!(s.InterpolLimit > 0)) return cap;
  float m = std::floor(d / s.InterpolLimit);
  if (!(m >= 1.0f)) m = 1.0f;
  if (2.0f * m > static_cast<float>(s.InterpolCurve)) return cap;
  return static_cast<int>(m);
}

int PictexStepCount(float d, const Settings& s) {
  if (!(s.InterpolLimit > 0)) return 5;
  const float m = std::floor(d / s.InterpolLimit);
  if (!(m >= 2.0f)) return 1;
  if (m <= 4.0f) return 3;
  return 5;
}

int ArcStepCount(float sweep, int interpolAng) {
  const float steps = std::floor(sweep / (pi / static_cast<float>(interpolAng)));
  if (!(steps >= 0)) return 0;
  if (steps > static_cast<float>(kMaxPolylineSteps)) return kMaxPolylineSteps;
  return static_cast<int>(steps);
}

}  // namespace vexo
