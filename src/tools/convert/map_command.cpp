/*
 * Handles --map by parsing its own command line, reading every input as a script or a dialogue
 * list, building one dialogue map from all of them, and writing it as DOT or, in a Graphviz build,
 * drawing it as SVG or PNG. RunMap settles the output format and whether this build can write it
 * before any input is read, so a wrong -o ends with the usage code and no file touched. Only when
 * every input has been read is the map built. With --scripts, its choice constants are resolved
 * from the mod's scripts. The DOT text is then either written as it is or handed to Draw.
 */
#include "map_command.h"

#include <memory>
#include <string_view>

#include "command_args.h"
#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "help_text.h"
#include "io/file_io.h"
#include "map/dialogue_map.h"
#include "map/dot_writer.h"
#include "mod/map_choices.h"
#include "scripts_option.h"
#include "text/cp1252.h"
#ifdef PW_HAVE_GRAPHVIZ
#include "map_drawing.h"
#endif

namespace pw::convert {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr std::string_view kStandardStream = "-";

void Report(std::string_view message) {
  std::string line = "plauderwerk-convert: ";
  line.append(message).append("\n");
  WriteStandardError(line);
}

int Usage(std::string_view problem) {
  Report(problem);
  WriteStandardError(pw::help::kUsage);
  return kUsage;
}

// The strict '>' means the text must be longer than the ending, so "a.d" matches but ".d" alone
// does not; the comparison ignores case, so "A.D" matches too.
bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() > tail.size() && Cp1252EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

// A script (named .d, or beginning as one, as "Öffnen" tells them apart) goes through the import
// first; anything else is read as a dialogue list.
bool ReadInput(const std::string& input, VectorLineList& list) {
  std::string bytes;
  const FileResult read = input == kStandardStream ? ReadStandardInput(bytes) : ReadWholeFile(input, bytes);
  if (!read) {
    Report(read.message);
    return false;
  }
  // A file named otherwise is still imported when its bytes look like a script, and this check
  // also covers standard input.
  const bool script = EndsWithNoCase(input, ".d") || LooksLikeDaedalusScript(bytes);
  list.assign(script ? ImportScript(bytes).lines : SplitLines(bytes));
  return true;
}

enum class Format { Dot, Svg, Png, Unknown };

// By the output's ending: none (and standard output) is SVG.
Format FormatOf(std::string_view output) {
  // Only the part after the last '/' or '\' is searched, so a dot in a folder name is not taken
  // for an ending. Examples: "dir.v2/map" gives Svg, "out/Map.PNG" gives Png, "map.txt" gives
  // Unknown. A leading dot as in ".svg" counts as no ending, and so does the empty output meant
  // for standard output.
  const size_t slash = output.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? output : output.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return Format::Svg;
  const std::string_view ending = name.substr(dot);
  if (Cp1252EqualsNoCase(ending, ".dot") || Cp1252EqualsNoCase(ending, ".gv")) return Format::Dot;
  if (Cp1252EqualsNoCase(ending, ".svg")) return Format::Svg;
  if (Cp1252EqualsNoCase(ending, ".png")) return Format::Png;
  return Format::Unknown;
}

bool Write(const std::string& output, std::string_view text) {
  const FileResult written =
      output.empty() || output == kStandardStream ? WriteStandardOutput(text) : WriteFileSafely(output, text);
  if (!written) Report(written.message);
  return static_cast<bool>(written);
}

// Whether this build writes the format; reported when not.
bool CanWrite(Format format) {
  // DOT is plain text and needs no drawing, so every build writes it.
  if (format == Format::Dot) return true;
#ifdef PW_HAVE_GRAPHVIZ
  if (format == Format::Svg) return true;
  // RunMap has already turned away Unknown, so at this point the format is PNG.
  if (graphviz::CanWrite(graphviz::Output::Png)) return true;
  Report(
      "Diese Ausgabe des Programms schreibt keine PNG-Karten (Graphviz ohne PNG-Ausgabe); mit -o KARTE.svg "
      "wird die Karte als SVG geschrieben");
  return false;
#else
  Report(std::string("Diese Ausgabe des Programms zeichnet keine ") +
         (format == Format::Png ? "PNG" : "SVG") +
         "-Karten (ohne Graphviz gebaut); mit -o KARTE.dot wird die Karte als DOT geschrieben");
  return false;
#endif
}

// The drawing; false (reported) when it cannot be made.
bool Draw(const std::string& dot, Format format, std::string& data) {
#ifdef PW_HAVE_GRAPHVIZ
  // The DOT text is laid out and rendered in one call; on failure the error text is reported and
  // nothing is written.
  graphviz::Drawing drawing;
  std::string error;
  if (!graphviz::DrawDot(dot, drawing, error,
                         format == Format::Png ? graphviz::Output::Png : graphviz::Output::Svg)) {
    Report(error);
    return false;
  }
  data = std::move(drawing.data);
  return true;
#else
  (void)dot;
  (void)format;
  (void)data;
  // Without Graphviz, CanWrite has already stopped SVG and PNG, so this branch is not reached from
  // RunMap.
  return false;
#endif
}

}  // namespace

