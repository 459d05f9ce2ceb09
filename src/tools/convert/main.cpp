// plauderwerk-convert: turns .dia dialogue lists into Daedalus .d scripts without a window, through
// the same conversion as the editor's "Umwandeln".

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "dialogue/state.h"
#include "io/file_io.h"
#include "text/messages.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kVersion = "plauderwerk-convert 1.3\n";
constexpr std::string_view kUsageText =
    "Aufruf:\n"
    "  plauderwerk-convert EINGABE.dia                  Skript auf die Standardausgabe\n"
    "  plauderwerk-convert EINGABE.dia -o AUSGABE.d     Skript in eine Datei\n"
    "  plauderwerk-convert -d ORDNER A.dia B.dia ...    jede Eingabe nach ORDNER/<Name>.d\n"
    "  plauderwerk-convert --help | --version\n"
    "\n"
    "Wandelt Plauderwerk-Dialoglisten (.dia) in Daedalus-Skripte (.d) um, Byte f\xc3\xbc"
    "r Byte wie \"Umwandeln\"\n"
    "im Editor (Windows-1252, jede Zeile mit CR LF). R\xc3\xbc"
    "ckgabe: 0 Erfolg, 1 Lese- oder Schreibfehler,\n"
    "2 falscher Aufruf.\n";

struct Options {
  std::vector<std::string> inputs;
  std::string output;     // -o
  std::string outputDir;  // -d
  bool help = false;
  bool version = false;
};

// Writes everything to a descriptor, retrying short writes; 0 or the errno.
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
  std::string line = "plauderwerk-convert: ";
  line.append(message).append("\n");
  WriteAll(STDERR_FILENO, line);
}

int UsageError(std::string_view problem) {
  Report(problem);
  WriteAll(STDERR_FILENO, kUsageText);
  return kUsage;
}

// Parses the command line; returns kOk or the usage exit code (the error already reported).
int ParseArguments(int argc, char** argv, Options& options) {
  bool optionsEnded = false;
  bool haveOutput = false;
  bool haveDir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options.inputs.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "-o" || arg == "-d") {
      if (i + 1 >= argc) return UsageError(std::string(arg) + " ohne Angabe");
      const bool isOutput = arg == "-o";
      bool& seen = isOutput ? haveOutput : haveDir;
      if (seen) return UsageError(std::string(arg) + " mehrfach angegeben");
      seen = true;
      (isOutput ? options.output : options.outputDir) = argv[++i];
    } else {
      return UsageError("unbekannte Option " + std::string(arg));
    }
  }
  if (options.help || options.version) return kOk;
  if (options.inputs.empty()) return UsageError("keine Eingabedatei angegeben");
  if (haveOutput && haveDir)
    return UsageError(
        "-o und -d schlie\xc3\x9f"
        "en sich aus");
  if (haveOutput && options.inputs.size() != 1) return UsageError("-o nimmt genau eine Eingabedatei");
  if (!haveOutput && !haveDir && options.inputs.size() != 1) {
    return UsageError("mehrere Eingabedateien nur mit -d ORDNER");
  }
  if ((haveOutput && options.output.empty()) || (haveDir && options.outputDir.empty())) {
    return UsageError("leerer Pfad");
  }
  return kOk;
}

// OUTDIR/<base name without .dia>.d
std::string OutputPathFor(const std::string& dir, const std::string& input) {
  const size_t slash = input.find_last_of('/');
  std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
  constexpr std::string_view kDia = ".dia";
  if (name.size() > kDia.size()) {
    std::string_view tail = std::string_view(name).substr(name.size() - kDia.size());
    bool isDia = true;
    for (size_t k = 0; k < kDia.size(); ++k) {
      const char c = tail[k];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kDia[k]) isDia = false;
    }
    if (isDia) name.resize(name.size() - kDia.size());
  }
  std::string path = dir;
  if (path.back() != '/') path += '/';
  return path + name + ".d";
}

// Reads and converts one input; false (reported) when it cannot be read or converted.
bool Convert(const std::string& input, std::string& script) {
  std::string bytes;
  const pw::FileResult read = pw::ReadWholeFile(input, bytes);
  if (!read) {
    Report(read.message);
    return false;
  }
  try {
    script = pw::ConvertDiaText(std::move(bytes));
  } catch (const std::exception& e) {
    // A list that breaks the grammar can make the run read past its end (the editor's error box).
    Report(input + ": " + e.what());
    return false;
  }
  return true;
}

// Converts one input straight to standard output, written in blocks of 256 kB as the script grows, so
// that it is never held whole; the lines are views into the file's bytes. 0 (ok), or kFailed with the
// error reported.
int ConvertToStdout(const std::string& input) {
  std::string bytes;
  const pw::FileResult read = pw::ReadWholeFile(input, bytes);
  if (!read) {
    Report(read.message);
    return kFailed;
  }
  struct WriteFailed {
    int err;
  };
  constexpr size_t kBlockSize = 256 << 10;
  pw::ScriptOutput output;
  output.streamTo(
      [](std::string_view block) {
        if (const int err = WriteAll(STDOUT_FILENO, block); err != 0) throw WriteFailed{err};
      },
      kBlockSize);
  try {
    const pw::BufferLineList list(std::move(bytes));
    pw::ProgramState state;
    pw::ConvertDialogueList(state, list, output);
    output.flush();
  } catch (const WriteFailed& failed) {
    Report(pw::FormatCreateError("Standardausgabe", pw::SystemReason(failed.err)));
    return kFailed;
  } catch (const std::exception& e) {
    // Only a list that breaks the grammar at its first line reads past its start, before any output.
    Report(input + ": " + e.what());
    return kFailed;
  }
  return kOk;
}

bool WriteOutput(const std::string& path, std::string_view script) {
  const pw::FileResult written = pw::WriteFileSafely(path, script);
  if (!written) Report(written.message);
  return static_cast<bool>(written);
}

int Run(const Options& options) {
  if (options.outputDir.empty()) {
    if (options.output.empty()) return ConvertToStdout(options.inputs.front());
    std::string script;
    if (!Convert(options.inputs.front(), script)) return kFailed;
    return WriteOutput(options.output, script) ? kOk : kFailed;
  }
  // Every input gets its own try: one broken file does not stop the others.
  int result = kOk;
  for (const std::string& input : options.inputs) {
    std::string script;
    if (!Convert(input, script) || !WriteOutput(OutputPathFor(options.outputDir, input), script)) {
      result = kFailed;
    }
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // With a file-size limit the write then fails with EFBIG and is reported instead of killing us.
  std::signal(SIGXFSZ, SIG_IGN);

  Options options;
  const int parsed = ParseArguments(argc, argv, options);
  if (parsed != kOk) return parsed;
  if (options.help) return WriteAll(STDOUT_FILENO, kUsageText) == 0 ? kOk : kFailed;
  if (options.version) return WriteAll(STDOUT_FILENO, kVersion) == 0 ? kOk : kFailed;
  return Run(options);
}
