/*
 * Converts each list to its script, puts all those scripts into one DeclarationIndex beside the
 * mod's, and runs one ScriptNameChecker over every list that converted. ReplacedFiles picks the
 * mod files that the lists' scripts stand in for, and the checker hides their declarations from
 * lookup and from the duplicate-dialogue error. Each list's problems are sorted by list line. The
 * WithMod entry points then merge them behind the list check's own problems on the same line. A
 * list whose conversion throws still gets a file in the index, so file k is always list k, but
 * that list is not checked.
 */
#include "check/mod_check.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <map>

#include "check/list_script.h"
#include "check/script_name_checker.h"
#include "io/file_io.h"
#include "text/cp1252.h"

namespace pw {
namespace {

using mod::Declaration;
using mod::DeclarationIndex;
using mod::DeclKind;

// "A.dia" -> "A.d"; any other name keeps its last part and gets ".d".
std::string ScriptNameOf(const std::string& listPath) {
  // The extension is cut at the last dot only when that dot is not the first character: "x.y.dia"
  // gives "x.y.d", and ".dia" stays whole and becomes ".dia.d". The result is converted to
  // Windows-1252 for comparison with the mod's file paths.
  std::string name = FileNameOf(listPath);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return Utf8ToCp1252(name) + ".d";
}

// Only '/' counts as a separator, so a path with backslashes is compared whole.
std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The mod's files that the lists' scripts replace: the file of a list's name, and a file whose
// dialogues are exactly a list's.
std::vector<bool> ReplacedFiles(const DeclarationIndex& mod, const DeclarationIndex& scripts,
                                const std::vector<std::string>& listPaths) {
  // First rule: a mod file whose last path part equals the list's script name, case ignored, is
  // replaced.
  std::vector<bool> replaced(mod.files().size(), false);
  for (size_t k = 0; k < listPaths.size(); ++k) {
    // A list without a path replaces nothing by name; padded entries from CheckAgainstMod are
    // empty.
    if (listPaths[k].empty()) continue;
    const std::string own = ScriptNameOf(listPaths[k]);
    for (size_t f = 0; f < mod.files().size(); ++f) {
      if (Cp1252EqualsNoCase(LastPart(mod.files()[f].path), own)) replaced[f] = true;
    }
  }
  // The dialogues of each list (instances of C_INFO, through prototypes of the list or the mod), each
  // name once.
  std::vector<std::vector<std::string_view>> dialogues(scripts.files().size());
  // Follows the type chain through prototypes, looking in the lists' scripts before the mod. It
  // stops at the first class, and stops after 64 steps so that a prototype cycle yields false.
  const auto isDialogue = [&](const Declaration& d) {
    std::string_view type = d.type;
    for (int depth = 0; depth < 64; ++depth) {
      const Declaration* parent = scripts.find(type);
      if (parent == nullptr) parent = mod.find(type);
      if (parent == nullptr) return false;
      if (parent->kind == DeclKind::Class) return Cp1252EqualsNoCase(parent->name, "C_INFO");
      if (parent->kind != DeclKind::Prototype) return false;
      type = parent->type;
    }
    return false;
  };
  for (const Declaration& d : scripts.declarations()) {
    // scripts.find(d.name) == &d keeps only the declaration that lookup returns for the name, so a
    // name declared twice in the lists counts once.
    if (d.kind == DeclKind::Instance && d.file < dialogues.size() && scripts.find(d.name) == &d &&
        isDialogue(d)) {
      dialogues[d.file].push_back(d.name);
    }
  }
  // Second rule: for each list, count how many of its dialogue names each mod file declares as a
  // C_INFO instance outside the engine.
  for (const std::vector<std::string_view>& names : dialogues) {
    if (names.empty()) continue;
    std::map<uint32_t, size_t> found;  // file -> how many of the names it declares as dialogues
    for (const std::string_view name : names) {
      // The break counts each name for only the first mod file found declaring it.
      for (const Declaration* d = mod.find(name); d != nullptr; d = mod.next(*d)) {
        if (d->kind == DeclKind::Instance && d->file != mod::kEngineFile && mod.isInstanceOf(*d, "C_INFO")) {
          ++found[d->file];
          break;
        }
      }
    }
    for (const auto& [file, count] : found) {
      // A file is replaced only when it holds every name and has no other dialogues. For example,
      // a list with DIA_A and DIA_B replaces a file whose infoCount is 2 and that declares both; a
      // file with infoCount 3 is not replaced.
      if (count == names.size() && mod.files()[file].infoCount == names.size()) replaced[file] = true;
    }
  }
  return replaced;
}

// A stable sort keeps the checker's walk order among problems on one line.
void SortByLine(std::vector<Problem>& problems) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
}

// Both inputs must already be sorted by line. On equal lines std::merge takes from the first range
// first, so the list check's problems lead. An empty mod list returns the list problems unchanged.
std::vector<Problem> Merged(std::vector<Problem> list, std::vector<Problem> mod) {
  if (mod.empty()) return list;
  std::vector<Problem> all;
  all.reserve(list.size() + mod.size());
  std::merge(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()),
             std::make_move_iterator(mod.begin()), std::make_move_iterator(mod.end()),
             std::back_inserter(all), [](const Problem& a, const Problem& b) { return a.line < b.line; });
  return all;
}

}  // namespace

