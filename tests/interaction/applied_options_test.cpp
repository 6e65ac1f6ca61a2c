// SPDX-License-Identifier: MIT
// Options applied by the option panel reach the next export at once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export/write_export.h"
#include "interaction/option_choices.h"
#include "model/store.h"
#include "settings/settings.h"

namespace vexo {
namespace {

Settings Defaults() {
  Settings s;
  s.SyncDerived();
  return s;
}

std::string ExportOneString(const Settings& s) {
  Store store{8, 8};
  store.Head(0, KindCode) = 10;
  store.Head(0, LastNode) = 1;
  store.Head(0, LastPickNode) = 0;
  store.Head(0, LastEditNode) = -1;
  store.Head(0, Width) = 10;  // 10 pt
  store.NodeX(0, 0) = 20;
  store.NodeY(0, 0) = 30;
  store.NodeX(0, 1) = 'a';
  store.NodeY(0, 1) = 0;
  store.ObjCount = 1;
  store.BoxMinX = 0;
  store.BoxMaxX = 100;
  store.BoxMinY = 0;
  store.BoxMaxY = 100;
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(WriteExport(out, store, s, kExportPictex, "UTF-8", error)) << error;
  return out.str();
}

TEST(OptionBoxes, TheNextExportUsesAnAppliedFontSizeExpression) {
  Settings s = Defaults();
  EXPECT_NE(ExportOneString(s).find("\\xpt"), std::string::npos);
  OptionBoxes b = LoadOptionBoxes(s);
  b.xpt = false;
  ApplyOptionBoxes(b, s);
  const std::string text = ExportOneString(s);
  EXPECT_NE(text.find("\\normalsize"), std::string::npos) << text;
  EXPECT_EQ(text.find("\\xpt"), std::string::npos) << text;
}

}  // namespace
}  // namespace vexo
