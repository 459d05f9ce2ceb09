#pragma once
// The game's NPCs as three parallel list files beside the program: instance names, voice numbers and
// the path of each NPC's script. This program only reads them, anew at every lookup, so that a list
// changed meanwhile counts at once. Plus the remembered voices of speakers the lists do not know.
//
// Every appDir ends with '/'. Names, voices and lines are Windows-1252 bytes as stored.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/search.h"

namespace pw {

inline constexpr char kNpcInstanceList[] = "Npc_Instancen.GothicList";
inline constexpr char kNpcVoiceList[] = "Npc_voices.GothicList";
inline constexpr char kNpcPathList[] = "Npc_Pfade.GothicList";

// A list file that cannot be read; what() is "Datei %s kann nicht geöffnet werden. %s" (UTF-8).
class NpcListOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The voice for a speaker: from the first remembered line that contains `name` (any case) — the text
// after "name = ", or empty when that line has no such text, without asking the lists — else from
// the voice list at the line where the instance list first holds `name` (whole line, any case), when
// both lists exist; else empty.
// Throws ListIndexError (the 0-based line) when the voice list is shorter, NpcListOpenError when a
// list exists but cannot be read.
std::string LookupVoice(SearchState& search, const std::string& appDir,
                        const std::vector<std::string>& remembered, std::string_view name);

// Remembers `voice` for a speaker the instance list does not hold: replaces the first remembered line
// that contains `name` (any case) by "name = voice", or appends that line.
// Throws NpcListOpenError when the instance list exists but cannot be read.
void RememberVoice(SearchState& search, const std::string& appDir, std::vector<std::string>& remembered,
                   std::string_view name, std::string_view voice);

// The lines of the instance list for the header dialog's NPC box; nullopt when the list is missing
// (the caller then disables the "npc?" buttons). Throws NpcListOpenError when it cannot be read.
std::optional<std::vector<std::string>> LoadNpcNames(const std::string& appDir);

// The recorded path of a listed NPC, empty when the name is not listed. Reads the path list first,
// then the instance list, without testing that they exist: throws NpcListOpenError naming the first
// that cannot be opened, ListIndexError when the path list is shorter.
std::string NpcScriptPath(SearchState& search, const std::string& appDir, std::string_view name);

// Whether [Gothic] Pfad says there is no usable game folder ("Kein Gothic vorhanden" or
// "Buggy Pfad", any case): the "npc?" buttons are then disabled.
bool GamePathDisablesNpcButtons(const std::string& appDir);

// Where the lists belong, told after each start-up warning: the folder as the user's system writes
// it, and the folder of the example lists that came with the program. UTF-8; each empty when unknown.
struct ListPlaces {
  std::string folder;
  std::string examples;
};

// The start-up warnings for a missing instance list and a missing voice list, in that order, each
// with its lines joined by CR LF, UTF-8 for display; after an empty line, what `places` tells. Empty
// when both lists exist.
std::vector<std::string> MissingListWarnings(const std::string& appDir, const ListPlaces& places = {});

}  // namespace pw
