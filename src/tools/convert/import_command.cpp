#include "import_command.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "io/file_io.h"
#include "text/messages.h"

namespace pw::convert {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kImportUsage =
    "Aufruf:\n"
    "  plauderwerk-convert --import SKRIPT.d                Dialogliste auf die Standardausgabe\n"
    "  plauderwerk-convert --import SKRIPT.d -o LISTE.dia   Dialogliste in eine Datei\n";

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

void Report(std::string_view message) {
  std::string line(message);
  line += '\n';
  WriteAll(STDERR_FILENO, line);
}

int Usage(std::string_view problem) {
  Report("plauderwerk-convert: " + std::string(problem));
  WriteAll(STDERR_FILENO, kImportUsage);
  return kUsage;
}

}  // namespace

bool IsImportCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") return false;
    if (arg == "--import") return true;
  }
  return false;
}

int RunImport(int argc, char** argv) {
  std::string input, output;
  bool haveInput = false, haveOutput = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--import" || arg == "-o") {
      if (i + 1 >= argc) return Usage(std::string(arg) + " ohne Angabe");
      bool& seen = arg == "-o" ? haveOutput : haveInput;
      if (seen) return Usage(std::string(arg) + " mehrfach angegeben");
      seen = true;
      (arg == "-o" ? output : input) = argv[++i];
    } else {
      return Usage("unerwartete Angabe " + std::string(arg));
    }
  }
  if (input.empty() || (haveOutput && output.empty())) return Usage("leerer Pfad");

  std::string bytes;
  const FileResult read = ReadWholeFile(input, bytes);
  if (!read) {
    Report("plauderwerk-convert: " + read.message);
    return kFailed;
  }
  const ImportResult imported = ImportScript(bytes);
  for (const ImportWarning& w : imported.warnings) Report(FormatImportWarning(input, w));

  const std::string dia = FormatDiaText(VectorLineList(imported.lines));
  if (!haveOutput) {
    const int err = WriteAll(STDOUT_FILENO, dia);
    if (err != 0) {
      Report("plauderwerk-convert: " + FormatCreateError("Standardausgabe", SystemReason(err)));
      return kFailed;
    }
    return kOk;
  }
  const FileResult written = WriteFileSafely(output, dia);
  if (!written) {
    Report("plauderwerk-convert: " + written.message);
    return kFailed;
  }
  return kOk;
}

}  // namespace pw::convert
