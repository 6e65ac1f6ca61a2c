// SPDX-License-Identifier: MIT
// The main window as the interaction code's host: small adapters from the
// calls of MainHost and StoreObserver to the controls.
#include "ui/main/main_window.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "interaction/object_count_labels.h"
#include "platform/program_start.h"
#include "program/program.h"
#include "render/measure.h"
#include "render/render.h"
#include "interaction/typed_point.h"
#include "ui/main/coord_entry.h"
#include "ui/main/main_controls.h"
#include "ui/panels/alert_panel.h"  // kAlertMemoryFull
#include "ui/widgets/window_support.h"
#include "ui/panels/string_panel.h"

namespace vexo {
namespace {

QString Css(const QColor& c) { return c.name(QColor::HexRgb); }

}  // namespace

// ------------------------------------------------------------------ host

Surface& frmVexo::Area() { return picVexo_->Surface(); }

void frmVexo::AreaChanged() {
  picVexo_->UpdateDrawn();
  ShowTitle();
}

int frmVexo::AreaWidthUnits() const { return picVexo_->UnitsWide(); }

int frmVexo::AreaHeightUnits() const { return picVexo_->UnitsHigh(); }

void frmVexo::SetStatus(const std::string& text) {
  const QString caption = QString::fromStdString(text);
  // The stand-in for Arial is wider than Arial: a long text is narrowed until
  // it fits the label instead of losing its ends.
  const int room = lblVexo_->contentsRect().width();
  const QFont f = NarrowedToFit(lblVexo_->font(), caption, room, QFont::UltraCondensed);
  lblVexo_->setFont(f);
  const QFontMetrics fm(f);
  const bool fits = fm.horizontalAdvance(caption) <= room;
  QString shown = caption;
  if (!fits) {
    // A file's outcome still too long gives way in the file name, so its end
    // (how many objects came in) stays readable; all of it under the pointer.
    const qsizetype open = caption.indexOf('`');
    const qsizetype close = open < 0 ? -1 : caption.indexOf('\'', open + 1);
    // Failing that, the end is what tells the outcome.
    shown = fm.elidedText(caption, Qt::ElideLeft, room);
    if (close > open + 1) {
      const QString name = caption.mid(open + 1, close - open - 1);
      const int others = fm.horizontalAdvance(caption) - fm.horizontalAdvance(name);
      for (int w = room - others; w > 0; --w) {
        const QString tried =
            caption.left(open + 1) + fm.elidedText(name, Qt::ElideMiddle, w) + caption.mid(close);
        if (fm.horizontalAdvance(tried) <= room) {
          shown = tried;
          break;
        }
      }
    }
  }
  lblVexo_->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  lblVexo_->setToolTip(fits ? QString() : caption);
  lblVexo_->setText(shown);
  ShowTitle();
}

std::string frmVexo::Status() const {
  // A shortened text is whole in its tip.
  const QString tip = lblVexo_->toolTip();
  return (tip.isEmpty() ? lblVexo_->text() : tip).toStdString();
}

void frmVexo::ShowObjectCount() {
  const Store& store = program_.store;
  const ObjectCountLabels labels =
      ComputeObjectCountLabels(store.ObjCount, store.CurNode, [this] { return Random(); });
  const auto show = [](QLabel* l, ShapeControl* indicator, const std::string& text, Rgb colour) {
    l->setText(QString::fromStdString(text));
    const QColor c = ToQColor(colour);
    // The colour is drawn at random: the ink follows it so the count reads.
    l->setStyleSheet(QString("color: %1; background-color: %2; font-family: 'Arial';"
                             " font-size: 10px; font-weight: bold;")
                         .arg(InkOn(c), Css(c)));
    indicator->SetFill(c);
  };
  show(lblVobj_[0], shpVindicator_[1], labels.text0, labels.color0);
  show(lblVobj_[1], shpVindicator_[2], labels.text1, labels.color1);
  ShowTitle();
}

void frmVexo::DrawRulers() {
  // The strips follow the view: cleared, then the page's millimetres at the zoom.
  rulerH_->Surface().Clear();
  rulerV_->Surface().Clear();
  const Store& store = program_.store;
  vexo::DrawRulers(rulerH_->Surface(), rulerV_->Surface(), static_cast<float>(picVexo_->Zoom()),
                   store.ScrollX, store.ScrollY);
  rulerH_->update();
  rulerV_->update();
}

void frmVexo::BusyPointer(bool on) {
  if (on) {
    picVexo_->setCursor(Qt::WaitCursor);
  } else {
    picVexo_->setCursor(CrossHairCursor());
  }
}

void frmVexo::FocusArea() {
  if (picVexo_->isVisible()) picVexo_->setFocus();
}

void frmVexo::ShowReadout(const std::string& x, const std::string& y) {
  lblVexoloc_[3]->setText(QString::fromStdString(x));
  lblVexoloc_[4]->setText(QString::fromStdString(y));
}

void frmVexo::ShowSnapModes() {
  const SnapModes& m = program_.settings.Snap;
  const bool on[5] = {m.nodes, m.centres, m.onObjects, m.intersections, m.angles};
  for (int i = 0; i < 5; ++i) lblVsnap_[static_cast<size_t>(i)]->setVisible(on[i]);
}

void frmVexo::OpenCoordEntry(const QString& first) {
  if (first.size() != 1 || !OpensTypedEntry(first[0].toLatin1())) return;
  if (!commands_.Gestures().TakesTypedPoint() || coordEntry_->isVisible()) return;
  const QPoint at = picVexo_->mapFromGlobal(QCursor::pos());
  const bool inside = picVexo_->rect().contains(at);
  const AreaState& a = area_;
  coordEntry_->Open(inside ? at.x() : static_cast<int>(a.CursorX),
                    inside ? at.y() : static_cast<int>(a.CursorY), first);
}

void frmVexo::CoordEntered(const QString& text, bool last) {
  AreaGestures& g = commands_.Gestures();
  if (!g.TakesTypedPoint()) {
    coordEntry_->Close();
    return;
  }
  const TypedPoint t = ParseTypedPoint(text.toStdString(), g.TypedLastNode());
  if (!t.ok) {
    cues_.WarningCue();
    coordEntry_->ShowError(QString::fromStdString(t.error));
    return;
  }
  coordEntry_->Close();
  g.TypedClick(last ? kRightButton : kLeftButton, t.point);
}

void frmVexo::MoveStripMarkers(float x, float y) {
  ShapeControl* m0 = shpVscale_[0];
  ShapeControl* m1 = shpVscale_[1];
  // The markers sit in widget pixels; x and y are page units of the view.
  const float wx = static_cast<float>(picVexo_->ToWidget(x));
  const float wy = static_cast<float>(picVexo_->ToWidget(y));
  m0->move(static_cast<int>(wx - m0->width() / 2.0f + 2), m0->y());
  m1->move(m1->x(), static_cast<int>(wy - m1->height() / 2.0f + 2));
}

void frmVexo::SamplesChanged() {
  linVlwidth_->SetPenWidth(state_.CurWidth + 1);
  picVlstyle_[static_cast<size_t>(state_.CurStyle)]->raise();
}

void frmVexo::ShowAngleBox(bool shown) {
  if (shown) {
    txtVangle_->setText(QString::number(program_.AngleDivisor));
    picVangle_->show();
    picVangle_->raise();
  } else {
    picVangle_->hide();
  }
}

frmVstring* frmVexo::StringPanel() const { return stringPanel_.data(); }

frmVstring* frmVexo::MakeStringPanel() {
  if (stringPanel_) return stringPanel_;
  if (!openers_.stringPanel) return nullptr;
  stringPanel_ = openers_.stringPanel();
  return stringPanel_;
}

void frmVexo::StringPlacing() {
  commands_.Gestures().Draw().StringBuilt();
  // The greyed panel keeps nothing: the point cursor's keys place the string.
  activateWindow();
  raise();
  FocusArea();
}

void frmVexo::StringPanelGone() {
  // A closed panel deletes itself; a new opening makes a new one.
  stringPanel_ = nullptr;
  commands_.Gestures().Draw().StringPanelClosed();
}

void frmVexo::StringEditDone(bool accepted) {
  stringPanel_ = nullptr;
  if (accepted) {
    commands_.Gestures().HideSnapMark();
    RedrawAll(program_.store, program_.settings, picVexo_->Surface(), state_.grid);
    AreaChanged();
  }
  commands_.Gestures().Edit().StringEditEnded(accepted);
  commands_.UndoHistory().Record();  // the string edit is one step
  if (stringEditEnded_) stringEditEnded_(accepted);
}

std::string frmVexo::AngleText() const { return txtVangle_->text().toStdString(); }

void frmVexo::ShowNumberLabels(const std::string& first, const std::string& second) {
  lblVobj_[0]->setText(QString::fromStdString(first));
  lblVobj_[1]->setText(QString::fromStdString(second));
}

void frmVexo::OpenStringPanel() {
  if (frmVstring* panel = MakeStringPanel()) panel->OpenForNew();
}

void frmVexo::OpenStringPanelForEdit(int objIndex) {
  if (frmVstring* panel = MakeStringPanel()) panel->OpenForEdit(objIndex);
}

void frmVexo::StringPanelReady() {
  if (stringPanel_) stringPanel_->Ready();
}

void frmVexo::CloseStringPanel() {
  if (stringPanel_) stringPanel_->close();
}

long frmVexo::ScreenWidthTwips() const { return vexo::ScreenWidthTwips(this); }

void frmVexo::OpenPreview() {
  if (!openers_.preview) return;
  cmdVpre_->setEnabled(false);
  openers_.preview();
}

void frmVexo::OpenVersionPanel() {
  if (!openers_.versionPanel) return;
  cmdVhelp_[0]->setEnabled(false);
  openers_.versionPanel();
}

void frmVexo::OpenOptionPanel() {
  if (!openers_.optionPanel) return;
  cmdVhelp_[1]->setEnabled(false);
  openers_.optionPanel();
}

void frmVexo::MeasureForSave() {
  // The extents are gathered anew over every object; the picture is painted
  // once more so that it shows exactly what is saved.
  const ScreenTwips screen = PrimaryScreenTwips();
  MeasureExtents(program_.store, program_.settings, screen.width, screen.height);
  commands_.RedrawWithMarks();
}

void frmVexo::OpenIoPanel(bool save) {
  if (save) MeasureForSave();
  if (!openers_.ioPanel) return;
  cmdVfileload_->setEnabled(false);
  cmdVfilesave_->setEnabled(false);
  picVcmds_->setEnabled(false);
  openers_.ioPanel(save);
}

void frmVexo::AskAlert(int alertCode) {
  if (openers_.alert) openers_.alert(alertCode);
}

void frmVexo::SetWindowEnabled(bool enabled) {
  held_ = !enabled;
  setEnabled(enabled);
}

void frmVexo::IoPanelClosed() {
  for (QWidget* w : {static_cast<QWidget*>(picVcmds_), static_cast<QWidget*>(cmdVfileload_),
                     static_cast<QWidget*>(cmdVfilesave_)}) {
    w->setEnabled(true);
  }
}

void frmVexo::VersionPanelClosed() {
  cmdVhelp_[0]->setEnabled(true);
  if (lblVexo_->text() == " Version") lblVexo_->clear();
}

void frmVexo::OptionPanelClosed() { cmdVhelp_[1]->setEnabled(true); }

void frmVexo::PreviewClosed() { cmdVpre_->setEnabled(true); }

void frmVexo::TakeFocus() {
  activateWindow();
  picVexo_->setFocus();
}

bool frmVexo::CommandColumnEnabled() const { return picVcmds_->isEnabled(); }

// ------------------------------------------------------------------ store observer

void frmVexo::NearlyFull() {
  state_.AlertCode = kAlertMemoryFull;
  AskAlert(kAlertMemoryFull);
}

void frmVexo::CountChanged() {
  ShowObjectCount();
  ShowTitle();
}

void frmVexo::RedrawNeeded() {
  commands_.Gestures().HideSnapMark();
  RedrawAll(program_.store, program_.settings, picVexo_->Surface(), state_.grid);
  AreaChanged();
}

}  // namespace vexo