std::vector<std::vector<Problem>> CheckAgainstMod(const std::vector<const LineList*>& lists,
                                                  const std::vector<std::string>& listPaths,
                                                  const DeclarationIndex& mod) {
  // scripts[k] keeps only its line map, because its text is moved into the index, and the checker
  // maps offsets through it.
  std::vector<ListScript> scripts(lists.size());
  std::vector<bool> converted(lists.size(), false);
  DeclarationIndex index;
  for (size_t k = 0; k < lists.size(); ++k) {
    std::string text;
    try {
      scripts[k] = ScriptOfList(*lists[k]);
      text = std::move(scripts[k].text);
      converted[k] = true;
    } catch (const std::exception&) {
      // A list the conversion cannot read to its end: the list check says why.
    }
    // The path is converted to Windows-1252; a list without a path gets an empty name, and a
    // failed conversion gets empty text.
    index.addFile(k < listPaths.size() ? Utf8ToCp1252(listPaths[k]) : std::string(), {}, std::move(text));
  }
  // The index must be finished before ReplacedFiles and the checker look names up in it.
  index.finish();
  // Paths are padded with empty names so that ReplacedFiles has one entry per list.
  std::vector<std::string> paths = listPaths;
  paths.resize(lists.size());
  // One checker serves every list, so its suggestion cache and its cap on suggestion searches span
  // all of them.
  ScriptNameChecker checker(mod, index, scripts, ReplacedFiles(mod, index, paths));
  std::vector<std::vector<Problem>> problems(lists.size());
  for (size_t k = 0; k < lists.size(); ++k) {
    // A list that did not convert gets no problems here.
    if (!converted[k]) continue;
    checker.check(static_cast<uint32_t>(k), problems[k]);
    SortByLine(problems[k]);
  }
  return problems;
}

std::vector<Problem> CheckAgainstMod(const LineList& list, const DeclarationIndex& mod,
                                     const std::string& listPath) {
  return std::move(CheckAgainstMod({&list}, {listPath}, mod).front());
}

std::vector<Problem> CheckDialogueListWithMod(const LineList& list, const NpcLists* npcLists,
                                              const DeclarationIndex* mod, const std::string& listPath) {
  // With the mod a dialogue of another file is looked up there (and an unknown one is an error).
  if (mod == nullptr) return CheckDialogueList(list, npcLists);
  return Merged(CheckDialogueList(list, npcLists, OtherDialogues::Resolved),
                CheckAgainstMod(list, *mod, listPath));
}

std::vector<std::vector<Problem>> CheckDialogueListsWithMod(const std::vector<const LineList*>& lists,
                                                            const std::vector<std::string>& listPaths,
                                                            const NpcLists* npcLists,
                                                            const DeclarationIndex* mod) {
  // Without the mod's index this is the list check alone, with the default handling of other
  // dialogues.
  if (mod == nullptr) return CheckDialogueLists(lists, npcLists);
  std::vector<std::vector<Problem>> problems = CheckDialogueLists(lists, npcLists, OtherDialogues::Resolved);
  std::vector<std::vector<Problem>> modProblems = CheckAgainstMod(lists, listPaths, *mod);
  for (size_t k = 0; k < lists.size(); ++k)
    problems[k] = Merged(std::move(problems[k]), std::move(modProblems[k]));
  return problems;
}

}  // namespace pw
