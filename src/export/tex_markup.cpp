// SPDX-License-Identifier: MIT
#include "export/tex_markup.h"

#include <cstring>

namespace vexo {

void TexMarkup(const ExportContext& ctx, int o, int n, std::string& text, bool& wide, int& escape,
               int& script) {
  const Store& store = ctx.store;
  if (IsWideAt(store, o, n)) {
    wide = true;
    AppendWideChar(ctx, o, n, text);
    return;
  }
  const int c = CodeUnitAt(store, o, n);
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
  if (c < 32 || c > 126) {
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
    TexMarkup(ctx, o, n, result.text, result.wide, escape, script);
  }
  if (script != 0) result.text += "}}$";
  return result;
}

}  // namespace vexo
