// SPDX-License-Identifier: MIT
// One QGuiApplication for a whole test program that paints and measures fonts
// without widgets; including this header registers it. Without a platform
// named, it runs offscreen.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace vexo_test {

class QtGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QGuiApplication::instance() != nullptr) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "vexo_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

inline const auto* const kQtGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment);

}  // namespace vexo_test
