// SPDX-License-Identifier: MIT
// The rules of the string input panel that need no window: font and size
// choices with their hit areas, the character counter, and the string object
// built from the typed text (UTF-16 code units, one per node).
#pragma once

#include <cstdint>
#include <string>

namespace vexo {

class Store;

struct FontChoiceInfo {
  const char* font;  // logical font name of the text box
  bool bold;
  bool italic;
  bool japanese;  // the text box allows 2 x MaxNode code units
  int16_t style;  // Style slot of the object
};

inline constexpr int kFontChoices = 6;
// Choice 0..5; anything else gives choice 2.
const FontChoiceInfo& FontChoiceOf(int choice);

// Code units the text box accepts with the font choice.
int TextLimit(int fontChoice, int maxNode);

// The font choice of sample image 0..7; -1 when the image selects nothing
// (the Japanese samples without Japanese fonts).
int FontOfSampleImage(int image, bool japaneseFontsOK);

// The font choice of a click at (x, y) in the font selector picture whose
// outer ellipse is outerW x outerH and whose inner, concentric ellipse is
// innerW x innerH; -1 outside both.
int FontOfSelectorClick(float x, float y, float outerW, float outerH, float innerW, float innerH,
                        bool japaneseFontsOK);

// The size choice (0 = 10 pt, 1 = 12 pt) of a click in the size selector
// picture of w x h, or of size image 0..2; -1 for nothing.
int SizeOfSelectorClick(float x, float y, float w, float h);
int SizeOfImage(int image);

// The counter after a change of the text box: "NO" when nothing more is
// allowed, else the number left; warn when the text is over the limit.
struct CounterState {
  std::string text;
  bool warn = false;
};
CounterState CountRemaining(int maxNode, std::size_t codeUnits);

// Writes string object o from text (cut to MaxNode code units; the kept text
// is returned): KindCode 10, LastNode = length, LastPickNode 0, LastEditNode
// -1, Width 10 or 12, Style from the font choice, each code unit as its low
// byte in NodeX and its high byte in NodeY of nodes 1..n. Node 0 (the anchor)
// and KindCode's group part are left alone when keepKindAndAnchor is set.
std::u16string WriteStringObject(Store& store, int o, const std::u16string& text, int sizeChoice,
                                 int fontChoice, bool keepKindAndAnchor = false);

// The panel's settings for an edit of string object o: its text, its size
// choice, its font choice (Style + 2 for a Latin string, Style for one with
// a wide character) and the text box limit (MaxNode, or 2 x MaxNode with a
// wide character).
struct StringPreset {
  std::u16string text;
  int sizeChoice = 0;
  int fontChoice = 2;
  int limit = 0;
};
StringPreset PresetFromObject(const Store& store, int o);

}  // namespace vexo
