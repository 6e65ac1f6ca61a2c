// SPDX-License-Identifier: MIT
#include "ui/main/usage_text.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace vexo {
namespace {

struct Entry {
  Command code;
  std::initializer_list<std::u16string_view> lines;
};

constexpr int kLastCode = CodeOf(Command::Save);

using Table = std::array<std::u16string, kLastCode + 1>;

Table Build(std::initializer_list<Entry> entries) {
  Table table;
  for (const Entry& e : entries) {
    std::u16string text;
    bool first = true;
    for (std::u16string_view line : e.lines) {
      if (!first) text += u"\r\n";
      text += line;
      first = false;
    }
    table[static_cast<size_t>(e.code)] = std::move(text);
  }
  return table;
}

// clang-format off
// Lines of one text in order; key lines begin with five blanks.
// shape: text table
const Table& English() {
  static const Table table = Build({
    {Command::Zigzag, {
        u"Line (ZigZag):",
        u"     First Node = First [Left]",
        u"     Following Nodes = Consecutive [Left]",
        u"     Last Node = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
    }},
    {Command::Polygon, {
        u"Polygon:",
        u"     First Node = First [Left]",
        u"     Following Nodes = Consecutive [Left]",
        u"     Last Node = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
        u"After positioning of the last node, it will be connected to the first node.",
    }},
    {Command::Curve, {
        u"Curve:",
        u"     First Node = First [Left]",
        u"     Following Nodes = Consecutive [Left]",
        u"     Last Node = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
    }},
    {Command::ClosedCurve, {
        u"Closed Curve:",
        u"     First Node = First [Left]",
        u"     Following Nodes = Consecutive [Left]",
        u"     Last Node = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
        u"After positioning of the last node, it will be connected to the first node.",
    }},
    {Command::Circle, {
        u"Circle:",
        u"     Center Point = [Left]",
        u"     Circumference (Radius) = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
    }},
    {Command::Arc, {
        u"Arc:",
        u"     One Edge = First [Left]",
        u"     Another Edge = Second [Left]",
        u"     Circumference (Radius) = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
    }},
    {Command::Ellipse, {
        u"Ellipse:",
        u"     One Corner of a Box = [Left]",
        u"     Its Diagonal Corner = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
        u"Ellipse will be positioned to be fit within the box.",
    }},
    {Command::Box, {
        u"Box with/without filler:",
        u"     One Corner = [Left]",
        u"     Its Diagonal Corner = [Right]",
        u"     Cancel Drawing = [Left Double Click]",
        u"BEFORE positioning of the diagonal corner, [Left] changes its filler pattern. When filled, the box will be drawn only by a solid line.",
    }},
    {Command::String, {
        u"String:",
        u"Characters are set in the separate input-window.",
        u"     Place String = [Right]",
        u"     Cancel = [Left Double Click]",
        u"Font and size are also selected in the input-window. Special control characters are `^', `_' and `@' for super/sub-scripts. Strings between `^' or `_' and `@' are considered as super- or sub-scripts. These characters and `\\' can be escaped by `\\'. <Examples> Sub_script@, Super^script@, Esc\\^aped Chara\\\\cters",
        u"Note: Character pitches are so approximate that trial-and-error may be needed, for example, to fit them into a box.",
    }},
    {Command::Arrow, {
        u"Arrow Head:",
        u"     Set/Reset Arrow Head There = [Left]",
        u"     Set/Reset at the Both Ends = [Right]",
        u"     Stop setting Arrows = [Double Click] where no node",
        u"If the node already has an arrow, [Left] and [Right] resets it.",
    }},
    {Command::View, {
        u"View:",
        u"To see an entire page of A4 size. `BEAM-UP' button in the movable command box refreshes the viewer.",
    }},
    {Command::Copy, {
        u"Copy:",
        u"     Select Object[s] = [Left]",
        u"     or Select Region = [Left Drag]",
        u"     Place its Copy = [Right]",
        u"     Stop Copying = [Left Double Click] where no node",
        u"Objects in one group will be copied together into another grouped objects. When a region is copied, groupings are ignored.",
        u"     Floating Copy to the Clipboard = [Ctrl+C], Cut = [Ctrl+X]; Paste = [Ctrl+V]",
    }},
    {Command::Move, {
        u"Move:",
        u"     Select Object[s] = [Left]",
        u"     or Select Region = [Left Drag]",
        u"     Place it = [Right]",
        u"     Stop Moving = [Left Double Click] where no node",
        u"Ojbects in one group will be moved together. When a region is moved, groupings are ignored.",
    }},
    {Command::Rotate, {
        u"Rotate:",
        u"     Select Object = First [Left]",
        u"     Rotate = Consecutive SLOW [Left]",
        u"     Set the Object = [Right]",
        u"     Cancel Rotation = [Left Double Click]",
        u"BEFORE the last [Right], the increment of rotation angle can be changed in a small window. Center of rotation is located at the node chosen. Arrows are not copied onto a rotated object. If the original object is in a group, the rotated object also belongs to the same group.",
    }},
    {Command::Symmetric, {
        u"Symmetric Copy:",
        u"     wrt Horizontal Line = [Left]",
        u"     wrt Vertical Line = [Right]",
        u"     Stop Copying = [Double Click] where no node",
        u"Line of symmetry is located through the node chosen. Copied object of a grouped object also belongs to the same group. Arrows are not copied onto a rotated object.",
    }},
    {Command::Edit, {
        u"Edit:",
        u"     Select Object = First [Left]",
        u"     Cancel Editing = [Double Click]",
        u"",
        u"After selection of the object,",
        u"",
        u"Zigzag:",
        u"     transformed into Curves = [Left] or [Right]",
        u"Polygon:",
        u"     transformed into Closed Curves = [Left]",
        u"     transformed into Regular Polygon = [Right]",
        u"Curve:",
        u"     transformed into Zigzag = [Left]",
        u"     transformed into Half Ellipse = [Right]",
        u"Closed Curve:",
        u"     transformed into Polygon = [Left]",
        u"     transformed into Inclined Ellipse = [Right]",
        u"Circle:",
        u"     set new Radius = [Right]",
        u"Arc:",
        u"     set new Second Edge and Radius = [Left] and [Right]",
        u"Location of arrow of the edited arc may be changed.",
        u"Ellipse:",
        u"     set new Proportion = [Right]",
        u"Box:",
        u"     set new Diagonal and Filler = [Left] and [Right]",
        u"String:",
        u"     set new Font, Size and String = Set in the input window",
    }},
    {Command::Node, {
        u"Node Handling:",
        u"     Move that Node = [Left]",
        u"     Cut that Node = [Right]",
        u"     Stop Moving = [Double Click] where no node",
    }},
    {Command::Number, {
        u"Number Inquiry:",
        u"     Select Object = [Left]",
        u"Only two numbers of the nearest objects will be shown as `#12'.",
    }},
    {Command::Group, {
        u"Grouping:",
        u"     Select/Reset Objects = Consecutive [Left]",
        u"     Stop Grouping = [Double Click] where no node",
        u"If a node already in one group is selected by [Left], that group will be cancelled. Grouping information is not saved on file.",
    }},
    {Command::Flush, {
        u"Object Redrawn:",
        u"     just what you see on screen = [Left]",
        u"Cannot be redrawn while editing.",
    }},
    {Command::Width, {
        u"Width Selection:",
        u"     Change Line Width = [Left]",
    }},
    {Command::Style, {
        u"Attribute Selection:",
        u"     Change Line Attribute = [Left]",
    }},
    {Command::Kill, {
        u"Kill:",
        u"     Select Object[s] = [Left]",
        u"     or Select Region = [Left Drag]",
        u"     Stop Removing = [Double Click] where no node",
        u"WARNING! No inquiry will be made at removing. Ojbects in one group will be removed together, while groupings are ignored at regional removal. Nothing can be removed while editing. Editing job must be terminated before removing.",
    }},
    {Command::Zap, {
        u"Clear Memory:",
        u"     Remove Everything from Memory",
        u"Editing job must be terminated before clearing memory.",
    }},
    {Command::Who, {
        u"Who made this Junk (Version):",
        u"     show another junk at the upper right corner",
        u"No show while editing.",
    }},
    {Command::Option, {
        u"Option:",
        u"Usage Option:",
        u"     Warning with Sound and/or Voice",
        u"     Use Japanese Font in File List and Query",
        u"     Color Setting of the Main Drawing Window",
        u"Output Option:",
        u"     Character Pitch for TeX or Ngraph on Screen (approximate)",
        u"     Font Size Declaration in TeX Files",
        u"     Type of JTeX",
        u"     Usage of Style Files and Blackening of Arrow Heads",
        u"Editing job must be terminated to set option.",
    }},
    {Command::Query, {
        u"[VEXO:] A simple illustration generator for Ngraph and LaTeX.",
        u"",
        u" <* FEATURES:> Zigzag, Polygon, Curve, Closed Curve, Circle, Arc, Ellipse, Box with or without Fill, String and Arrow. Three kinds of thickness and four kinds of attribute (not for all). Also Inclined Ellipse, Regular Polygon and Half Ellipse can be made during Edit.",
        u" <* EDITING FUNCTIONS:> Copy, Move, Rotate, Symmetric Copy, Remove, Node Cut/Move, Grouping and Edit.",
        u"   With this window open, short message for usage will appear whenever a command is input. To close this window, click `CLOSE' button.",
        u"   Underlined letters represent short-cut keys with [ALT] shift, while letters with square bracket are together with [SHIFT], [CTRL] and [ALT].",
        u"   The motion of the cursor can be controlled by pressing [SHIFT] and/or [CTRL] to move:",
        u"     vertically or horizontally; with [SHIFT]",
        u"     for 1mm pitch; with [CTRL]",
        u"2/5/10mm pitch grid can be on/off to assist cursor location.",
        u"   With the mouse cursor outside of the drawing screen, [Up], [Down], [Right] and [Left] keys can be used to move a small red-point-cursor leaving dirt which can be removed by redrawing. When these keys are used with [CTRL], the motion is in 1mm pitch similarly to that of the mouse control. In this case, [SPACE BAR], [ENTER] and [DELETE] keys are assigned to [Left Click], [Right Click] and [Double Click] respectively.",
        u"   Screen can be scrolled by 5cm pitch. It is moved in one step horizontally and in four steps vertically, so that an A4 paper can be covered on 800x600 screen.",
        u"   Exact points: [F4] snaps to nodes, [F5] to centres and midpoints, [F6] onto objects, [F7] to intersections, and [F8] keeps directions from the last node in steps of 15 degrees; each key turns its mode on or off, shown by the position. The nearest candidate within 1mm is taken (nodes first, then centres, intersections, objects) and marked before the click; [SHIFT] wins over them. While a figure is entered, typing a digit, @ or < opens an entry: x, y in mm from the top left of the page, @dx, dy from the last node, or @r<a (length in mm, angle in degrees counter-clockwise); [ENTER] places it as a left click, [SHIFT]+[ENTER] as a right click, [ESC] drops it.",
        u"   [CTRL]+[Z] takes the last change to the drawing back, and [CTRL]+[SHIFT]+[Z] or [CTRL]+[Y] puts it back again; many steps can be taken back in turn. An unsaved drawing is kept aside every half minute and offered again when Vexo is started after a crash.",
        u"",
        u" <* ACKNOWLEDGEMENTS:> Thanks to everyone who drew with early versions and reported what went wrong, and to the authors of Ngraph, PiCTeX, eepic and curves.sty, whose formats this program writes.",
        u" <* DISTRIBUTION:> Vexo may be used, copied and passed on freely, as long as this text goes with it. It comes without any warranty; keep copies of figures you care about.",
    }},
    {Command::Load, {
        u"File Loading:",
        u"     Append or Load Data from Files",
        u"No input is possible while editing. Only the Vexo-original type of file can be input into memory.",
        u"     Open a File = [Ctrl+O], a File Dropped on the Viewer, or a Recent File = [Ctrl+R]",
    }},
    {Command::Save, {
        u"File Saving/Exporting:",
        u"     Save or Export Data into Files",
        u"`Save' means an output of Vexo-original type of file, and only this type of file can be loaded afterwards. Scale in % applies only for saving Vexo-original type of file, and it must be between 50 and 200%. It does not change font size.",
        u"",
        u"`Exporting' is equivalent to conversion of the data into the following types of files:",
        u"Types of Export:",
        u"     GRA file for (Old-DOS) Ngraph",
        u"     TeX file with PiCTeX",
        u"     TeX file with eepic.sty",
        u"     TeX file with eepicemu.sty",
        u"     TeX file with curves.sty",
        u"     Xbitmap file",
        u"     TeX file with TikZ (tikz.sty alone, also for pdfLaTeX)",
        u"     SVG file",
        u"     PDF file",
        u"TeX file with eepic.sty is dviware-dependent, while other types of TeX files are all dviware-independent. No output is possible while editing.",
        u"     Save into its File = [Ctrl+S], this Panel = [Ctrl+Shift+S], Export Again = [Ctrl+E]",
    }},
  });
  return table;
}

// shape: text table
const Table& Japanese() {
  static const Table table = Build({
    {Command::Zigzag, {
        u"直線 (ジグザグ):",
        u"     最初の節点 = 最初の [Left]",
        u"     中間節点 = 続く [Left]",
        u"     最後の節点 = [Right]",
        u"     描画の中止 = [Left Double Click]",
    }},
    {Command::Polygon, {
        u"多角形:",
        u"     最初の節点 = 最初の [Left]",
        u"     中間節点 = 続く [Left]",
        u"     最後の節点 = [Right]",
        u"     描画の中止 = [Left Double Click]",
        u"最後の節点が設定された後に，最後の節点と最初の節点とが結ばれます．",
    }},
    {Command::Curve, {
        u"曲線:",
        u"     最初の節点 = 最初の [Left]",
        u"     中間節点 = 続く [Left]",
        u"     最後の節点 = [Right]",
        u"     描画の中止 = [Left Double Click]",
    }},
    {Command::ClosedCurve, {
        u"閉曲線:",
        u"     最初の節点 = 最初の [Left]",
        u"     中間節点 = 続く [Left]",
        u"     最後の節点 = [Right]",
        u"     描画の中止 = [Left Double Click]",
        u"最後の節点が設定された後に，最後の節点と最初の節点とが結ばれます．",
    }},
    {Command::Circle, {
        u"円:",
        u"     中心点 = [Left]",
        u"     周上の点（半径） = [Right]",
        u"     描画の中止 = [Left Double Click]",
    }},
    {Command::Arc, {
        u"円弧:",
        u"     片方の端 = 最初の [Left]",
        u"     もう片方端 = 二番目の [Left]",
        u"     周上の点（半径） = [Right]",
        u"     描画の中止 = [Left Double Click]",
    }},
    {Command::Ellipse, {
        u"楕円:",
        u"     対角点の片方 = [Left]",
        u"     もう片方の点 = [Right]",
        u"     描画の中止 = [Left Double Click]",
        u"楕円は二つの対角点で作られる箱の中にできます．",
    }},
    {Command::Box, {
        u"箱（網付き／無し）:",
        u"     対角点の片方 = [Left]",
        u"     もう片方の点 = [Right]",
        u"     描画の中止 = [Left Double Click]",
        u"最後の対角点を指定する前なら，[Left] によって網掛けの濃度を変更できます．ただし，網掛けを入れる場合の箱は実線で引かれます．",
    }},
    {Command::String, {
        u"文字列:",
        u"文字は別の入力窓で設定します．",
        u"     位置設定 = [Right]",
        u"     入力中止 = [Left Double Click]",
        u"フォントやサイズも入力窓で変更できます．特殊文字 `^' と `_'， `@' は添え字を指定するのに使われます．つまり `^' か `_' と `@' の間にある文字列は上／下添え字として扱われます．この特殊文字と `\\' とは `\\' でエスケープされてその文字自体として扱われます．<例> Sub_script@, Super^script@, Esc\\^aped Chara\\\\cters",
        u"注意：　文字ピッチ情報は極めていい加減ですから，例えば箱の中に文字列を入れる場合等では試行錯誤が必要です．",
    }},
    {Command::Arrow, {
        u"矢印の頭:",
        u"     その端の矢の設定／解除 = [Left]",
        u"     両端に矢の設定／解除 = [Right]",
        u"     矢の入力中止 = 節点以外で [Double Click]",
        u"すでに矢のある節点を [Left] あるいは [Right] クリックすると矢は解除されます．",
    }},
    {Command::View, {
        u"簡易表示:",
        u"A4 サイズ一杯の表示．移動可能なコマンドボックス中の `BEAM-UP' ボタンで表示の更新ができます．",
    }},
    {Command::Copy, {
        u"複写:",
        u"     図の選択 = [Left]",
        u"     　あるいは領域選択 = [Left Drag]",
        u"     そのコピー設置 = [Right]",
        u"     コピー中止 = 節点以外での [Left Double Click]",
        u"グループ化された図はすべて同時にコピーされ，もうひとつのグループを構成します．領域をコピーする場合にはグループ情報は無視します．",
        u"     浮いているコピーをクリップボードへ = [Ctrl+C]，切り取り = [Ctrl+X]；貼り付け = [Ctrl+V]",
    }},
    {Command::Move, {
        u"移動:",
        u"     図の選択 = [Left]",
        u"     　あるいは領域選択 = [Left Drag]",
        u"     移動先設置 = [Right]",
        u"     移動中止 = 節点以外での [Left Double Click]",
        u"グループ化された図はすべて同時に移動します．領域を移動する場合にはグループ情報は無視します．",
    }},
    {Command::Rotate, {
        u"回転:",
        u"     図の選択 = 最初の [Left]",
        u"     回転 = それに続くゆっくりとした [Left]",
        u"     図の設置 = [Right]",
        u"     回転の中止 = [Left Double Click]",
        u"最後の [Right] を押す前なら，回転角を変更できます．回転中心は最初に選択した節点です．回転された図には矢印は複写されません．グループ化された図を回転した場合，回転複写された図も同じグループに属します．",
    }},
    {Command::Symmetric, {
        u"対称コピー:",
        u"     水平軸に対称 = [Left]",
        u"     鉛直軸に対称 = [Right]",
        u"     コピーの中止 = 節点以外での [Double Click]",
        u"対称軸は選択した節点を通るように設定されます．グループ化された図のコピーも同じグループに属します．矢印は複写されません．",
    }},
    {Command::Edit, {
        u"編集:",
        u"     図の選択 = 最初の [Left]",
        u"     編集の中止 = [Double Click]",
        u"",
        u"図を選択した後は",
        u"",
        u"折れ線 (ジグザグ):",
        u"     曲線に変換 = [Left] か [Right]",
        u"多角形:",
        u"     閉曲線に変換 = [Left]",
        u"     正多角形に変換 = [Right]",
        u"曲線:",
        u"     折れ線に変換 = [Left]",
        u"     半分の楕円に変換 = [Right]",
        u"閉曲線:",
        u"     多角形に変換 = [Left]",
        u"     傾いた楕円に変換 = [Right]",
        u"円:",
        u"     半径の変更 = [Right]",
        u"円弧:",
        u"     第二端点と半径の変更 = [Left] と [Right]",
        u"円弧の矢印の位置が変化するかもしれません．呵呵",
        u"楕円:",
        u"     形状の変更 = [Right]",
        u"箱:",
        u"     対角点と網掛けの変更 = [Left] and [Right]",
        u"文字列:",
        u"     フォントやサイズ，文字列の変更 = 入力窓でのセット",
    }},
    {Command::Node, {
        u"節点の操作:",
        u"     節点の移動 = [Left]",
        u"     節点の削除 = [Right]",
        u"     操作の中止 = 節点以外での [Double Click]",
    }},
    {Command::Number, {
        u"図番号の問い合わせ:",
        u"     図の選択 = [Left]",
        u"クリックした場所に最も近い二つの図の番号だけが例えば `#12' のように表示されます．",
    }},
    {Command::Group, {
        u"グループ化:",
        u"     図の選択／グループ解除 = 連続した [Left]",
        u"     グループ化中止 = 節点以外で [Double Click]",
        u"既にグループ化された図の節点を再度選択すると，そのグループを解除します．グループ情報はファイルには保存されません．",
    }},
    {Command::Flush, {
        u"再描画:",
        u"     今見たこと = [Left]",
        u"ただし，編集中は再描画できません．",
    }},
    {Command::Width, {
        u"線の太さの設定:",
        u"     線の太さを変更する = [Left]",
    }},
    {Command::Style, {
        u"線の属性の設定:",
        u"     線の属性を変更する = [Left]",
    }},
    {Command::Kill, {
        u"削除:",
        u"     図の選択 = [Left]",
        u"     　あるいは領域選択 = [Left Drag]",
        u"     削除作業の中止 = 節点以外で [Double Click]",
        u"注意！　削除の際の警告や確認はしません．グループ化された図はすべて一括して削除されますが，領域削除の場合にはグループ情報は無視されます．編集中の削除はできません．編集を中止してから削除してください．",
    }},
    {Command::Zap, {
        u"全削除:",
        u"     すべての図を削除する．",
        u"編集作業を中止しないと全削除はできません．",
    }},
    {Command::Who, {
        u"一体全体誰がこんなゴミを (Version):",
        u"     もう一つの意味の無い窓を右上に表示する",
        u"編集中には表示しません．",
    }},
    {Command::Option, {
        u"オプション設定:",
        u"使い方について:",
        u"     注意を音または声でするか否か",
        u"     ディクレクトやファイル名，ヘルプが日本語",
        u"     描画窓の色設定",
        u"出力に関して:",
        u"     画面上文字ピッチは TeX 用，Ngraph 用（どっちも近似）",
        u"     TeX ファイルでの文字サイズ指定の方法",
        u"     日本語用 TeX の種類は",
        u"     スタイルファイル eepicsup.sty の使用と矢印塗りつぶし",
        u"編集を終えないとオプション設定はできません．",
    }},
    {Command::Query, {
        u"[VEXO:] Ngraph, LaTeX 用簡易描画プログラム．",
        u"",
        u" <* 機能:> 折れ線 (ジグザグ)，多角形，曲線，閉曲線，円，円弧，楕円，網付き／無しの箱，文字列と矢印．線の太さは三種類，線の属性は四種類です（すべての図に使えるわけではありません）．また，編集中に傾いた楕円，正多角形，半分の楕円を作ることもできます．",
        u" <* 編集機能:> 複写，移動，回転，対称コピー，削除，節点の削除／移動，グループ化と編集．",
        u"   この窓を開いておくと，コマンドを入力するたびに短い使い方の説明が表示されます．この窓を閉じるには `CLOSE' ボタンをクリックしてください．",
        u"   下線の付いた文字は [ALT] と一緒に押すショートカットキーで，角括弧の付いた文字は [SHIFT]，[CTRL]，[ALT] と一緒に押します．",
        u"   カーソルの動きは [SHIFT] や [CTRL] を押しながら次のように制御できます:",
        u"     水平または垂直に; [SHIFT] を押しながら",
        u"     1mm 単位に; [CTRL] を押しながら",
        u"2/5/10mm 間隔のグリッドを表示／消去して，カーソルの位置決めの助けにできます．",
        u"   マウスカーソルが描画画面の外にあるときは，[Up]，[Down]，[Right]，[Left] キーで小さな赤い点のカーソルを動かせます．跡が残りますが，再描画すれば消えます．[CTRL] と一緒に押すと，マウスの場合と同じように 1mm 単位で動きます．このとき [SPACE BAR]，[ENTER]，[DELETE] キーはそれぞれ [Left Click]，[Right Click]，[Double Click] に当たります．",
        u"   画面は 5cm 単位でスクロールできます．水平方向には一段，垂直方向には四段動くので，800x600 の画面で A4 の紙全体を見ることができます．",
        u"   正確な点: [F4] で節点に，[F5] で中心と中点に，[F6] で図形の上に，[F7] で交点に吸着し，[F8] で最後の節点からの方向を 15 度刻みにします．キーを押すたびにその働きが入／切し，位置表示の横に示されます．1mm 以内のいちばん近い候補（節点，中心，交点，図形の順）がクリックの前に印で示され，[SHIFT] はこれらに優先します．図形の入力中に数字，@，< を打つと入力欄が開きます: x, y は紙の左上からの mm，@dx, dy は最後の節点から，@r<a は長さ (mm) と反時計回りの角度 (度) です．[ENTER] で左クリック，[SHIFT]+[ENTER] で右クリックとして置き，[ESC] で取り消します．",
        u"   [CTRL]+[Z] で図への最後の変更を取り消し，[CTRL]+[SHIFT]+[Z] または [CTRL]+[Y] でやり直せます．何段階でも順に取り消せます．保存していない図は 30 秒ごとに控えが取られ，異常終了の後に Vexo を起動すると復元を尋ねます．",
        u"",
        u" <* 謝辞:> 初期の版で絵を描いて不具合を知らせてくださった皆さんと，このプログラムが書き出す形式を作った Ngraph，PiCTeX，eepic，curves.sty の作者の皆さんに感謝します．",
        u" <* 配布:> この文章を添える限り，Vexo は自由に使い，複製し，配布してかまいません．無保証です．大切な図は控えを取っておいてください．",
    }},
    {Command::Load, {
        u"ファイルからの読み込み:",
        u"     追加あるいは読み込み",
        u"編集中の入力はできません．Vexo オリジナル形式のファイルのみしか読み込みできません．",
        u"     ファイルを開く = [Ctrl+O]，ビューアへのドロップ，最近のファイル = [Ctrl+R]",
    }},
    {Command::Save, {
        u"ファイルへの書き込み:",
        u"     データあるいは処理用ファイルの出力",
        u"`Save' とは Vexo オリジナル形式のデータ出力で，この形式だけが Vexo には入力可能な形式です．比率は 50% から 200% の間ですが，これも Vexo オリジナルのデータ保存の場合にしか適用されません．フォントサイズは変えられません．",
        u"",
        u"`Export' は以下の形式のファイルへの変換を意味します．",
        u"処理出力タイプ:",
        u"     (旧 DOS) Ngraph 用 GRA ファイル",
        u"     PiCTeX 用 TeX ファイル",
        u"     eepic.sty 用 TeX ファイル",
        u"     eepicemu.sty 用 TeX ファイル",
        u"     curves.sty 用 TeX ファイル",
        u"     Xbitmap 形式ファイル",
        u"     TikZ 用 TeX ファイル (tikz.sty のみで pdfLaTeX にも可)",
        u"     SVG 形式ファイル",
        u"     PDF 形式ファイル",
        u"eepic.sty 用 TeX ファイルは dviware 依存ですが，その他の TeX ファイルは dviware 非依存です．編集中の出力はできません．",
        u"     そのファイルへ保存 = [Ctrl+S]，このパネル = [Ctrl+Shift+S]，再エクスポート = [Ctrl+E]",
    }},
  });
  return table;
}
// clang-format on

const std::u16string& Empty() {
  static const std::u16string empty;
  return empty;
}

}  // namespace

const std::u16string& UsageText(Command command, bool japanese) {
  const int code = CodeOf(command);
  if (code < 1 || code > kLastCode) return Empty();
  const Table& table = japanese ? Japanese() : English();
  return table[static_cast<size_t>(code)];
}

bool HasUsageText(Command command) { return !UsageText(command, false).empty(); }

UsageChoice ChooseUsage(Command code, bool japaneseOption) {
  if (japaneseOption) return {UsageText(code, true), kUsageFontJapanese};
  return {UsageText(code, false), kUsageFontEnglish};
}

}  // namespace vexo
