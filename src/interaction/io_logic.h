// SPDX-License-Identifier: MIT
// The behaviour of the input and output panel frmVio without any window: the
// names and their extensions, the scale box, the question / OK / Cancel /
// Done states with the lock, the message line, and load, append, save and
// export against the store and the files. The panel widget shows what this
// class holds and forwards clicks and keys to it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/native_file.h"
#include "interaction/cues.h"
#include "program/io_memory.h"

namespace vexo {

class Store;
struct Settings;

// One export type button: its caption and the pattern of the export file
// list. The extension given to export names is the pattern's last four
// characters. Index = ExportType.
struct ExportTypeRow {
  const char* caption;
  const char* pattern;
};
std::span<const ExportTypeRow> ExportTypeRows();
// The extension for an export type (".gra", ".tex", ".xbm"); ".tex" for a type
// without a row.
std::string ExportExtension(int exportType);

// The name a typed text stands for: no "." gives text + ext; otherwise
// everything from the first "." on becomes ext unless it already is ext
// exactly (case matters).
std::string ForceExtension(const std::string& typed, const std::string& ext);
// dir + "/" + name, without doubling a "/" that ends dir.
std::string JoinPath(const std::string& dir, const std::string& name);
// The scale box's numeric value: its leading decimal number (blanks, sign,
// point and exponent allowed) rounded down; no number reads as 0, and a
// number beyond the int range reads as that range's end.
int ScaleBoxValue(const std::string& text);
// How much of a drawing that could not be read whole came in, as the end of
// a message: "only the first N objects were input.", the same words for
// every N, as the stored messages have them.
std::string ObjectsInput(int count);
// What a read of the file named quotedName (`fig.vxg') came to, as the
// panel and the status line say it: not a drawing, cannot be read (to its
// end), damaged, too big; empty for a whole read, which each caller words
// itself.
std::string ReadOutcomeText(const ReadResult& r, const std::string& quotedName);

// What the panel logic needs from its surroundings. The defaults do nothing,
// so tests override only what they watch.
class IoEnv {
 public:
  virtual ~IoEnv() = default;
  virtual void PlayCue(Cue) {}
  // The hourglass pointer on (true) or the normal pointer again.
  virtual void BusyPointer(bool) {}
  // The figure changed under the main window and must be drawn again.
  virtual void RedrawFigure() {}
  // Writes the export of exportType to path; false with a reason on failure.
  // The default writes the text types; the window adds the bitmap.
  virtual bool WriteExportFile(Store& store, const Settings& settings, int exportType,
                               const std::string& path, std::string& error);
  // Keyboard focus to txtViosave (native) or txtVioload (export).
  virtual void FocusNameBox(bool native) { (void)native; }
  // The panel asks to be closed (Cancel without a question, Done).
  virtual void ClosePanel() {}
  // A drawing came in (replaced false: appended; whole false: only in part),
  // or the drawing was saved, for the undo history and the recovery file.
  virtual void DrawingRead(bool replaced, bool whole) { (void)replaced, (void)whole; }
  virtual void DrawingSaved() {}
  // An operation ran out of memory and was stopped: the window writes its
  // recovery file now, before anything else can fail.
  virtual void OutOfMemory() {}
};

// The message of an operation stopped for want of memory.
inline constexpr const char* kOutOfMemoryText =
    " Not enough memory: the operation was stopped, the drawing is kept.";

enum class IoButton { Load, Append, Save, Export, Ok, Cancel, Done };
inline constexpr int kIoButtonCount = 7;

enum class IoQuestion { None, Load, Save, Export };

// The picture buttons' picVio names and their Alt letters, index = IoButton.
const char* IoButtonName(IoButton b);
char IoButtonLetter(IoButton b);

class IoLogic {
 public:
  // Colours of the message line: the design colour or red.
  enum class Tone { Normal, Red };

  struct ButtonState {
    bool visible = true;
    bool enabled = true;
    bool pending = false;  // framed: its question is waiting for OK or Cancel
  };

  // The panel opened by Save (save true) or by Load. Runs the opening:
  // mode, directory from LoadingPath (falling back to StartDir or the
  // program's directory), remembered names, the remembered export type.
  IoLogic(Store& store, Settings& settings, IoMemory& memory, IoEnv& env, bool save);

  bool SaveMode() const { return save_; }

