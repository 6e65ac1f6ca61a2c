// SPDX-License-Identifier: MIT
// The PDF stream's pieces packed on other threads join into one zlib stream
// of the whole input, the same bytes on every run.
#include "platform/pdf_deflate.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

namespace vexo {
namespace {

std::string Inflated(const std::string& stream, std::size_t size) {
  QByteArray packed(stream.data(), static_cast<qsizetype>(stream.size()));
  // qUncompress wants the size first, high byte first.
  for (int shift = 0; shift < 32; shift += 8)
    packed.prepend(static_cast<char>((size >> shift) & 0xFF));
  return qUncompress(packed).toStdString();
}

// Path-like text that repeats with small changes, as the page's stream does.
std::string Text(std::size_t size, int seed) {
  std::string out;
  for (int i = 0; out.size() < size; ++i)
    out += std::to_string((i * 7919 + seed) % 40000) + ' ' + std::to_string(i % 977) + " l\n";
  out.resize(size);
  return out;
}

std::string Packed(const std::vector<std::string>& pieces) {
  PieceDeflater deflater(1);
  for (std::size_t i = 0; i < pieces.size(); ++i) deflater.Add(pieces[i], i + 1 == pieces.size());
  std::string stream;
  for (const std::string& part : deflater.Take()) stream += part;
  return stream;
}

TEST(PieceDeflater, PiecesJoinIntoOneStreamOfTheWholeInput) {
  std::vector<std::string> many;
  for (int i = 0; i < 300; ++i) many.push_back(Text(100 + i % 7, i));
  const struct {
    const char* what;
    std::vector<std::string> pieces;
  } cases[] = {
      {"nothing at all", {""}},
      {"one piece", {Text(1000, 1)}},
      {"empty pieces between", {Text(5000, 2), "", Text(3, 3), ""}},
      {"pieces larger than the window", {Text(100000, 4), Text(70000, 5), Text(40000, 6)}},
      {"many pieces shorter than the window, more than are packed at once", many},
  };
  for (const auto& c : cases) {
    std::string whole;
    for (const std::string& p : c.pieces) whole += p;
    const std::string stream = Packed(c.pieces);
    ASSERT_FALSE(stream.empty()) << c.what;
    EXPECT_EQ(Inflated(stream, whole.size()), whole) << c.what;
    EXPECT_EQ(Packed(c.pieces), stream) << c.what << ": the same bytes again";
  }
  // The window carries over: a piece that repeats the one before costs little.
  const std::string block = Text(20000, 7);
  EXPECT_LT(Packed({block, block}).size(), Packed({block}).size() * 5 / 4);
}

TEST(PieceDeflater, AnUnendedStreamOrAPieceAfterTheLastGivesNothing) {
  PieceDeflater open(1);
  open.Add(Text(100, 1));
  EXPECT_TRUE(open.Take().empty());
  PieceDeflater over(1);
  over.Add(Text(100, 1), true);
  over.Add(Text(100, 2));
  EXPECT_TRUE(over.Take().empty());
}

}  // namespace
}  // namespace vexo
