// SPDX-License-Identifier: MIT
// The main window's desktop habits: the title with the current file, the
// open dialog, the recent list, dropped files, export again and the system
// clipboard. The rules are the core's; here are the dialogs and Qt's
// clipboard and drag and drop.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <sstream>

#include "export/write_export.h"
#include "files/native_file.h"
#include "interaction/clipboard_text.h"
#include "interaction/io_logic.h"
#include "platform/any_export.h"
#include "platform/picture_render.h"
#include "platform/program_start.h"
#include "program/program.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"

namespace vexo {
namespace {

// The panel's cues and writers for Ctrl+E, reported in the status label.
class WindowIoEnv : public IoEnv {
 public:
  explicit WindowIoEnv(frmVexo& window) : window_(window) {}
  void PlayCue(Cue cue) override { window_.Cues().Play(cue); }
  void BusyPointer(bool on) override { window_.BusyPointer(on); }
  bool WriteExportFile(Store& store, const Settings& settings, int exportType,
                       const std::string& path, std::string& error) override {
    return WriteAnyExport(store, settings, exportType, path, error);
  }
  void OutOfMemory() override { window_.Commands().KeepDrawing(); }

 private:
  frmVexo& window_;
};

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

}  // namespace

void frmVexo::ShowTitle() {
  const std::string& file = program_.ioMemory.CurrentFile;
  QString title = "Vexo: Main Viewer";
  if (!file.empty()) {
    const QString name = QString::fromStdString(std::filesystem::path(file).filename().string());
    title = QString::fromUtf8("[*]Vexo: Main Viewer \u2014 ") + name;
  }
  if (windowTitle() != title) setWindowTitle(title);
  setWindowModified(!file.empty() && program_.store.Dirty);
}

QWidget* frmVexo::OpenDialog() const { return openDialog_; }
QWidget* frmVexo::RecentList() const { return recentList_; }

void frmVexo::DesktopCommand(DesktopKey key) {
  switch (key) {
    case DesktopKey::OpenDialog:
      ShowOpenDialog();
      break;
    case DesktopKey::ExportAgain:
      ExportAgain();
      break;
    case DesktopKey::RecentList:
      ShowRecentList();
      break;
    case DesktopKey::Copy:
      if (SelectionToClipboard()) {
        commands_.Gestures().Edit().WithdrawCopies();
        AreaChanged();
        SetStatus("Copied!");
      }
      break;
    case DesktopKey::Cut:
      if (SelectionToClipboard()) commands_.CutSelection();
      break;
    case DesktopKey::Paste:
      PasteFromClipboard();
      break;
  }
}

void frmVexo::OpenIoPanelToLoad(const std::string& path) {
  if (openers_.ioPanelToLoad) openers_.ioPanelToLoad(path);
}

void frmVexo::ShowOpenDialog() {
  if (openDialog_) return;
  // Qt's own dialog: the same on every desktop, and one that tests can drive.
  auto* dialog = new QFileDialog(this, "Open a Vexo drawing",
                                 QString::fromStdString(program_.settings.LoadingPath),
                                 "Vexo drawings (*.vxg);;All files (*)");
  dialog->setObjectName("dlgVopen");
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this,
          [this](const QString& file) { commands_.OpenDrawing(file.toStdString()); });
  openDialog_ = dialog;
  dialog->open();
}

void frmVexo::ShowRecentList() {
  const std::vector<std::string>& files = program_.settings.RecentFiles;
  if (files.empty()) {
    cues_.WarningCue();
    SetStatus("No Recent Files!");
    return;
  }
  if (recentList_) recentList_->close();
  auto* menu = new QMenu(this);
  menu->setObjectName("mnuVrecent");
  menu->setAttribute(Qt::WA_DeleteOnClose);
  int n = 0;
  for (const std::string& file : files) {
    const QString path = QString::fromStdString(file);
    // Alt-free digits choose, as in the lists of other programs.
    QAction* a = menu->addAction(QString("&%1  %2").arg(++n).arg(path));
    a->setData(path);
    connect(a, &QAction::triggered, this, [this, file] { commands_.OpenDrawing(file); });
  }
  recentList_ = menu;
  const QPoint at = picVexo_->mapToGlobal(QPoint(8, 8));
  menu->popup(at);
}

void frmVexo::ExportAgain() {
  MeasureForSave();
  WindowIoEnv env(*this);
  SetStatus(vexo::ExportAgain(program_.store, program_.settings, program_.ioMemory, env));
}

bool frmVexo::SelectionToClipboard() {
  const std::vector<int> objects = commands_.Gestures().Edit().FloatingSelection();
  if (objects.empty()) return false;
  const ScreenTwips screen = PrimaryScreenTwips();
  Store selection;
  CopySelection(program_.store, program_.settings, objects, screen.width, screen.height, selection);
  const std::string text = NativeFileText(selection, 100);

  auto* data = new QMimeData;
  data->setData(kDrawingMimeType, QByteArray::fromStdString(text));
  std::ostringstream svg;
  std::string error;
  if (WriteExport(svg, selection, program_.settings, kExportSvg, "UTF-8", error)) {
    data->setData("image/svg+xml", QByteArray::fromStdString(svg.str()));
  }
  const QImage picture = RenderPicture(selection, program_.settings);
  if (!picture.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.save(&buffer, "PNG")) data->setData("image/png", png);
  }
  data->setText(QString::fromStdString(text));
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

void frmVexo::PasteFromClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  std::string text;
  if (data != nullptr && data->hasFormat(kDrawingMimeType)) {
    text = data->data(kDrawingMimeType).toStdString();
  } else if (data != nullptr && data->hasText()) {
    text = data->text().toStdString();
  }
  commands_.PasteText(text);
}

void frmVexo::dragEnterEvent(QDragEnterEvent* e) {
  if (!LocalFiles(e->mimeData()).empty()) e->acceptProposedAction();
}

void frmVexo::dropEvent(QDropEvent* e) {
  const std::vector<std::string> files = LocalFiles(e->mimeData());
  if (files.empty()) return;
  e->acceptProposedAction();
  commands_.OpenDrawing(files.front());
  if (files.size() > 1) {
    SetStatus(Status() + " (the first of " + std::to_string(files.size()) + " files dropped)");
  }
}

}  // namespace vexo
