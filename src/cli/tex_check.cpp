// SPDX-License-Identifier: MIT
#include "cli/tex_check.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <utility>

#include "export/export_context.h"
#include "export/tex_markup.h"
#include "export/text_encoding.h"
#include "export/write_export.h"
#include "model/store.h"

namespace vexo {

namespace {

// The package line of each TeX export, as the README gives it.
const char* PackagesOf(int exportType) {
  switch (exportType) {
    case kExportPictex:
      return "\\usepackage{pictex,vexo}";
    case kExportEepic:
      return "\\usepackage{epic,eepic,vexo}";
    case kExportEepicemu:
      return "\\usepackage{epic,eepicemu,vexo}";
    case kExportCurves:
      return "\\usepackage{curves,vexo}";
    case kExportTikz:
      return "\\usepackage{tikz}";
    default:
      return nullptr;
  }
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The -kanji option for an export written in a Japanese set other than UTF-8.
QString KanjiOption(const std::string& codeset) {
  const std::string c = Upper(codeset);
  if (c == "EUC-JP" || c == "EUCJP") return "-kanji=euc";
  if (c == "SHIFT_JIS" || c == "SJIS" || c == "CP932" || c == "WINDOWS-31J") return "-kanji=sjis";
  return {};
}

constexpr const char* kFigure = "figure.tex";

// The first error of a run with -file-line-error: "FILE:LINE: message", or
// a line starting with "!" for errors without a place.
std::string FirstError(const QString& log, const std::string& out) {
  static const QRegularExpression placed(QStringLiteral("^(.+):(\\d+): (.*)$"),
                                         QRegularExpression::MultilineOption);
  static const QRegularExpression bare(QStringLiteral("^! (.*)$"),
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch p = placed.match(log);
  const QRegularExpressionMatch b = bare.match(log);
  if (p.hasMatch() && (!b.hasMatch() || p.capturedStart() < b.capturedStart())) {
    QString file = p.captured(1);
    if (file.startsWith("./")) file = file.mid(2);
    const std::string message = p.captured(3).toStdString();
    if (file == kFigure) return out + ":" + p.captured(2).toStdString() + ": " + message;
    return message + " (" + file.toStdString() + ", line " + p.captured(2).toStdString() + ")";
  }
  if (b.hasMatch()) return b.captured(1).toStdString();
  return "the run ended without output";
}

// vexo.sty beside the program (the build tree) or in its installed tree.
QString FindPackage(const std::string& appDir) {
  const QString dir = QString::fromStdString(appDir);
  for (const QString& candidate :
       {dir + "vexo.sty", dir + "../share/texmf/tex/latex/vexo/vexo.sty"}) {
    if (QFile::exists(candidate)) return candidate;
  }
  return {};
}

// A failed check with its exit code.
TexCheck Failed(int exitCode, std::string message) {
  TexCheck r;
  r.exitCode = exitCode;
  r.isError = true;
  r.message = std::move(message);
  return r;
}

// Copies the export (as figure.tex) and the support package into the
// scratch directory and writes the document that inputs the figure; false
// with r set to the failure.
bool WriteScratchDocument(const QTemporaryDir& scratch, const std::string& out,
                          const char* packages, const std::string& engineName, bool driver,
                          bool japanese, const QString& package, TexCheck& r) {
  // Each copy says what could not be copied, and why.
  auto copied = [&](const QString& from, const QString& to, const std::string& what) {
    QFile file(from);
    if (file.copy(to)) return true;
    r = Failed(1, "vexo: " + out + ": cannot check: " + what +
                      " could not be copied for the check (" + file.errorString().toStdString() +
                      ")");
    return false;
  };
  if (!copied(QString::fromStdString(out), scratch.filePath(kFigure), "the export")) return false;
  if (!package.isEmpty() && !copied(package, scratch.filePath("vexo.sty"), package.toStdString()))
    return false;
  QFile doc(scratch.filePath("check.tex"));
  const char* documentClass = engineName == "uplatex"  ? "ujarticle"
                              : engineName == "platex" ? "jarticle"
                                                       : "article";
  QByteArray text =
      QByteArray("\\documentclass") + (driver ? "[dvipdfmx]" : "") + "{" + documentClass + "}\n";
  if (engineName == "lualatex" && japanese) text += "\\usepackage{luatexja}\n";
  text += QByteArray(packages) + "\n\\begin{document}\n\\input{figure}\n\\end{document}\n";
  if (!doc.open(QIODevice::WriteOnly) || doc.write(text) != text.size() || !doc.flush()) {
    r = Failed(1, "vexo: " + out + ": cannot check: the scratch document could not be written");
    return false;
  }
  return true;
}

// After a clean run: a character the fonts lack, then dvipdfmx where the
// engine wrote DVI for it.
TexCheck AfterCleanRun(const QTemporaryDir& scratch, const std::string& out,
                       const std::string& engineName, bool driver, int seconds) {
  // A font without a character of the text leaves a gap, with a warning
  // only in the log file.
  QFile logFile(scratch.filePath("check.log"));
  static const QRegularExpression missing(QStringLiteral("Missing character: There is no (.*)$"),
                                          QRegularExpression::MultilineOption);
  const QRegularExpressionMatch gap = logFile.open(QIODevice::ReadOnly)
                                          ? missing.match(QString::fromUtf8(logFile.readAll()))
                                          : QRegularExpressionMatch();
  if (gap.hasMatch()) {
    return Failed(1, "vexo: " + out + " compiles with " + engineName +
                         ", but the figure would lack text: no " +
                         gap.captured(1).trimmed().toStdString());
  }
  TexCheck r;
  if (!driver) {
    r.message = out + " compiles with " + engineName;
    return r;
  }
  const QString dvipdfmx = QStandardPaths::findExecutable("dvipdfmx");
  if (dvipdfmx.isEmpty()) {
    return Failed(kExitNoTex, "vexo: " + out + ": compiles with " + engineName +
                                  ", but not checked further: dvipdfmx is not on PATH");
  }
  QProcess pdf;
  pdf.setWorkingDirectory(scratch.path());
  pdf.setProcessChannelMode(QProcess::MergedChannels);
  pdf.setStandardInputFile(QProcess::nullDevice());
  pdf.start(dvipdfmx, {"-q", "check.dvi"});
  const bool ended = pdf.waitForStarted(seconds * 1000) && pdf.waitForFinished(seconds * 1000);
  if (!ended) pdf.kill();
  if (ended && pdf.exitStatus() == QProcess::NormalExit && pdf.exitCode() == 0) {
    r.message = out + " compiles with " + engineName + " and dvipdfmx";
    return r;
  }
  const QString said = QString::fromLocal8Bit(pdf.readAll()).trimmed().section('\n', 0, 0);
  return Failed(1, "vexo: " + out + " compiles with " + engineName + ", but dvipdfmx fails" +
                       (said.isEmpty() ? std::string() : ": " + said.toStdString()));
}

}  // namespace

bool HoldsWideText(const Store& store) {
  for (int o = 0; o < store.ObjCount; ++o) {
    if (store.KindOf(o) != kString) continue;
    for (int n = 1; n <= store.Head(o, LastNode); ++n) {
      if (IsWideAt(store, o, n) && IsJapaneseChar(CodePointAt(store, o, n))) return true;
    }
  }
  return false;
}

TexCheck CheckTexExport(const std::string& out, int exportType, bool japanese,
                        const std::string& codeset, const std::string& appDir, int seconds,
                        const std::string& engineChosen) {
  TexCheck r;
  const char* packages = PackagesOf(exportType);
  if (!packages) {
    const char* what = exportType == kExportGra   ? "a GRA file"
                       : exportType == kExportSvg ? "an SVG picture"
                       : exportType == kExportPdf ? "a PDF file"
                                                  : "an X bitmap";
    r.message = out + ": " + what + " has nothing to compile";
    return r;
  }
  const std::string engineName = !engineChosen.empty() ? engineChosen
                                 : japanese            ? "uplatex"
                                                       : "latex";
  const QString engine = QString::fromStdString(engineName);
  const bool pTeX = engineName == "uplatex" || engineName == "platex";
  // latex on its own is checked as before, without a driver.
  const bool driver = pTeX && !engineChosen.empty();
  const QString program = QStandardPaths::findExecutable(engine);
  if (program.isEmpty()) {
    return Failed(kExitNoTex, "vexo: " + out + ": written, but not checked: " + engineName +
                                  " is not on PATH (install TeX Live" +
                                  (japanese ? " with its Japanese support)" : ")"));
  }

  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    return Failed(1, "vexo: " + out + ": cannot check: no temporary directory (" +
                         scratch.errorString().toStdString() + ")");
  }
  const QString package = FindPackage(appDir);
  if (!WriteScratchDocument(scratch, out, packages, engineName, driver, japanese, package, r))
    return r;

  QProcess tex;
  tex.setWorkingDirectory(scratch.path());
  tex.setProcessChannelMode(QProcess::MergedChannels);
  tex.setStandardInputFile(QProcess::nullDevice());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("max_print_line", "10000");  // one error, one line
  tex.setProcessEnvironment(env);
  QStringList args = {"-interaction=nonstopmode", "-halt-on-error", "-file-line-error",
                      "-no-shell-escape"};
  const QString kanji = KanjiOption(TexCodeset(codeset));
  if (pTeX && !kanji.isEmpty()) args << kanji;
  args << "check.tex";
  tex.start(program, args);
  if (!tex.waitForStarted(seconds * 1000)) {
    return Failed(kExitNoTex, "vexo: " + out + ": written, but not checked: " + engineName +
                                  " does not start (" + tex.errorString().toStdString() + ")");
  }
  if (!tex.waitForFinished(seconds * 1000)) {
    tex.kill();
    tex.waitForFinished(5000);
    return Failed(1, "vexo: " + out + ": " + engineName + " did not finish within " +
                         std::to_string(seconds) + " seconds");
  }
  const QString log = QString::fromLocal8Bit(tex.readAll());
  if (tex.exitStatus() == QProcess::NormalExit && tex.exitCode() == 0)
    return AfterCleanRun(scratch, out, engineName, driver, seconds);
  r = Failed(1,
             "vexo: " + out + " does not compile with " + engineName + ": " + FirstError(log, out));
  if (package.isEmpty() && log.contains("`vexo.sty' not found")) {
    r.message += " (copy data/tex/vexo.sty beside the document or onto TEXINPUTS)";
  }
  return r;
}

}  // namespace vexo
