// SPDX-License-Identifier: MIT
// The main window's part in keeping unsaved work: the recovery question at
// start, the autosave timer, and what counts as a panel holding the drawing.
#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "ui/main/main_window.h"
#include "ui/panels/string_panel.h"

namespace vexo {
namespace {

// The timer only looks; RecoveryFile decides when a write is due.
constexpr int kRecoveryTickMs = 1000;

}  // namespace

void frmVexo::StartRecovery() {
  commands_.UndoHistory().Restart();
  commands_.OfferRecovery();
  if (recoveryTimer_ == nullptr) {
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setObjectName("tmrVrecovery");
    connect(recoveryTimer_, &QTimer::timeout, this, [this] {
      commands_.Recovery().Tick(std::chrono::steady_clock::now());
      const std::string why = commands_.Recovery().TakeFailure();
      if (!why.empty()) SetStatus("Recovery file not written: " + why);
    });
  }
  recoveryTimer_->start(kRecoveryTickMs);
}

bool frmVexo::PanelHoldsDrawing() const {
  // Held by the commands (Exit asking), by an open input and output panel or
  // confirmation question (the root that made them knows), or by the string
  // panel building or editing a string in the store.
  return held_ || (openers_.panelHoldsDrawing && openers_.panelHoldsDrawing()) ||
         stringPanel_ != nullptr;
}

}  // namespace vexo
