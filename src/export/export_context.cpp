// SPDX-License-Identifier: MIT
#include "export/export_context.h"

#include <ostream>

namespace vexo {

namespace {

int ByteOf(float v) {
  if (!(v > 0)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<int>(v);
}

bool IsHigh(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr std::size_t kExportBlock = std::size_t{1} << 16;

}  // namespace

void SpillExportText(std::string& text, std::ostream& out) {
  if (text.size() < kExportBlock) return;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

int CodeUnitAt(const Store& store, int o, int n) {
  return ByteOf(store.NodeX(o, n)) + 256 * ByteOf(store.NodeY(o, n));
}

bool IsWideAt(const Store& store, int o, int n) { return ByteOf(store.NodeY(o, n)) != 0; }

char32_t CodePointAt(const Store& store, int o, int n) {
  const int unit = CodeUnitAt(store, o, n);
  if (IsHigh(unit) && n < store.LastInRow(o)) {
    const int next = CodeUnitAt(store, o, n + 1);
    if (IsLow(next))
      return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
             (static_cast<char32_t>(next) - 0xDC00);
  }
  return static_cast<char32_t>(unit);
}

void AppendWideChar(const ExportContext& ctx, int o, int n, std::string& out) {
  const Store& store = ctx.store;
  const int last = store.LastInRow(o);
  const int unit = CodeUnitAt(store, o, n);
  if (IsHigh(unit)) {
    const int next = n < last ? CodeUnitAt(store, o, n + 1) : 0;
    if (IsLow(next)) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(next) - 0xDC00);
      ctx.encoder.Append(out, cp);
    } else {
      out += '?';
    }
    return;
  }
  if (IsLow(unit)) {
    const int prev = n > 1 ? CodeUnitAt(store, o, n - 1) : 0;
    if (!IsHigh(prev)) out += '?';
    return;
  }
  ctx.encoder.Append(out, static_cast<char32_t>(unit));
}

}  // namespace vexo
