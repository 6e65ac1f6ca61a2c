// SPDX-License-Identifier: MIT
#include "export/tex_markup.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vexo {

namespace {

struct LatexName {
  char32_t code;
  const char* tex;
};

// Characters beyond ASCII that LaTeX prints by a command of its own (Latin-1,
// Latin Extended-A, Greek as math letters), so that they print whatever the
// engine and the file's character set. The few of T1 alone (\DH, \guillemotleft,
// \k) need T1 where the engine does not have it.
constexpr LatexName kLatexNames[] = {
    {0x00A0, "~"},
    {0x00A1, "\\textexclamdown{}"},
    {0x00A2, "\\textcent{}"},
    {0x00A3, "\\pounds{}"},
    {0x00A4, "\\textcurrency{}"},
    {0x00A5, "\\textyen{}"},
    {0x00A6, "\\textbrokenbar{}"},
    {0x00A7, "\\S{}"},
    {0x00A8, "\\textasciidieresis{}"},
    {0x00A9, "\\copyright{}"},
    {0x00AA, "\\textordfeminine{}"},
    {0x00AB, "\\guillemotleft{}"},
    {0x00AC, "\\textlnot{}"},
    {0x00AD, "\\-"},
    {0x00AE, "\\textregistered{}"},
    {0x00AF, "\\textasciimacron{}"},
    {0x00B0, "\\textdegree{}"},
    {0x00B1, "\\textpm{}"},
    {0x00B2, "\\texttwosuperior{}"},
    {0x00B3, "\\textthreesuperior{}"},
    {0x00B4, "\\textasciiacute{}"},
    {0x00B5, "\\textmu{}"},
    {0x00B6, "\\P{}"},
    {0x00B7, "\\textperiodcentered{}"},
    {0x00B8, "\\c{}"},
    {0x00B9, "\\textonesuperior{}"},
    {0x00BA, "\\textordmasculine{}"},
    {0x00BB, "\\guillemotright{}"},
    {0x00BC, "\\textonequarter{}"},
    {0x00BD, "\\textonehalf{}"},
    {0x00BE, "\\textthreequarters{}"},
    {0x00BF, "\\textquestiondown{}"},
    {0x00C0, "\\`{A}"},
    {0x00C1, "\\'{A}"},
    {0x00C2, "\\^{A}"},
    {0x00C3, "\\~{A}"},
    {0x00C4, "\\\"{A}"},
    {0x00C5, "\\AA{}"},
    {0x00C6, "\\AE{}"},
    {0x00C7, "\\c{C}"},
    {0x00C8, "\\`{E}"},
    {0x00C9, "\\'{E}"},
    {0x00CA, "\\^{E}"},
    {0x00CB, "\\\"{E}"},
    {0x00CC, "\\`{I}"},
    {0x00CD, "\\'{I}"},
    {0x00CE, "\\^{I}"},
    {0x00CF, "\\\"{I}"},
    {0x00D0, "\\DH{}"},
    {0x00D1, "\\~{N}"},
    {0x00D2, "\\`{O}"},
    {0x00D3, "\\'{O}"},
    {0x00D4, "\\^{O}"},
    {0x00D5, "\\~{O}"},
    {0x00D6, "\\\"{O}"},
    {0x00D7, "\\texttimes{}"},
    {0x00D8, "\\O{}"},
    {0x00D9, "\\`{U}"},
    {0x00DA, "\\'{U}"},
    {0x00DB, "\\^{U}"},
    {0x00DC, "\\\"{U}"},
    {0x00DD, "\\'{Y}"},
    {0x00DE, "\\TH{}"},
    {0x00DF, "\\ss{}"},
    {0x00E0, "\\`{a}"},
    {0x00E1, "\\'{a}"},
    {0x00E2, "\\^{a}"},
    {0x00E3, "\\~{a}"},
    {0x00E4, "\\\"{a}"},
    {0x00E5, "\\aa{}"},
    {0x00E6, "\\ae{}"},
    {0x00E7, "\\c{c}"},
    {0x00E8, "\\`{e}"},
    {0x00E9, "\\'{e}"},
    {0x00EA, "\\^{e}"},
    {0x00EB, "\\\"{e}"},
    {0x00EC, "\\`{\\i}"},
    {0x00ED, "\\'{\\i}"},
    {0x00EE, "\\^{\\i}"},
    {0x00EF, "\\\"{\\i}"},
    {0x00F0, "\\dh{}"},
    {0x00F1, "\\~{n}"},
    {0x00F2, "\\`{o}"},
    {0x00F3, "\\'{o}"},
    {0x00F4, "\\^{o}"},
    {0x00F5, "\\~{o}"},
    {0x00F6, "\\\"{o}"},
    {0x00F7, "\\textdiv{}"},
    {0x00F8, "\\o{}"},
    {0x00F9, "\\`{u}"},
    {0x00FA, "\\'{u}"},
    {0x00FB, "\\^{u}"},
    {0x00FC, "\\\"{u}"},
    {0x00FD, "\\'{y}"},
    {0x00FE, "\\th{}"},
    {0x00FF, "\\\"{y}"},
    {0x0100, "\\={A}"},
    {0x0101, "\\={a}"},
    {0x0102, "\\u{A}"},
    {0x0103, "\\u{a}"},
    {0x0104, "\\k{A}"},
    {0x0105, "\\k{a}"},
    {0x0106, "\\'{C}"},
    {0x0107, "\\'{c}"},
    {0x0108, "\\^{C}"},
    {0x0109, "\\^{c}"},
    {0x010A, "\\.{C}"},
    {0x010B, "\\.{c}"},
    {0x010C, "\\v{C}"},
    {0x010D, "\\v{c}"},
    {0x010E, "\\v{D}"},
    {0x010F, "\\v{d}"},
    {0x0110, "\\DJ{}"},
    {0x0111, "\\dj{}"},
    {0x0112, "\\={E}"},
    {0x0113, "\\={e}"},
    {0x0114, "\\u{E}"},
    {0x0115, "\\u{e}"},
    {0x0116, "\\.{E}"},
    {0x0117, "\\.{e}"},
    {0x0118, "\\k{E}"},
    {0x0119, "\\k{e}"},
    {0x011A, "\\v{E}"},
    {0x011B, "\\v{e}"},
    {0x011C, "\\^{G}"},
    {0x011D, "\\^{g}"},
    {0x011E, "\\u{G}"},
    {0x011F, "\\u{g}"},
    {0x0120, "\\.{G}"},
    {0x0121, "\\.{g}"},
    {0x0122, "\\c{G}"},
    {0x0123, "\\c{g}"},
    {0x0124, "\\^{H}"},
    {0x0125, "\\^{h}"},
    {0x0128, "\\~{I}"},
    {0x0129, "\\~{\\i}"},
    {0x012A, "\\={I}"},
    {0x012B, "\\={\\i}"},
    {0x012C, "\\u{I}"},
    {0x012D, "\\u{\\i}"},
    {0x012E, "\\k{I}"},
    {0x012F, "\\k{\\i}"},
    {0x0130, "\\.{I}"},
    {0x0131, "\\i{}"},
    {0x0132, "IJ"},
    {0x0133, "ij"},
    {0x0134, "\\^{J}"},
    {0x0135, "\\^{j}"},
    {0x0136, "\\c{K}"},
    {0x0137, "\\c{k}"},
    {0x0139, "\\'{L}"},
    {0x013A, "\\'{l}"},
    {0x013B, "\\c{L}"},
    {0x013C, "\\c{l}"},
    {0x013D, "\\v{L}"},
    {0x013E, "\\v{l}"},
    {0x0141, "\\L{}"},
    {0x0142, "\\l{}"},
    {0x0143, "\\'{N}"},
    {0x0144, "\\'{n}"},
    {0x0145, "\\c{N}"},
    {0x0146, "\\c{n}"},
    {0x0147, "\\v{N}"},
    {0x0148, "\\v{n}"},
    {0x014A, "\\NG{}"},
    {0x014B, "\\ng{}"},
    {0x014C, "\\={O}"},
    {0x014D, "\\={o}"},
    {0x014E, "\\u{O}"},
    {0x014F, "\\u{o}"},
    {0x0150, "\\H{O}"},
    {0x0151, "\\H{o}"},
    {0x0152, "\\OE{}"},
    {0x0153, "\\oe{}"},
    {0x0154, "\\'{R}"},
    {0x0155, "\\'{r}"},
    {0x0156, "\\c{R}"},
    {0x0157, "\\c{r}"},
    {0x0158, "\\v{R}"},
    {0x0159, "\\v{r}"},
    {0x015A, "\\'{S}"},
    {0x015B, "\\'{s}"},
    {0x015C, "\\^{S}"},
    {0x015D, "\\^{s}"},
    {0x015E, "\\c{S}"},
    {0x015F, "\\c{s}"},
    {0x0160, "\\v{S}"},
    {0x0161, "\\v{s}"},
    {0x0162, "\\c{T}"},
    {0x0163, "\\c{t}"},
    {0x0164, "\\v{T}"},
    {0x0165, "\\v{t}"},
    {0x0168, "\\~{U}"},
    {0x0169, "\\~{u}"},
    {0x016A, "\\={U}"},
    {0x016B, "\\={u}"},
    {0x016C, "\\u{U}"},
    {0x016D, "\\u{u}"},
    {0x016E, "\\r{U}"},
    {0x016F, "\\r{u}"},
    {0x0170, "\\H{U}"},
    {0x0171, "\\H{u}"},
    {0x0172, "\\k{U}"},
    {0x0173, "\\k{u}"},
    {0x0174, "\\^{W}"},
    {0x0175, "\\^{w}"},
    {0x0176, "\\^{Y}"},
    {0x0177, "\\^{y}"},
    {0x0178, "\\\"{Y}"},
    {0x0179, "\\'{Z}"},
    {0x017A, "\\'{z}"},
    {0x017B, "\\.{Z}"},
    {0x017C, "\\.{z}"},
    {0x017D, "\\v{Z}"},
    {0x017E, "\\v{z}"},
    {0x0391, "$\\mathrm{A}$"},
    {0x0392, "$\\mathrm{B}$"},
    {0x0393, "$\\Gamma$"},
    {0x0394, "$\\Delta$"},
    {0x0395, "$\\mathrm{E}$"},
    {0x0396, "$\\mathrm{Z}$"},
    {0x0397, "$\\mathrm{H}$"},
    {0x0398, "$\\Theta$"},
    {0x0399, "$\\mathrm{I}$"},
    {0x039A, "$\\mathrm{K}$"},
    {0x039C, "$\\mathrm{M}$"},
    {0x039D, "$\\mathrm{N}$"},
    {0x039E, "$\\Xi$"},
    {0x039F, "$\\mathrm{O}$"},
    {0x03A0, "$\\Pi$"},
    {0x03A1, "$\\mathrm{P}$"},
    {0x03A3, "$\\Sigma$"},
    {0x03A4, "$\\mathrm{T}$"},
    {0x03A5, "$\\Upsilon$"},
    {0x03A6, "$\\Phi$"},
    {0x03A7, "$\\mathrm{X}$"},
    {0x03A8, "$\\Psi$"},
    {0x03A9, "$\\Omega$"},
    {0x03B1, "$\\alpha$"},
    {0x03B2, "$\\beta$"},
    {0x03B3, "$\\gamma$"},
    {0x03B4, "$\\delta$"},
    {0x03B5, "$\\epsilon$"},
    {0x03B6, "$\\zeta$"},
    {0x03B7, "$\\eta$"},
    {0x03B8, "$\\theta$"},
    {0x03B9, "$\\iota$"},
    {0x03BA, "$\\kappa$"},
    {0x03BB, "$\\lambda$"},
    {0x03BC, "$\\mu$"},
    {0x03BD, "$\\nu$"},
    {0x03BE, "$\\xi$"},
    {0x03BF, "$o$"},
    {0x03C0, "$\\pi$"},
    {0x03C1, "$\\rho$"},
    {0x03C2, "$\\varsigma$"},
    {0x03C3, "$\\sigma$"},
    {0x03C4, "$\\tau$"},
    {0x03C5, "$\\upsilon$"},
    {0x03C6, "$\\phi$"},
    {0x03C7, "$\\chi$"},
    {0x03C8, "$\\psi$"},
    {0x03C9, "$\\omega$"},
};

}  // namespace

