// The list check's line readers against the general routines they stand in for (ClassifyLine,
// LoadHeaderForEdit, ParseMessageHead), on lines as the list writes them and on hand-edited ones;
// and its name table, which compares names as Daedalus does.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/daedalus_name.h"
#include "check/folded_name_map.h"
#include "check/list_line_reader.h"
#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "dialogue/message.h"
#include "dialogue/state.h"

namespace pw {
namespace {

// Lines of every shape: written by the program, hand-edited, broken, and with the sentinel texts.
const std::vector<std::string> kLines = {
    "",
    "<>",
    "    <>",
    "<>Kopf: DIA_Wirt_Hallo | Wirt | ",
    "<>Kopf: DIA_Wirt_Hallo | Wirt | DIA_Wirt_Start | important | permanent | \"Hallo!\" | ",
    "<>Kopf: DIA_A | Wirt | \"Ein | Strich\" | ",
    "<>Kopf: DIA_A | Wirt |  | important | ",
    "<>Kopf: DIA_A | Wirt | nichts gefunden | important | ",
    "<>Kopf: DIA_A | Wirt | \" | ",
    "<>Kopf: DIA_A | Wirt | x | description = DIALOG_ENDE; nr = 1",
    "<>Kopf: DIA_A | Wirt | important |   ",
    "<>Kopf: DIA_A | Wirt",
    "<>Kopf:DIA_A | Wirt | ",
    "<>KOPF: DIA_A | Wirt | ",
    "<>Kopf: | | | | ",
    "<>Kopf:  |  | ",
    "  <>Kopf: DIA_A | Wirt | permanent | ",
    "x<>Kopf: DIA_A | Wirt | kopf: B | C | ",
    "<>Kopf: DIA_\xe4rger | W\xfcrt | | ",
    "    <>Message: Der Held, 15 | Zu Wirt : ",
    "    <>Message: Wirt, 5 | Zum Helden : DIA_Wirt_Hallo_05_00",
    "    <>Message: Wirt, 5 | Zum Helden : \t ",
    "    <>Message: Wirt, 5 | Zu : Wirt : NAME",
    "    <>Message: Wirt,5 | Zum Helden : ",
    "    <>Message: Wirt, 5 |Zum Helden : ",
    "    <>Message: Wirt 5 | Zum Helden : ",
    "    <>Message: Wirt, 5 | Zum Helden",
    "    <>MESSAGE: Wirt, 5 | Zum Helden : ",
    "    <>Message:Wirt, 5 | Zum Helden : ",
    "        <>Message: Ein sehr langer Sprechername, 123456789 | Zu einem sehr langen Namen : x",
    "    :  :Message: \"Hallo, Fremder!\"",
    "    :  :Message: \"",
    "    :  :Code: B_GiveInvItems (self, hero, ItMi_Gold, 10);",
    ":  :Ende von Kopf: \"DIA_Wirt_Hallo\"",
    "    :  :Ende von Condition:",
    "    <>Condition:",
    "    <>condition:",
    "    <>Eigener Code: ",
    "    <>Gespr\xe4" "ch beenden:",
    "    <>Message:x",
    "    <>Messages: x",
    ":  :Ende von Kopf",
    ":  :Ende von Kopf:",
    "    :  :Code:",
    "<>Code: x",
    "<>Kopf",
    "    <>Gespr\xe4" "ch beenden",
    "<>Unbekannt: x",
    "<>Message",
    "\t<>Kopf: DIA_A | Wirt | ",
    "   :  :Message: \"drei\"",
    "nichts gefunden<>Kopf: A | B | ",
    // A name or NPC that reads as a search's failure: no further fields then.
    "<>Kopf: Error, leere String(s) | Wirt | Zu SLD_905_Ulf : ",
    "<>Kopf: nichts gefunden | Wirt | important | x = 1",
    "<>Kopf: DIA_A | nichts gefunden | x = 1",
    "kein Teil der Liste",
    "a:b<>c",
    "    ",
    ":  :",
    "<><>Kopf: A | B | ",
    "       <>x",
    "                <>Message: Der Held, 15 | Zu Wirt : ",
};

// Kind words match exactly. Case matters, a trailing blank breaks the match, and "Gespräch
// beenden" needs its \xe4 byte. The empty string is Other.
TEST(ListLineReader, KindWordsAreTheListsOwnWordsExactly) {
  const std::pair<std::string_view, KindWord> cases[] = {
      {"Message", KindWord::Message},         {"Kopf", KindWord::Header},
      {"Code", KindWord::Code},               {"Condition", KindWord::Condition},
      {"Eigener Code", KindWord::OwnCode},    {"Ende von Kopf", KindWord::HeaderEnd},
      {"Ende von Condition", KindWord::ConditionEnd},
      {"Gespr\xe4" "ch beenden", KindWord::EndOfConversation},
      {"message", KindWord::Other},           {"Kopf ", KindWord::Other},
      {"Eigener", KindWord::Other},           {"Gesprach beenden", KindWord::Other},
      {"", KindWord::Other},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(KindWordOf(text), word) << text;
}

// A fresh SearchState per line keeps one line's classification from affecting the next.
TEST(ListLineReader, ShapeIsClassifyLines) {
  for (const std::string& line : kLines) {
    SearchState search;
    const LineInfo expected = ClassifyLine(search, line);
    const LineShape shape = ShapeOfLine(line);
    EXPECT_EQ(shape.kind, expected.kind) << line;
    EXPECT_EQ(shape.indent, expected.indent) << line;
    EXPECT_EQ(shape.kindWord, expected.kindWord) << line;
    // shape.word must be the text of the kind word that ClassifyLine found.
    EXPECT_EQ(shape.word, KindWordOf(expected.kindWord)) << line;
  }
}

// Only lines the reader accepts as header lines are compared. The count checked at the end makes
// sure enough lines are accepted that the comparison is not empty.
TEST(ListLineReader, HeaderLineIsLoadHeaderForEdit) {
  int read = 0;
  for (const std::string& line : kLines) {
    const LineShape shape = ShapeOfLine(line);
    HeaderLine header;
    if (shape.kind != LineKind::Head || !ReadHeaderLine(line, shape.indent.size(), header)) continue;
    ++read;
    ProgramState state;
    // A condition head line follows the header. That is why profiConditions is expected to be set,
    // and IsConditionHeadLine must recognise that line.
    const VectorLineList list({line, "    <>Condition:"});
    const HeaderFields fields = LoadHeaderForEdit(state, list, shape.indent, 0);
    EXPECT_EQ(header.name, fields.name) << line;
    EXPECT_EQ(header.npc, fields.npc) << line;
    EXPECT_EQ(header.condition, fields.condition) << line;
    EXPECT_EQ(header.description, fields.description) << line;
    EXPECT_EQ(header.important, fields.important) << line;
    EXPECT_EQ(header.permanent, fields.permanent) << line;
    EXPECT_EQ(SplitExtraFields(header.extraText), fields.extraFields) << line;
    EXPECT_TRUE(fields.profiConditions);
    EXPECT_TRUE(IsConditionHeadLine(list.at(1)));
  }
  EXPECT_GE(read, 15);  // the usual lines take the reader, not the general routine
}

// A header line without the separator after its NPC is declined, as is a message line.
TEST(ListLineReader, HeaderLineWithoutItsMarkersIsDeclined) {
  for (const std::string line : {"<>Kopf: DIA_A | Wirt", "<>Kopf: DIA_A", "<>Message: A, 1 | B : "}) {
    HeaderLine header;
    EXPECT_FALSE(ReadHeaderLine(line, 0, header)) << line;
  }
}

// Each accepted line is compared field by field with what ParseMessageHead leaves in a fresh
// state.
TEST(ListLineReader, MessageHeadLineIsParseMessageHead) {
  int read = 0;
  for (const std::string& line : kLines) {
    MessageHeadLine head;
    if (!ReadMessageHeadLine(line, head)) continue;
    ++read;
    ProgramState state;
    ParseMessageHead(state, VectorLineList({line}), 0);
    EXPECT_EQ(head.speaker, state.MessageSpeaker) << line;
    EXPECT_EQ(head.voice, state.MessageVoice) << line;
    EXPECT_EQ(head.listener, state.MessageListener) << line;
    EXPECT_EQ(head.sound, state.MessageSound) << line;
  }
  EXPECT_GE(read, 8);
  // A line without " : " before the sound name, or without a comma between speaker and voice, is
  // declined.
  MessageHeadLine head;
  EXPECT_FALSE(ReadMessageHeadLine("    <>Message: Wirt, 5 | Zum Helden", head));
  EXPECT_FALSE(ReadMessageHeadLine("    <>Message: Wirt 5 | Zum Helden : ", head));
}

// emplace returns the stored value and whether it added one. When both names share a
// DaedalusNameKey, the second emplace adds nothing and returns 7. Otherwise it adds 9. A lookup by
// either name must succeed either way, and the first name must still give 7.
TEST(FoldedNameMap, NamesCompareAsDaedalusKeysDo) {
  struct Case {
    std::string a;
    std::string b;
  };
  const std::vector<Case> cases = {{"DIA_Wirt", "dia_wirt"},  {"\xc4rger", "\xe4rger"}, {"\x8a", "\x9a"},
                                   {"\x9f", "\xff"},          {"Stra\xdf" "e", "STRASSE"},
                                   {"Wirt", "Wirt "},         {"", " "},
                                   {"Bauer_1", "Bauer_2"},    {"a", "q"}};
  for (const Case& c : cases) {
    FoldedNameMap map;
    EXPECT_TRUE(map.emplace(c.a, 7).second);
    const bool same = DaedalusNameKey(c.a) == DaedalusNameKey(c.b);
    const auto [value, added] = map.emplace(c.b, 9);
    EXPECT_EQ(added, !same) << c.a << " / " << c.b;
    EXPECT_EQ(value, same ? 7 : 9);
    ASSERT_NE(map.find(c.b), nullptr);
    EXPECT_EQ(*map.find(c.a), 7);
  }
}

// There are 5000 distinct names. Each is inserted with its index as the value.
TEST(FoldedNameMap, ManyNamesKeepTheirFirstValue) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("DIA_Npc_" + std::to_string(i));
  FoldedNameMap map;
  for (size_t k = 0; k < names.size(); ++k) EXPECT_TRUE(map.emplace(names[k], static_cast<int64_t>(k)).second);
  EXPECT_EQ(map.size(), names.size());
  std::vector<std::string> upper;
  for (const std::string& name : names) upper.push_back(DaedalusNameKey(name));
  // Inserting each name's DaedalusNameKey form finds the existing entry, so the value stays k
  // rather than -1. The Key is built once and used both to prefetch and to look up.
  for (size_t k = 0; k < names.size(); ++k) {
    const auto [value, added] = map.emplace(upper[k], -1);
    EXPECT_FALSE(added);
    EXPECT_EQ(value, static_cast<int64_t>(k));
    const FoldedNameMap::Key key(names[k]);
    map.prefetch(key);
    ASSERT_NE(map.find(key), nullptr);
    EXPECT_EQ(*map.find(key), static_cast<int64_t>(k));
  }
  // Indices run from 0 to 4999, so "DIA_Npc_5000" was never added. An empty map finds nothing.
  EXPECT_EQ(map.find("DIA_Npc_5000"), nullptr);
  EXPECT_EQ(FoldedNameMap().find("x"), nullptr);
}

}  // namespace
}  // namespace pw
