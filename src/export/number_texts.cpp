#include "export/number_texts.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "model/store.h"
#include "settings/settings.h"

namespace vexo {

namespace {

// Decimal digits of a whole float, without sign.
std::string WholeDigits(float whole) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(whole)));
  return buf;
}

}  // namespace

std::string IntText(float v, float f) {
  const float product = v * f;
  if (!std::isfinite(product)) return "0";
  const float whole = std::floor(product);
  if (whole == 0.0f) return "0";
  return (whole < 0 ? "-" : "") + WholeDigits(whole);
}

std::string Round3Text(float v, float f) {
  const float product = v * f;
  if (!std::isfinite(product)) return "0";
  const float thousandths = std::floor(product * 1000.0f + 0.5f);
  if (!std::isfinite(thousandths)) {
    // Far beyond any page: no fraction is left to round.
    return IntText(product, 1.0f);
  }
  if (thousandths == 0.0f) return "0";
  std::string digits = WholeDigits(thousandths);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - 3);
  std::string fraction = digits.substr(digits.size() - 3);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = thousandths < 0 ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

int RoundHalfEven(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::nearbyint(v);
  if (r >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (r <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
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
