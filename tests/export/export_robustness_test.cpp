// SPDX-License-Identifier: MIT
// Exporters over stores no editor would make: odd headers, huge and
// non-finite node values, odd settings. They must finish and close the file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "export/write_export.h"
#include "export_fixture.h"

namespace vexo {
namespace {

TEST(ExportRobustness, RandomStoresFinishWithTheirTrailers) {
  testing::RandomValues random(20261224);
  auto pick = [&](int lo, int hi) { return random.Pick(lo, hi); };
  auto value = [&] { return random.Value(); };
  const char* trailers[] = {"%,-1,graphics end,\r\nE,0,\r\n", "%\r\n\\endpicture}\r\n",
                            "%\r\n\\end{picture}\r\n", "%\r\n\\end{picture}\r\n",
                            "%\r\n\\end{picture}\r\n"};
  for (int round = 0; round < 300; ++round) {
    testing::Drawing d;
    d.settings.InterpolLimit = pick(0, 3) == 0 ? static_cast<float>(pick(-2, 0)) : 5.0f;
    d.settings.InterpolCurve = static_cast<int16_t>(pick(-2, 12));
    d.settings.InterpolAng = static_cast<int16_t>(pick(-1, 40));
    d.settings.Xpt = pick(0, 1);
    d.settings.Eepicsup = pick(0, 1);
    d.settings.SyncDerived();
    d.Extents(value(), value(), value(), value());
    const int objects = pick(0, 12);
    for (int i = 0; i < objects; ++i) {
      const int kind = pick(0, 4) == 0 ? pick(-3, 420) : pick(1, 11);
      const int o = d.Begin(kind, pick(-2, d.store.MaxNode), pick(-2, 5), pick(-2, 5), pick(-3, 14),
                            pick(-3, 70), pick(-3, 7));
      for (int n = 0; n <= d.store.MaxNode; ++n) {
        const bool character = kind == 10 && n > 0;
        d.store.NodeX(o, n) = character && pick(0, 3) ? static_cast<float>(pick(0, 255)) : value();
        d.store.NodeY(o, n) = character && pick(0, 3) ? static_cast<float>(pick(0, 255)) : value();
      }
    }
    for (int type = 0; type <= 4; ++type) {
      std::ostringstream out;
      std::string error;
      ASSERT_TRUE(WriteExport(out, d.store, d.settings, type, "SHIFT_JIS", error)) << error;
      const std::string text = out.str();
      const std::string trailer = trailers[type];
      ASSERT_GE(text.size(), trailer.size());
      ASSERT_EQ(text.substr(text.size() - trailer.size()), trailer) << "round " << round;
      // Every line ends in CR LF.
      for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1)) {
        ASSERT_TRUE(p > 0 && text[p - 1] == '\r') << "round " << round << " type " << type;
      }
    }
  }
}

}  // namespace
}  // namespace vexo
