// SPDX-License-Identifier: MIT
// The QApplication every test of this program needs.
#include "common/qt_application_env.h"
