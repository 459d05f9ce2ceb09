/*
 * Handles the converter's import mode. RunImport accepts only --import and -o, each once with a
 * value, and stops at anything else with a usage message and code 2. It then reads the script,
 * turns it into dialogue lines and reports each import warning on standard error. The lines are
 * written as .dia text to standard output, or to the -o file when one is given. Failures to read
 * or write give code 1.
 */
#include "import_command.h"

#include <string>
#include <string_view>

#include "command_args.h"
#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "help_text.h"
#include "io/file_io.h"
#include "text/messages.h"

namespace pw::convert {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

void Report(std::string_view message) {
  std::string line(message);
  line += '\n';
  WriteStandardError(line);
}

int Usage(std::string_view problem) {
  Report("plauderwerk-convert: " + std::string(problem));
  WriteStandardError(pw::help::kUsage);
  return kUsage;
}

}  // namespace

bool IsImportCommand(const std::vector<std::string>& args) {
  return AsksFor(args, "--import");
}

int RunImport(const std::vector<std::string>& args) {
  std::string input, output;
  bool haveInput = false, haveOutput = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--import" || arg == "-o") {
      // An option given as the last word has no value.
      if (i + 1 >= args.size()) return Usage(std::string(arg) + " ohne Angabe");
      // The same flag guards both a repeated option and its value slot.
      bool& seen = arg == "-o" ? haveOutput : haveInput;
      if (seen) return Usage(std::string(arg) + " mehrfach angegeben");
      seen = true;
      (arg == "-o" ? output : input) = args[++i];
    } else {
      return Usage("unerwartete Angabe " + std::string(arg));
    }
  }
  // Without --import, input also stays empty, so this check catches that case too.
  if (input.empty() || (haveOutput && output.empty())) return Usage("leerer Pfad");

  std::string bytes;
  const FileResult read = ReadWholeFile(input, bytes);
  if (!read) {
    Report("plauderwerk-convert: " + read.message);
    return kFailed;
  }
  const ImportResult imported = ImportScript(bytes);
  // Warnings are only reported; they never change the exit code.
  for (const ImportWarning& w : imported.warnings) Report(FormatImportWarning(input, w));

  const std::string dia = FormatDiaText(VectorLineList(imported.lines));
  // Without -o, the list goes to standard output.
  if (!haveOutput) {
    const FileResult shown = WriteStandardOutput(dia);
    if (!shown) {
      Report("plauderwerk-convert: " + shown.message);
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
