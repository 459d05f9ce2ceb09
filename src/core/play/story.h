#pragma once
// The list as the game would read it: converted as "Umwandeln" converts it, then its dialogues
// (C_INFO instances), functions and declarations found in the script, each token knowing the list
// line it comes from. Names are numbered once, letter case ignored, so that the Probelauf compares
// numbers instead of texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "daedalus/tokens.h"
#include "dialogue/line_list.h"

namespace pw::play {

constexpr uint32_t kNoToken = UINT32_MAX;

// Tokens [first, last) of the script's code.
struct Range {
  uint32_t first = 0;
  uint32_t last = 0;
  bool empty() const { return first >= last; }
};

struct Parameter {
  int32_t name = -1;
  bool isInt = false;  // an int; anything else is passed on by name
};

struct Function {
  int32_t name = -1;
  bool returnsInt = false;
  std::vector<Parameter> parameters;
  Range body;  // between its braces
};

// A C_INFO instance. Fields that are not given have an empty range, or -1 for a function.
struct Dialogue {
  int32_t name = -1;
  std::string npc;  // as written
  Range nr, important, permanent, description;
  int32_t condition = -1;
  int32_t information = -1;
  uint32_t offset = 0;  // the instance's place in the script
  uint32_t nameToken = kNoToken;
  uint32_t conditionToken = kNoToken;
};

struct Declaration {
  bool isConst = false;
  bool isInt = false;
  bool isString = false;
  Range value;  // a constant's value
};

class Story {
 public:
  std::string script;                   // Windows-1252
  std::vector<daedalus::Token> tokens;  // the code, comments left out
  std::vector<uint32_t> partner;        // a bracket's matching bracket; kNoToken for other tokens
  std::vector<int32_t> nameOf;          // an identifier's name number; -1 for other tokens
  std::vector<std::string> names;       // per name number: the name in capitals
  std::vector<int32_t> functionOf;      // per name number: -1 or the function of that name
  std::vector<int32_t> dialogueOf;      // per name number: -1 or the dialogue
  std::vector<int32_t> declarationOf;   // per name number: -1 or the constant or variable
  std::vector<Function> functions;
  std::vector<Dialogue> dialogues;  // in script order
  std::vector<Declaration> declarations;
  std::vector<std::string> npcs;  // the dialogues' NPCs, as first written, in order of appearance
  std::string problem;            // why the list could not be read to its end (UTF-8); empty when it could

  std::string_view text(uint32_t token) const { return daedalus::TokenText(script, tokens[token]); }
  bool isPunct(uint32_t token, char c) const;
  bool isWord(uint32_t token, std::string_view word) const;
  // The number of a name, -1 when no identifier of the script is called so.
  int32_t nameId(std::string_view name) const;
  // The 0-based list line that made the script's byte at `offset`; -1 when none.
  int listLineAt(uint32_t offset) const;
  int listLineOf(uint32_t token) const {
    return token < tokens.size() ? listLineAt(tokens[token].begin) : -1;
  }
  // The tokens as written, any blank space between two of them one blank.
  std::string written(Range range) const;
  // The dialogues of an NPC (letter case ignored), in script order.
  std::vector<int> dialoguesOf(std::string_view npc) const;

 private:
  friend class StoryReader;
  std::unordered_map<std::string, int32_t> nameIndex_;
  std::vector<uint32_t> lineStarts_;  // byte offset of each script line
  std::vector<int> listLines_;        // its list line
};

Story ReadStory(const LineList& list);
// A Daedalus script, read through the import as the editor would import it.
Story ReadStoryOfScript(std::string_view script);

}  // namespace pw::play