  // ---- what the panel shows
  const std::string& Message() const { return message_; }
  Tone MessageTone() const { return tone_; }
  const ButtonState& Button(IoButton b) const { return buttons_[Index(b)]; }
  // True while a question waits: the lists, the name boxes, the type frame
  // and the scale box are disabled.
  bool Locked() const { return question_ != IoQuestion::None; }
  IoQuestion Question() const { return question_; }
  bool DoneFlag() const { return doneFlag_; }
  // In Load mode the export controls and the scale box are not usable.
  bool ExportControlsUsable() const { return save_ && !Locked(); }

  const std::string& Directory() const { return dir_; }
  const std::string& NativeText() const { return nativeText_; }
  const std::string& ExportText() const { return exportText_; }
  const std::string& ScaleText() const { return scaleText_; }
  const std::string& NativeName() const { return memory_.NativeName; }
  const std::string& ExportName() const { return memory_.ExportName; }
  std::string NativePath() const { return JoinPath(dir_, memory_.NativeName); }
  std::string ExportPath() const { return JoinPath(dir_, memory_.ExportName); }
  int ExportType() const { return memory_.ExportType; }
  // The export list's pattern for the current type ("*.gra", ...).
  std::string ExportPattern() const;

  // Sorted names of the files in the directory that the native list (".vxg")
  // and the export list (the type's extension) show, and its subdirectories.
  std::vector<std::string> NativeFiles() const;
  std::vector<std::string> ExportFiles() const;
  std::vector<std::string> Subdirectories() const;

  // ---- what the user does
  void SetNativeText(const std::string& text);
  void SetExportText(const std::string& text);
  void SetScaleText(const std::string& text) { scaleText_ = text; }
  void ChooseType(int exportType);
  // A new directory from the directory list; false (nothing changed) when
  // it is not a readable directory.
  bool ChangeDirectory(const std::string& path);
  // A new drive from the drive list: its root directory. A drive that
  // cannot be read leaves the directory as it was and says so in red.
  bool ChangeDrive(const std::string& root);
  void ClickNativeFile(const std::string& name);
  void DoubleClickNativeFile(const std::string& name);
  void ClickExportFile(const std::string& name);
  void DoubleClickExportFile(const std::string& name);

  // The picture buttons; each does nothing while its button is disabled.
  void Press(IoButton b);
  // A key with only Alt held: the letters E L A S C O D press their buttons.
  // Returns whether the key was taken.
  bool AltKey(char letter, bool alt, bool shift, bool ctrl);

 private:
  static std::size_t Index(IoButton b) { return static_cast<std::size_t>(b); }
  ButtonState& B(IoButton b) { return buttons_[Index(b)]; }

  void Save();
  void Load();
  void Append();
  void Export();
  void Ok();
  void Cancel();

  bool NameUsable(const std::string& name) const;
  void Say(const std::string& text, Tone tone);
  void Ask(IoQuestion q, const std::string& text);
  void Answered();  // the question is over: buttons back, unlocked, OK hidden
  void Completion();
  void ShowCancelOrDone();
  void NotFound();
  // Whether the native file is a regular file with something in it; says
  // why not otherwise.
  bool ReadableNow();

  bool WriteNative();
  bool WriteExportNow();
  // Load (append false) or Append; says the outcome. Returns whether the
  // whole file came in.
  bool ReadNative(bool append);

  Store& store_;
  Settings& settings_;
  IoMemory& memory_;
  IoEnv& env_;
  bool save_;

  std::array<ButtonState, kIoButtonCount> buttons_{};
  IoQuestion question_ = IoQuestion::None;
  bool doneFlag_ = false;
  std::string message_;
  Tone tone_ = Tone::Normal;
  std::string dir_;
  std::string nativeText_;
  std::string exportText_;
  std::string scaleText_ = "100";
};

// Ctrl+S: the drawing written back to memory.CurrentFile at 100 %, as Save
// writes it but without the overwrite question (the file is the drawing's
// own). Ctrl+E: the last export written again under its name and type.
// Both play the panel's cues through env and return its message.
std::string SaveToCurrentFile(Store& store, Settings& settings, IoMemory& memory, IoEnv& env);
std::string ExportAgain(Store& store, Settings& settings, IoMemory& memory, IoEnv& env);

}  // namespace vexo
