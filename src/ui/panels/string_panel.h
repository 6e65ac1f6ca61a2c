// SPDX-License-Identifier: MIT
// frmVstring, "Vexo: String Input Panel": the text of a string object with its
// font and size. For a new string it stays open while one string after
// another is placed; for an edit one accepted text replaces the object.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vexo {

struct Program;
class Cues;

class frmVstring : public QWidget {
  Q_OBJECT

 public:
  struct Hooks {
    // A new string was built in slot ObjCount and waits to be placed.
    std::function<void()> placing;
    // The panel closed after new strings.
    std::function<void()> closedNew;
    // The panel closed after an edit; accepted: the object was replaced.
    std::function<void(bool accepted)> editEnded;
    // The main window's status label.
    std::function<void(const std::string&)> status;
  };

  frmVstring(Program& program, Cues& cues, Hooks hooks, QWidget* parent = nullptr);

  // Preset from the remembered choices and text, then shown.
  void OpenForNew();
  // Preset from string object o, then shown.
  void OpenForEdit(int o);

  // Enter, the done image or the accept area.
  void Accept();
  // A string was placed: enabled again, the focus in the text box.
  void Ready();

  void SelectFont(int choice);
  void SelectSize(int choice);
  int FontChoice() const;
  int SizeChoice() const;
  bool Editing() const { return editObj_ >= 0; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void Preset(const std::u16string& text, int size, int font, int limit);
  void ApplyFont();
  void CountChanged();
  void PlaceAtSavedPosition();

  Program& program_;
  Cues& cues_;
  Hooks hooks_;
  int editObj_ = -1;
  bool accepted_ = false;
  int savedSize_ = 0;
  int savedFont_ = 2;
  int limit_ = 31;

  QLineEdit* txtVstring_ = nullptr;
  std::array<QRadioButton*, 6> optVfont_{};
  std::array<QRadioButton*, 2> optVsize_{};
  std::array<QWidget*, 8> imgVstring_{};
  std::array<QWidget*, 3> imgVsize_{};
  std::array<QLabel*, 2> lblVstcount_{};
  std::array<QLabel*, 5> lblVstmsg_{};
};

}  // namespace vexo