bool IsMapCommand(const std::vector<std::string>& args) {
  return AsksFor(args, "--map");
}

int RunMap(const std::vector<std::string>& args) {
  std::vector<std::string> inputs;
  std::string output;
  std::string scriptsSetting;  // --scripts: choice texts given as constants are read there
  bool haveOutput = false;
  bool haveScripts = false;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" is standard input, and after "--" every argument is taken as an input.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == kStandardStream) {
      inputs.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--map") {
      // The flag that chose this command is skipped wherever it stands.
      continue;
    } else if (arg == "--scripts") {
      if (i + 1 >= args.size()) return Usage("--scripts ohne Angabe");
      if (haveScripts) return Usage("--scripts mehrfach angegeben");
      haveScripts = true;
      scriptsSetting = args[++i];
      if (scriptsSetting.empty()) return Usage("leerer Pfad");
    } else if (arg == "-o") {
      if (i + 1 >= args.size()) return Usage("-o ohne Angabe");
      if (haveOutput) return Usage("-o mehrfach angegeben");
      haveOutput = true;
      output = args[++i];
      if (output.empty()) return Usage("leerer Pfad");
    } else {
      return Usage("unbekannte Option " + std::string(arg));
    }
  }
  if (inputs.empty()) return Usage("keine Eingabedatei angegeben");
  // Without -o the output is empty, which FormatOf turns into SVG on standard output.
  const Format format = FormatOf(output);
  if (format == Format::Unknown) {
    return Usage("die Karte wird als .svg, .png, .dot oder .gv geschrieben, nicht als " + output);
  }
  if (!CanWrite(format)) return kUsage;

  // Every input is read before anything is written: a map without one of them would mislead.
  std::vector<VectorLineList> lists(inputs.size());
  bool allRead = true;
  // ReadInput comes before '&&', so each input is still read, and its failure reported, after an
  // earlier one has failed.
  for (size_t k = 0; k < inputs.size(); ++k) allRead = ReadInput(inputs[k], lists[k]) && allRead;
  if (!allRead) return kFailed;
  // The views point into `lists`, which is not resized after this point.
  std::vector<const LineList*> views;
  for (const VectorLineList& list : lists) views.push_back(&list);
  map::DialogueMap dialogueMap = map::BuildDialogueMap(views);
  if (haveScripts) {
    const std::unique_ptr<mod::ModScripts> scripts = LoadScriptsOption(scriptsSetting);
    if (!scripts) return kFailed;
    mod::ResolveChoiceConstants(dialogueMap, scripts->index);
  }
  const std::string dot = map::FormatDot(dialogueMap);

  // DOT needs no drawing; any other format is drawn from the same DOT text first.
  if (format == Format::Dot) return Write(output, dot) ? kOk : kFailed;
  std::string drawing;
  if (!Draw(dot, format, drawing)) return kFailed;
  return Write(output, drawing) ? kOk : kFailed;
}

}  // namespace pw::convert
