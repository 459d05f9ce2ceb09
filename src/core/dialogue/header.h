#pragma once
// The header element ("Kopf"): its lines in the dialogue list, reading them back, and its script.

#include <string>
#include <string_view>
#include <vector>

#include "compile/script_output.h"
#include "dialogue/line_list.h"
#include "dialogue/state.h"

namespace pw {

// What the header dialog holds.
struct HeaderFields {
  std::string name;              // EdKopfName
  std::string npc;               // comboNPCName
  std::string condition;         // comboCondition (simple condition)
  std::string description;       // EdDescription, without quotes
  bool important = false;        // cbImportant
  bool permanent = false;        // cbpermanent
  bool profiConditions = false;  // cbProfiConditions
  // "Weitere Felder": further instance fields, one "name = value" each, kept after the head line's
  // final " | " where the older readers never look.
  std::vector<std::string> extraFields;
};

// The further instance fields joined by "; ", as they follow the head line's final " | ".
std::string JoinExtraFields(const std::vector<std::string>& pairs);
// Splits that text at "; " outside double quotes; empty and blank pieces are dropped.
std::vector<std::string> SplitExtraFields(std::string_view text);
// The text after the final " | " of a header head line, when that separator follows the NPC field;
// empty otherwise.
std::string_view HeaderExtraText(std::string_view line);
// A pair the conversion writes: a name (letters, digits, '_'), '=' and a value, blanks around them
// as typed; no " | " or line break anywhere (they would break the head line).
bool IsWellFormedExtraField(std::string_view pair);

// The name of a further field ("description" of "description = DIALOG_ENDE"), blanks around it
// dropped; empty when the pair has no '='.
std::string_view ExtraFieldName(std::string_view pair);
// Whether a further field sets the instance field `name` (letter case ignored, as Daedalus does).
bool ExtraFieldsSet(const HeaderFields& fields, std::string_view name);
// The instance fields that a control of the header sets and a further field sets again (npc,
// condition and information are always set by the header; description, important and permanent when
// their control is): the script would set them twice, and the later one wins in the game. Each name
// once, as the further field spells it, in their order.
std::vector<std::string> FieldsSetTwice(const HeaderFields& fields);

// P + "<>Kopf: " + name + " | " + npc + optional fields + " | ".
std::string BuildHeaderHeadLine(std::string_view indent, const HeaderFields& fields);

// P + ":  :Ende von Kopf: \"" + name + "\"".
std::string BuildHeaderEndLine(std::string_view indent, std::string_view name);

// Inserts (EditMode 0) or rewrites in place (EditMode 1) the header at `index`, then adds or removes
// the condition block; leaves EditMode 0. A rewrite never overwrites a line that is not the header's
// end line: a missing end line is inserted (before the next top-level line, else at the end), and a
// condition block is removed only when it is one, end line included. On a bad index it throws
// ListIndexError before changing anything.
void WriteHeader(ProgramState& state, EditableLineList& list, std::string_view indent, int index,
                 const HeaderFields& fields);

// Sets HeaderName and HeaderNpc from the head line at `index`.
void ReadHeaderNameAndNpc(ProgramState& state, const LineList& list, int index);

// The same two fields as views into the line (or onto a sentinel), with the same cursor left.
struct HeaderNameAndNpc {
  std::string_view name;
  std::string_view npc;
};
HeaderNameAndNpc ReadHeaderNameAndNpcOf(SearchState& search, std::string_view line);

// Walks up from `index` to the nearest line that starts with "<>" and reads it as a header.
void FindEnclosingHeader(ProgramState& state, const LineList& list, int index);

// Edit path (GenerateMode 0): the fields the dialog shows for the head line at `index`.
// Sets HeaderName, HeaderNpc, HeaderCondition; leaves GenerateMode 0. An empty optional field means
// nothing; a head line that is the last line has no condition block.
HeaderFields LoadHeaderForEdit(ProgramState& state, const LineList& list, std::string_view indent, int index);

// Conversion path (GenerateMode 1): appends the header's script; resets OutputCounter; leaves
// GenerateMode 0. Throws ListIndexError, appending nothing, when `index` is the list's last line.
void LoadHeader(ProgramState& state, const LineList& list, ScriptOutput& output, std::string_view indent,
                int index);

// Appends the name of every header of the list, in list order, duplicates included.
void CollectDialogueNames(ProgramState& state, const LineList& list, std::vector<std::string>& names);

}  // namespace pw
