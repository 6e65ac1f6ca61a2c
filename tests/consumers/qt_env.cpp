// SPDX-License-Identifier: MIT
// The QGuiApplication every test of this program needs.
#include "common/qt_gui_env.h"