const char* LatexCommandFor(char32_t c) {
  const auto* end = std::end(kLatexNames);
  const auto* at = std::lower_bound(std::begin(kLatexNames), end, c,
                                    [](const LatexName& n, char32_t v) { return n.code < v; });
  return at != end && at->code == c ? at->tex : nullptr;
}

bool IsJapaneseChar(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

void TexMarkup(const ExportContext& ctx, int o, int n, std::string& text, bool& wide,
               bool& japanese, int& escape, int& script) {
  const Store& store = ctx.store;
  const int c = CodeUnitAt(store, o, n);
  if (IsWideAt(store, o, n)) {
    wide = true;
    const char32_t cp = CodePointAt(store, o, n);
    if (const char* name = LatexCommandFor(cp)) {
      text += name;
    } else {
      if (IsJapaneseChar(cp)) japanese = true;
      AppendWideChar(ctx, o, n, text);
    }
    return;
  }
  if (escape == 0) {
    if (c == '\\') {
      escape = 1;
      return;
    }
    if (c == '@') {
      if (script != 0) {
        text += "}}$";
        script = 0;
      }
      return;
    }
    if (c == '^' || c == '_') {
      const int wanted = c == '^' ? 1 : 2;
      if (script == wanted) return;
      // A switch straight to the other script closes the open group first,
      // so the braces balance.
      if (script != 0) text += "}}$";
      script = wanted;
      text += '$';
      text += static_cast<char>(c);
      text += "{\\mbox{";
      if (ctx.settings.Xpt) {
        text += store.Head(o, Width) == 10 ? "\\viipt " : "\\viiipt ";
      } else {
        text += "\\scriptsize ";
      }
      return;
    }
  } else {
    switch (c) {
      case '^':
        escape = 0;
        text += "{\\tt\\symbol{'136}}";
        return;
      case '\\':
        escape = 0;
        text += "{\\tt\\symbol{'134}}";
        return;
      case '_':
        escape = 0;
        text += "\\_";
        return;
      case '@':
        escape = 0;
        text += "@";
        return;
      default:
        break;
    }
  }
  escape = 0;
  if (const char* name = c > 126 ? LatexCommandFor(static_cast<char32_t>(c)) : nullptr) {
    text += name;
  } else if (c < 32 || c > 126) {
    text += ' ';
  } else if (std::strchr("#$%&{}", c)) {
    text += '\\';
    text += static_cast<char>(c);
  } else if (std::strchr("<>-|", c)) {
    text += '$';
    text += static_cast<char>(c);
    text += '$';
  } else if (c == '~') {
    text += "{\\tt\\symbol{'176}}";
  } else {
    text += static_cast<char>(c);
  }
}

TexString ConvertTexString(const ExportContext& ctx, int o) {
  TexString result;
  int escape = 0;
  int script = 0;
  const int last = ctx.store.LastInRow(o);
  for (int n = 1; n <= last; ++n) {
    TexMarkup(ctx, o, n, result.text, result.wide, result.japanese, escape, script);
  }
  if (script != 0) result.text += "}}$";
  return result;
}

}  // namespace vexo
