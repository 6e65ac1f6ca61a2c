// SPDX-License-Identifier: MIT
#include "ui/main/demo_run.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "interaction/demo_teletype.h"
#include "platform/fonts.h"
#include "program/program.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"
#include "ui/main/usage_text.h"
#include "ui/widgets/window_support.h"

namespace vexo {
namespace {

constexpr Rgb kBlack = RgbOf(0, 0, 0);
constexpr Rgb kWhite = RgbOf(255, 255, 255);
constexpr Rgb kYellow = RgbOf(255, 255, 0);
constexpr float kAreaPoints = 9;
constexpr float kColumnPoints = 6.5f;

// A surface of a window as a teletype screen.
class SurfaceScreen : public TeletypeScreen {
 public:
  SurfaceScreen(SurfaceView& view, std::function<float()> pageHeight)
      : view_(view), pageHeight_(std::move(pageHeight)) {}

  void Put(char16_t c) override { view_.Surface().Print(std::u16string(1, c)); }
  void LineBreak() override { view_.Surface().NewLine(); }
  void ClearScreen() override { view_.Surface().Clear(); }
  float PrintX() const override { return view_.Surface().PrintX(); }
  float PrintY() const override { return view_.Surface().PrintY(); }
  float PageWidth() const override { return static_cast<float>(view_.width()); }
  float PageHeight() const override { return pageHeight_(); }

 private:
  SurfaceView& view_;
  std::function<float()> pageHeight_;
};

QString ToDisplay(const std::u16string& text) {
  QString s = QString::fromStdU16String(text);
  s.replace("\r\n", "\n");
  return s;
}

bool Hidden(const QString& name) {
  static const char* const kNames[] = {"lblVexoloc_", "picVlwidth", "picVlstyle_", "picVexoScale_",
                                       "imgVjunk_"};
  if (name.startsWith("cmdV")) return true;
  for (const char* n : kNames) {
    if (name.startsWith(QLatin1String(n))) return true;
  }
  return false;
}

}  // namespace

void RunDemo(frmVexo& window) {
  static bool active = false;
  Program& program = window.program();
  MainState& state = window.State();
  if (program.store.ObjCount != 0 || active) return;
  active = true;
  QPointer<frmVexo> alive(&window);
  state.DemoRunning = true;
  window.SetStatus("ESC to STOP");

  // The buttons, the read-out, the samples, the strips and the pictures go.
  std::vector<QPointer<QWidget>> hidden;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->isVisibleTo(&window) && Hidden(w->objectName())) {
      hidden.emplace_back(w);
      w->hide();
    }
  }

  SurfaceView& area = *window.AreaView();
  ViewSurface& surface = area.Surface();
  auto* text = window.findChild<QPlainTextEdit*>("txtVexo");
  QWidget* column = window.findChild<QWidget*>("picVcmds");
  const Rgb areaBack = surface.BackColor();
  const Rgb areaFore = surface.ForeColor();
  const QString textStyle = text != nullptr ? text->styleSheet() : QString();
  const QFont textFont = text != nullptr ? text->font() : QFont();

  const bool japanese = program.settings.Japanese;
  const int language = japanese ? kDemoJapanese : kDemoEnglish;
  const char* font = japanese ? "ＭＳ ゴシック" : "MS Sans Serif";

  surface.SetBackColor(kBlack);
  surface.SetForeColor(kWhite);
  surface.SetFont(font, kAreaPoints, false, false);
  surface.Clear();
  area.update();
  if (text != nullptr) {
    text->setStyleSheet("QPlainTextEdit { background-color: black; color: red; }");
    QFont f = text->font();
    if (japanese) f.setFamily(FontFamilyFor(font));
    text->setFont(f);
  }
  // The column types on a picture of its own size laid over it.
  SurfaceView* columnView = nullptr;
  if (column != nullptr) {
    columnView = new SurfaceView(column, "picVcmdsDemo", column->width(), column->height());
    columnView->setAttribute(Qt::WA_TransparentForMouseEvents);
    columnView->setGeometry(column->rect());
    ViewSurface& c = columnView->Surface();
    c.SetBackColor(FromQRgb(column->palette().color(QPalette::Window).rgb()));
    c.SetForeColor(kYellow);
    c.SetFont(font, kColumnPoints, false, false);
    c.Clear();
    columnView->show();
    columnView->raise();
  }
  LetEventsRun();

  if (alive && columnView != nullptr) {
    SurfaceScreen areaScreen(area, [&area] { return static_cast<float>(area.height()); });
    SurfaceScreen columnScreen(
        *columnView, [&window] { return static_cast<float>(window.frameGeometry().height()); });
    DemoHooks hooks;
    hooks.text = [japanese](int code) -> const std::u16string& {
      return UsageText(static_cast<Command>(code), japanese);
    };
    hooks.running = [&] { return alive && !window.Unloaded() && state.DemoRunning; };
    hooks.showText = [&](const std::u16string& t) {
      if (state.UsageMode && text != nullptr) text->setPlainText(ToDisplay(t));
    };
    hooks.afterCharacter = [&] {
      area.update();
      columnView->update();
      LetEventsRun();
      if (!alive) return;
      program.BusyDelay();
      program.BusyDelay();
    };
    TypeDemo(language, areaScreen, columnScreen, hooks);
  }
  active = false;
  if (!alive) return;

  // Everything back as it was; the usage box's text is black again.
  surface.SetBackColor(areaBack);
  surface.SetForeColor(areaFore);
  surface.SetFont("MS Sans Serif", 8, false, false);
  if (text != nullptr) {
    text->setStyleSheet(textStyle);
    text->setFont(textFont);
    QPalette p = text->palette();
    p.setColor(QPalette::Text, Qt::black);
    text->setPalette(p);
  }
  for (const QPointer<QWidget>& w : hidden) {
    if (w) w->show();
  }
  delete columnView;
  window.Commands().RedrawWithMarks();
  window.SetStatus("");
}

}  // namespace vexo
