// SPDX-License-Identifier: MIT
#include "interaction/io_logic.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

#include "export/write_export.h"
#include "files/native_file.h"
#include "io/file_presence.h"
#include "model/store.h"
#include "numbers/leading_number.h"
#include "settings/settings.h"

namespace vexo {

namespace fs = std::filesystem;

namespace {

// Adding an export type is one row here (and its writer in WriteExport).
constexpr ExportTypeRow kExportTypeRows[] = {
    {"Ngraph (DOS)", "*.gra"}, {"PiCTeX", "*.tex"},     {"eepic.sty", "*.tex"},
    {"eepicemu.sty", "*.tex"}, {"curves.sty", "*.tex"}, {"Xbitmap", "*.xbm"},
    {"TikZ", "*.tex"},         {"SVG", "*.svg"},        {"PDF", "*.pdf"},
};

constexpr const char* kNativeExtension = ".vxg";

constexpr const char* kButtonNames[kIoButtonCount] = {
    "picViold", "picVioapp", "picViosv", "picVioexp", "picViook", "picViocan", "picViodone"};
constexpr char kButtonLetters[kIoButtonCount] = {'L', 'A', 'S', 'E', 'O', 'C', 'D'};

// GA NAME ' : the file name between a grave accent and an apostrophe.
std::string Quoted(const std::string& name) { return "`" + name + "'"; }

// A path kept beyond this opening (the current file, the recent files)
// must not depend on the working directory.
std::string FullPath(const std::string& path) {
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

std::string SavedText(const std::string& name) {
  return " Data saved onto " + Quoted(name) + " successfully.";
}
std::string ExportedText(const std::string& name) {
  return " Data exported onto " + Quoted(name) + " successfully.";
}
std::string CannotWriteText(const std::string& name) {
  return " Cannot write onto " + Quoted(name) + "!";
}
constexpr const char* kNothingToWrite = " No object to write!";

std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool ReadableDirectory(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_directory(path, ec)) return false;
  fs::directory_iterator it(path, ec);
  return !ec;
}

std::vector<std::string> ListDirectory(const std::string& dir, bool directories,
                                       const std::string& suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) return names;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    // Hidden entries stay out; a file name without a base part could not be used anyway.
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeEc;
    const bool isDir = it->is_directory(typeEc);
    if (directories) {
      if (isDir) names.push_back(name);
    } else if (!isDir && it->is_regular_file(typeEc) && name.size() > suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string ObjectsInput(int count) {
  return "only the first " + std::to_string(count) + " objects were input.";
}

std::string ReadOutcomeText(const ReadResult& r, const std::string& quotedName) {
  const std::string& name = quotedName;
  switch (r.status) {
    case ReadResult::NotVexo:
      return " " + name + " is not a Vexo drawing.";
    case ReadResult::CannotRead:
      if (r.objectsRead > 0) {
        return " " + name + " cannot be read to its end: " + ObjectsInput(r.objectsRead);
      }
      [[fallthrough]];
    case ReadResult::CannotOpen:
      return " Cannot read " + name + "!";
    case ReadResult::Damaged:
      return " " + name + " is damaged: " + ObjectsInput(r.objectsRead);
    case ReadResult::Whole:
      break;
  }
  if (r.stoppedFull) return " " + name + " is too big: " + ObjectsInput(r.objectsRead);
  return "";
}

std::span<const ExportTypeRow> ExportTypeRows() { return kExportTypeRows; }

std::string ExportExtension(int exportType) {
  const auto rows = ExportTypeRows();
  if (exportType < 0 || static_cast<std::size_t>(exportType) >= rows.size()) return ".tex";
  const std::string pattern = rows[static_cast<std::size_t>(exportType)].pattern;
  return pattern.substr(pattern.size() - 4);
}

std::string ForceExtension(const std::string& typed, const std::string& ext) {
  // A typed path keeps its directories; only the file name is forced.
  const std::size_t slash = typed.rfind('/');
  const std::size_t p = typed.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (p == std::string::npos) return typed + ext;
  if (typed.compare(p, std::string::npos, ext) == 0) return typed;
  return typed.substr(0, p) + ext;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;  // a full path typed in the name box
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

int ScaleBoxValue(const std::string& text) {
  const std::string_view span = LeadingNumberText(text);
  if (span.empty()) return 0;
  // Only a scanned number reaches strtod, so no hex, inf or nan.
  const std::string number(span);
  const double value = std::floor(std::strtod(number.c_str(), nullptr));
  if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
  if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(value);
}

const char* IoButtonName(IoButton b) { return kButtonNames[static_cast<int>(b)]; }
char IoButtonLetter(IoButton b) { return kButtonLetters[static_cast<int>(b)]; }

bool IoEnv::WriteExportFile(Store& store, const Settings& settings, int exportType,
                            const std::string& path, std::string& error) {
  return WriteExport(path, store, settings, exportType, error);
}

// ------------------------------------------------------------------ opening

IoLogic::IoLogic(Store& store, Settings& settings, IoMemory& memory, IoEnv& env, bool save)
    : store_(store), settings_(settings), memory_(memory), env_(env), save_(save) {
  B(IoButton::Ok) = {false, false, false};
  B(IoButton::Done) = {false, false, false};
  B(IoButton::Cancel) = {true, true, false};
  for (IoButton b : {IoButton::Load, IoButton::Append, IoButton::Save, IoButton::Export}) {
    const bool usable = (b == IoButton::Save || b == IoButton::Export) ? save : !save;
    B(b) = {usable, usable, false};
  }

  // The directory the panel opens in, else the program's own.
  std::string start = settings_.LoadingPath;
  if (!ReadableDirectory(start)) {
    start = Trimmed(settings_.StartDir.empty() ? settings_.AppDir : settings_.StartDir);
    if (!ReadableDirectory(start)) start = "/";
    settings_.LoadingPath = start;
  }
  dir_ = Trimmed(start);
  message_ = dir_;

  if (!memory_.NativeName.empty()) nativeText_ = memory_.NativeName;
  if (!memory_.ExportName.empty()) exportText_ = memory_.ExportName;
  ChooseType(memory_.ExportType);
}

std::string IoLogic::ExportPattern() const {
  const auto rows = ExportTypeRows();
  const std::size_t t = static_cast<std::size_t>(memory_.ExportType);
  return t < rows.size() ? rows[t].pattern : "*.tex";
}

std::vector<std::string> IoLogic::NativeFiles() const {
  return ListDirectory(dir_, false, kNativeExtension);
}

std::vector<std::string> IoLogic::ExportFiles() const {
  return ListDirectory(dir_, false, ExportExtension(memory_.ExportType));
}

std::vector<std::string> IoLogic::Subdirectories() const { return ListDirectory(dir_, true, ""); }

// ------------------------------------------------------------------ names and lists

void IoLogic::SetNativeText(const std::string& text) {
  nativeText_ = text;
  memory_.NativeName = ForceExtension(text, kNativeExtension);
}

void IoLogic::SetExportText(const std::string& text) {
  exportText_ = text;
  memory_.ExportName = ForceExtension(text, ExportExtension(memory_.ExportType));
}

void IoLogic::ChooseType(int exportType) {
  if (exportType < 0 || static_cast<std::size_t>(exportType) >= ExportTypeRows().size()) return;
  memory_.ExportType = exportType;
  std::string name = ForceExtension(exportText_, ExportExtension(exportType));
  if (name.front() == '.') name = "noname" + name;
  SetExportText(name);
}

bool IoLogic::ChangeDirectory(const std::string& path) {
  if (!ReadableDirectory(path)) return false;
  const std::string normal = fs::path(path).lexically_normal().string();
  dir_ = Trimmed(normal.empty() ? path : normal);
  settings_.LoadingPath = dir_;
  // A path is no warning, whatever the line showed before.
  Say(dir_, Tone::Normal);
  SetNativeText("");
  SetExportText("");
  return true;
}

bool IoLogic::ChangeDrive(const std::string& root) {
  message_ = dir_;
  tone_ = Tone::Normal;
  if (ChangeDirectory(root)) return true;
  env_.PlayCue(Cue::Access);
  Say(" Cannot access to THAT drive!", Tone::Red);
  return false;
}

void IoLogic::ClickNativeFile(const std::string& name) {
  SetNativeText(name);
  // The listed file itself, even when its name has more than one dot.
  memory_.NativeName = name;
}

void IoLogic::DoubleClickNativeFile(const std::string& name) {
  ClickNativeFile(name);
  if (B(IoButton::Save).enabled) Press(IoButton::Save);
  if (B(IoButton::Load).enabled) Press(IoButton::Load);
}

void IoLogic::ClickExportFile(const std::string& name) {
  SetExportText(name);
  memory_.ExportName = name;
}

void IoLogic::DoubleClickExportFile(const std::string& name) {
  ClickExportFile(name);
  Press(IoButton::Export);
}

// ------------------------------------------------------------------ buttons and keys

void IoLogic::Press(IoButton b) {
  if (!B(b).enabled) return;
  // An out-of-memory must not end the program with the drawing unsaved.
  try {
    switch (b) {
      case IoButton::Load:
        Load();
        break;
      case IoButton::Append:
        Append();
        break;
      case IoButton::Save:
        Save();
        break;
      case IoButton::Export:
        Export();
        break;
      case IoButton::Ok:
        Ok();
        break;
      case IoButton::Cancel:
        Cancel();
        break;
      case IoButton::Done:
        env_.ClosePanel();
        break;
    }
  } catch (const std::bad_alloc&) {
    env_.BusyPointer(false);
    if (question_ != IoQuestion::None) Answered();
    env_.OutOfMemory();
    env_.PlayCue(Cue::Unable);
    Say(kOutOfMemoryText, Tone::Red);
  }
}

bool IoLogic::AltKey(char letter, bool alt, bool shift, bool ctrl) {
  if (!alt || shift || ctrl) return false;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (int i = 0; i < kIoButtonCount; ++i) {
    if (kButtonLetters[i] == upper) {
      Press(static_cast<IoButton>(i));
      return true;
    }
  }
  return false;
}

// ------------------------------------------------------------------ states

bool IoLogic::NameUsable(const std::string& name) const {
  // The file-name part decides: "./fig" and "../fig" are names in the
  // directory shown, while "dir/" or blanks forced to ".vxg" name no file a
  // user meant.
  const std::size_t slash = name.rfind('/');
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::string base = file.substr(0, file.find('.'));
  return base.find_first_not_of(" \t") != std::string::npos;
}

void IoLogic::Say(const std::string& text, Tone tone) {
  message_ = text;
  tone_ = tone;
}

void IoLogic::Ask(IoQuestion q, const std::string& text) {
  env_.PlayCue(Cue::Alert);
  Say(text, Tone::Red);
  question_ = q;
  auto pend = [this](IoButton b) {
    B(b).enabled = false;
    B(b).pending = true;
  };
  switch (q) {
    case IoQuestion::Load:
      pend(IoButton::Load);
      pend(IoButton::Append);
      break;
    case IoQuestion::Save:
      pend(IoButton::Save);
      break;
    case IoQuestion::Export:
      pend(IoButton::Export);
      break;
    case IoQuestion::None:
      break;
  }
  B(IoButton::Ok) = {true, true, false};
  B(IoButton::Cancel) = {true, true, false};
  B(IoButton::Done) = {false, false, false};
}

void IoLogic::Answered() {
  for (IoButton b : {IoButton::Load, IoButton::Append, IoButton::Save, IoButton::Export}) {
    ButtonState& s = B(b);
    if (s.pending) {
      s.pending = false;
      s.enabled = true;
    }
  }
  question_ = IoQuestion::None;
  B(IoButton::Ok) = {false, false, false};
  tone_ = Tone::Normal;
}

void IoLogic::ShowCancelOrDone() {
  B(IoButton::Cancel) = {!doneFlag_, !doneFlag_, false};
  B(IoButton::Done) = {doneFlag_, doneFlag_, false};
}

void IoLogic::Completion() {
  doneFlag_ = true;
  ShowCancelOrDone();
}

void IoLogic::NotFound() {
  env_.PlayCue(Cue::Unable);
  message_ = " " + Quoted(memory_.NativeName) + " is not found.";
  ShowCancelOrDone();
  env_.FocusNameBox(true);
}

bool IoLogic::ReadableNow() {
  const std::string path = NativePath();
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) {
    NotFound();
    return false;
  }
  const std::string name = Quoted(memory_.NativeName);
  if (FileIsEmpty(path)) {
    // Left as it is: the program deletes no file it did not create.
    env_.PlayCue(Cue::Unable);
    Say(" " + name + " is empty: no object was input.", Tone::Normal);
    ShowCancelOrDone();
    env_.FocusNameBox(true);
    return false;
  }
  if (st.type() != fs::file_type::regular) {
    // A pipe or a device would hold the whole program until someone writes
    // to it; a directory is no drawing either.
    env_.PlayCue(Cue::Unable);
    Say(" Cannot read " + name + "!", Tone::Red);
    ShowCancelOrDone();
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ the operations

void IoLogic::Save() {
  if (!B(IoButton::Export).enabled) return;  // an export question waits
  const int scale = ScaleBoxValue(scaleText_);
  if (scale < kMinScalePercent || scale > kMaxScalePercent) {
    env_.PlayCue(Cue::Unable);
    message_ = " Factor must be between 50 and 200%!";
    return;
  }
  if (!NameUsable(memory_.NativeName)) return;
  if (store_.ObjCount == 0) {
    env_.PlayCue(Cue::Unable);
    message_ = kNothingToWrite;
    return;
  }
  if (FileIsAbsent(NativePath())) {
    if (WriteNative()) Completion();
    return;
  }
  Ask(IoQuestion::Save, " May I overwrite onto " + Quoted(memory_.NativeName) + "?");
}

void IoLogic::Load() {
  if (!NameUsable(memory_.NativeName) || !ReadableNow()) return;
  if (store_.ObjCount == 0) {
    if (ReadNative(false)) {
      Completion();
    } else {
      ShowCancelOrDone();
    }
    return;
  }
  Ask(IoQuestion::Load, " May I discard objects in memory?");
}

void IoLogic::Append() {
  if (!NameUsable(memory_.NativeName) || !ReadableNow()) return;
  if (ReadNative(true)) {
    Completion();
  } else {
    ShowCancelOrDone();
  }
}

void IoLogic::Export() {
  if (!NameUsable(memory_.ExportName) || !B(IoButton::Save).enabled) return;
  if (store_.ObjCount == 0) {
    env_.PlayCue(Cue::Unable);
    message_ = kNothingToWrite;
    return;
  }
  if (FileIsAbsent(ExportPath())) {
    if (WriteExportNow()) Completion();
    return;
  }
  Ask(IoQuestion::Export, " May I overwrite onto " + Quoted(memory_.ExportName) + "?");
}

void IoLogic::Ok() {
  const IoQuestion q = question_;
  Answered();
  bool done = false;
  switch (q) {
    case IoQuestion::Load:
      done = ReadableNow() && ReadNative(false);
      break;
    case IoQuestion::Save:
      done = WriteNative();
      break;
    case IoQuestion::Export:
      done = WriteExportNow();
      break;
    case IoQuestion::None:
      return;
  }
  if (done) {
    Completion();
  } else {
    ShowCancelOrDone();
  }
  // The name box was locked during the question: typing goes on there.
  env_.FocusNameBox(q != IoQuestion::Export);
}

void IoLogic::Cancel() {
  if (question_ == IoQuestion::None) {
    env_.ClosePanel();
    return;
  }
  const IoQuestion q = question_;
  Answered();
  Say("", Tone::Normal);
  ShowCancelOrDone();
  env_.FocusNameBox(q != IoQuestion::Export);
}

bool IoLogic::WriteNative() {
  const int scale = ScaleBoxValue(scaleText_);
  scaleText_ = std::to_string(scale);
  std::string error;
  env_.BusyPointer(true);
  const bool written = WriteNativeFile(store_, NativePath(), scale, error);
  env_.BusyPointer(false);
  if (!written) {
    env_.PlayCue(Cue::Unable);
    Say(CannotWriteText(memory_.NativeName), Tone::Red);
    return false;
  }
  env_.PlayCue(Cue::Transfer);
  Say(SavedText(memory_.NativeName), Tone::Normal);
  store_.Dirty = false;
  memory_.CurrentFile = FullPath(NativePath());
  RememberRecentFile(settings_, memory_.CurrentFile);
  env_.DrawingSaved();
  return true;
}

bool IoLogic::WriteExportNow() {
  std::string error;
  env_.BusyPointer(true);
  const bool written =
      env_.WriteExportFile(store_, settings_, memory_.ExportType, ExportPath(), error);
  env_.BusyPointer(false);
  if (!written) {
    env_.PlayCue(Cue::Unable);
    Say(CannotWriteText(memory_.ExportName), Tone::Red);
    return false;
  }
  env_.PlayCue(Cue::Transfer);
  Say(ExportedText(memory_.ExportName), Tone::Normal);
  memory_.LastExportPath = FullPath(ExportPath());
  memory_.LastExportType = memory_.ExportType;
  return true;
}

bool IoLogic::ReadNative(bool append) {
  const std::string name = Quoted(memory_.NativeName);
  // The slot at ObjCount may hold a figure being entered (or a string being
  // placed); it moves with ObjCount instead of being overwritten by the file.
  std::array<int16_t, 7> head{};
  const int width = store_.MaxNode + 1;
  std::vector<float> xs(static_cast<std::size_t>(width)), ys(xs.size());
  const int from = store_.ObjCount;
  const bool kept = store_.InRange(from);
  if (kept) {
    for (int k = 0; k < 7; ++k) head[static_cast<std::size_t>(k)] = store_.Head(from, k);
    for (int i = 0; i < width; ++i) {
      xs[static_cast<std::size_t>(i)] = store_.NodeX(from, i);
      ys[static_cast<std::size_t>(i)] = store_.NodeY(from, i);
    }
  }
  env_.BusyPointer(true);
  ReadResult r;
  try {
    r = ReadNativeFile(store_, NativePath(), append);
  } catch (const std::bad_alloc&) {
    // What came in before the failure is the drawing now, as from a cut
    // file; it is not the file's, so Ctrl+S must not write it back there.
    if (!append) memory_.CurrentFile.clear();
    store_.Dirty = true;
    env_.RedrawFigure();
    throw;
  }
  env_.BusyPointer(false);
  // A drawing that came in only in part is not its file: saving it back
  // with Ctrl+S would cut the file down to that part.
  const bool partial = r.status == ReadResult::Damaged ||
                       (r.status == ReadResult::CannotRead && r.objectsRead > 0) ||
                       (r.status == ReadResult::Whole && r.stoppedFull);
  if (!append && partial) {
    memory_.CurrentFile.clear();
  }
  if (const int to = store_.ObjCount; kept && store_.InRange(to)) {
    for (int k = 0; k < 7; ++k) store_.Head(to, k) = head[static_cast<std::size_t>(k)];
    for (int i = 0; i < width; ++i) {
      store_.NodeX(to, i) = xs[static_cast<std::size_t>(i)];
      store_.NodeY(to, i) = ys[static_cast<std::size_t>(i)];
    }
  }
  const std::string outcome = ReadOutcomeText(r, name);
  switch (r.status) {
    case ReadResult::NotVexo:
      env_.PlayCue(Cue::Unable);
      message_ = outcome;
      return false;
    case ReadResult::CannotRead:
      if (r.objectsRead > 0) {
        // As from a damaged file: what came in before the failure stays.
        doneFlag_ = true;
        store_.Dirty = true;
        env_.DrawingRead(!append, false);
        env_.RedrawFigure();
        env_.PlayCue(Cue::Unable);
        message_ = outcome;
        return false;
      }
      [[fallthrough]];
    case ReadResult::CannotOpen:
      env_.PlayCue(Cue::Unable);
      Say(outcome, Tone::Red);
      return false;
    case ReadResult::Damaged:
      // What came in stays; the drawing in memory is no longer the file,
      // and the panel shows Done since the drawing has changed.
      doneFlag_ = true;
      store_.Dirty = true;
      env_.DrawingRead(!append, false);
      env_.RedrawFigure();
      env_.PlayCue(Cue::Unable);
      message_ = outcome;
      return false;
    case ReadResult::Whole:
      break;
  }
  env_.RedrawFigure();
  if (r.stoppedFull) {
    doneFlag_ = true;
    store_.Dirty = true;
    env_.DrawingRead(!append, false);
    env_.PlayCue(Cue::Unable);
    message_ = outcome;
    return false;
  }
  store_.Dirty = append;
  if (!append) memory_.CurrentFile = FullPath(NativePath());
  RememberRecentFile(settings_, FullPath(NativePath()));
  env_.DrawingRead(!append, true);
  env_.PlayCue(Cue::Transfer);
  Say(" " + name +
          (append ? " is successfully appended into memory."
                  : " is successfully input into memory."),
      Tone::Normal);
  return true;
}

// ------------------------------------------------------------------ without the panel

namespace {

enum class WriteOutcome { Written, Failed, OutOfMemory };

// The keys' writes: the busy pointer around them, and an out-of-memory keeps
// the drawing (the window writes its recovery file) instead of ending the program.
template <class Write>
WriteOutcome WriteUnderBusyPointer(IoEnv& env, Write write) {
  env.BusyPointer(true);
  bool written = false;
  try {
    written = write();
  } catch (const std::bad_alloc&) {
    env.BusyPointer(false);
    env.OutOfMemory();
    env.PlayCue(Cue::Unable);
    return WriteOutcome::OutOfMemory;
  }
  env.BusyPointer(false);
  return written ? WriteOutcome::Written : WriteOutcome::Failed;
}

}  // namespace

std::string SaveToCurrentFile(Store& store, Settings& settings, IoMemory& memory, IoEnv& env) {
  const std::string name = fs::path(memory.CurrentFile).filename().string();
  if (store.ObjCount == 0) {
    env.PlayCue(Cue::Unable);
    return kNothingToWrite;
  }
  std::string error;
  const WriteOutcome written = WriteUnderBusyPointer(
      env, [&] { return WriteNativeFile(store, memory.CurrentFile, 100, error); });
  if (written == WriteOutcome::OutOfMemory) return kOutOfMemoryText;
  if (written == WriteOutcome::Failed) {
    env.PlayCue(Cue::Unable);
    return CannotWriteText(name);
  }
  env.PlayCue(Cue::Transfer);
  store.Dirty = false;
  RememberRecentFile(settings, memory.CurrentFile);
  env.DrawingSaved();
  return SavedText(name);
}

std::string ExportAgain(Store& store, Settings& settings, IoMemory& memory, IoEnv& env) {
  const std::string name = fs::path(memory.LastExportPath).filename().string();
  if (store.ObjCount == 0) {
    env.PlayCue(Cue::Unable);
    return kNothingToWrite;
  }
  std::string error;
  const WriteOutcome written = WriteUnderBusyPointer(env, [&] {
    return env.WriteExportFile(store, settings, memory.LastExportType, memory.LastExportPath,
                               error);
  });
  if (written == WriteOutcome::OutOfMemory) return kOutOfMemoryText;
  if (written == WriteOutcome::Failed) {
    env.PlayCue(Cue::Unable);
    return CannotWriteText(name);
  }
  env.PlayCue(Cue::Transfer);
  return ExportedText(name);
}

}  // namespace vexo
