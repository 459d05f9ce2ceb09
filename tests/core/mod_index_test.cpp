// The mod's scripts: Gothic.src read as the game's compiler reads it, and the index of declarations
// over the mod-shaped tree in tests/data/mod (odd letter cases, wildcards, prototypes, arrays).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mod/declaration_index.h"
#include "mod/engine_externals.h"
#include "mod/gothic_src.h"
#include "mod/mod_scripts.h"
#include "mod/npc_lists_from_mod.h"
#include "settings/mod_setting.h"
#include "test_files.h"
#include "text/cp1252.h"

namespace pw::mod {
namespace {

namespace fs = std::filesystem;
using pw::test::WriteBytes;

// The test mod's root. FindGothicSrc is expected to find Gothic.src under its Content folder.
const fs::path kMod = fs::path(PW_TEST_DATA) / "mod";

// The files' shown paths in the order the list holds them, so the order can be compared as a
// whole.
std::vector<std::string> Shown(const ScriptFileList& list) {
  std::vector<std::string> shown;
  for (const ScriptFile& f : list.files) shown.push_back(f.shown);
  return shown;
}

std::vector<std::string> Messages(const std::vector<IndexMessage>& messages) {
  std::vector<std::string> texts;
  // The index's messages are CP1252 text; they are converted to UTF-8 so they can be compared with
  // the UTF-8 literals below.
  for (const IndexMessage& m : messages) texts.push_back(Cp1252ToUtf8(FormatIndexMessage(m)));
  return texts;
}

TEST(GothicSrc, FilesInTheCompilersOrderFoundInAnyLetterCaseEachOnce) {
  std::string src;
  std::string error;
  // On success FindGothicSrc fills src with the file's path; on failure it returns false and fills
  // error with the reason.
  ASSERT_TRUE(FindGothicSrc((kMod / "Content").u8string(), src, error)) << error;
  const ScriptFileList list = ReadGothicSrc(src);
  EXPECT_EQ(Shown(list), (std::vector<std::string>{
                             "_intern/Classes.d",
                             "_intern/Constants.d",
                             "_intern/Text.d",
                             "AI/Human/B_Give.d",  // a wildcard's matches in name order
                             "AI/Human/Npc_Default.d",
                             "AI/Human/ZS_Talk.d",
                             "Items/ItMi_Misc.d",  // ITEMS\ITMI_*.D: not ItFo_Food.d
                             "Items/ItFo_Food.d",
                             "Story/NPC/BAU_950_Lobart.d",
                             "Story/NPC/PC_Hero.d",
                             "Story/NPC/VLK_400_Wirt.d",
                             "Story/Dialoge/DIA_BAU_950_Lobart.d",  // named again below: read here, once
                             "Story/Dialoge/DIA_VLK_400_Wirt.d",
                             "Story/Dialoge/DIA_Zz_Kaputt.d",
                         }));
  // The missing file is named twice in two spellings and reported once; the missing folder too.
  EXPECT_EQ(Messages(list.messages),
            (std::vector<std::string>{
                "Gothic.src:12: Die Datei \xe2\x80\x9eStory\\Fehlt.d\xe2\x80\x9c fehlt",
                "Gothic.src:14: Der Ordner von \xe2\x80\x9eStory\\Weg\\*.d\xe2\x80\x9c fehlt"}));
}

// The setting may be the mod folder, Content or the file itself, and all three lead to the same
// Gothic.src. A folder below Content, a path that does not exist and an empty setting all fail.
TEST(GothicSrc, TheSettingNamesTheFileOrAFolderAboveIt) {
  std::string src;
  std::string error;
  for (const fs::path& setting : {kMod, kMod / "Content", kMod / "Content" / "Gothic.src"}) {
    ASSERT_TRUE(FindGothicSrc(setting.u8string(), src, error)) << setting;
    EXPECT_EQ(fs::path(src), kMod / "Content" / "Gothic.src");
  }
  // Story sits below Content, and no Gothic.src is found from there.
  EXPECT_FALSE(FindGothicSrc((kMod / "Content" / "Story").u8string(), src, error));
  EXPECT_NE(error.find("steht keine Gothic.src"), std::string::npos);
  EXPECT_FALSE(FindGothicSrc((kMod / "nirgends").u8string(), src, error));
  EXPECT_NE(error.find("gibt es nicht"), std::string::npos);
  EXPECT_FALSE(FindGothicSrc("", src, error));
}

class GothicSrcTree : public pw::test::TempDirTest {};

// The tree covers blank lines, padding blanks, a nested .SRC in another letter case, a ".." path
// in another case, a bare LF line end, and a wildcard ending in a lone CR with no final newline.
TEST_F(GothicSrcTree, NestedSrcFilesUpperLevelsAndBlankLinesAsTheCompilerReadsThem) {
  fs::create_directories(dir_ / "Content" / "Sub");
  fs::create_directories(dir_ / "Other");
  WriteBytes(dir_ / "Content" / "Gothic.src", "\r\n  Sub\\Sub.SRC  \r\n\r\n..\\other\\A.d\nSUB\\*\r");
  // Sub.src names b.d although the file is B.d, and it names itself as well.
  WriteBytes(dir_ / "Content" / "Sub" / "Sub.src", "b.d\r\nSub.src\r\n");  // names itself: read once
  WriteBytes(dir_ / "Content" / "Sub" / "B.d", "var int b;");
  WriteBytes(dir_ / "Other" / "a.D", "var int a;");
  const ScriptFileList list = ReadGothicSrc((dir_ / "Content" / "Gothic.src").u8string());
  // "SUB\*" matches the .src again (read in its place, its files already read) and B.d.
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"Sub/B.d", "../Other/a.D"}));
  // front() runs only when the expectation fails, and then the list is not empty.
  EXPECT_TRUE(list.messages.empty()) << Messages(list.messages).front();
}

// Loads the tree anew on each call, so each test owns its own ModScripts.
std::unique_ptr<ModScripts> LoadTestMod() { return LoadModScripts((kMod / "Content").u8string()); }

TEST(DeclarationIndex, EveryKindOfDeclarationFoundInAnyLetterCase) {
  const auto mod = LoadTestMod();
  ASSERT_TRUE(mod->ok()) << mod->error;
  const DeclarationIndex& index = mod->index;

  // Lookup ignores letter case, while name keeps the spelling of the declaration; type, too, is
  // stored as written ("VOID").
  const Declaration* give = index.find("b_giveinvitems");
  ASSERT_NE(give, nullptr);
  EXPECT_EQ(give->kind, DeclKind::Func);
  EXPECT_EQ(give->name, "B_GiveInvItems");
  EXPECT_EQ(give->type, "VOID");
  // For a function, memberCount counts its parameters, and membersOf returns them in order.
  ASSERT_EQ(give->memberCount, 4u);
  EXPECT_EQ(index.membersOf(*give)[0].type, "C_NPC");
  EXPECT_EQ(index.membersOf(*give)[2].name, "itemInstance");
  EXPECT_EQ(index.fileName(give->file), "AI/Human/B_Give.d");
  EXPECT_EQ(give->line, 11u);

  // An instance through its prototype to the class; a class spelled otherwise than its instances.
  const Declaration* lobart = index.find("BAU_950_LOBART");
  ASSERT_NE(lobart, nullptr);
  EXPECT_EQ(lobart->kind, DeclKind::Instance);
  EXPECT_EQ(lobart->type, "Npc_Default");
  EXPECT_TRUE(index.isInstanceOf(*lobart, "c_npc"));
  EXPECT_TRUE(index.isInstanceOf(*index.find("ItMi_Gold"), "C_ITEM"));
  // A declaration naming two instances gives both of them the same class.
  EXPECT_TRUE(index.isInstanceOf(*index.find("ItFo_Wein"), "C_ITEM"));  // the second of two names
  EXPECT_EQ(index.find("Npc_Default")->kind, DeclKind::Prototype);

  const Declaration* npc = index.find("C_NPC");
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->kind, DeclKind::Class);
  // Member names are matched in any letter case.
  ASSERT_NE(index.member(*npc, "AIVAR"), nullptr);
  // arraySize is evaluated whether it is written as a literal, as a constant, or as a constant
  // defined by another constant.
  EXPECT_EQ(index.member(*npc, "aivar")->arraySize, 100);
  EXPECT_EQ(index.member(*npc, "attribute")->arraySize, 8);  // a constant as its size
  EXPECT_EQ(index.member(*npc, "damage")->arraySize, 8);     // a constant of a constant
  // A comma list in a var declaration declares every name in it, so level is found.
  EXPECT_NE(index.member(*npc, "level"), nullptr);           // "var int guild, level;"
  // Names are matched whole: "aivars" does not match the member aivar.
  EXPECT_EQ(index.member(*npc, "aivars"), nullptr);
  // On an instance, member() looks into the class that its prototype chain reaches.
  EXPECT_NE(index.member(*lobart, "voice"), nullptr);  // an instance's class members

  // The fields an instance's body sets.
  std::vector<std::string> fields;
  // fieldsOf lists the body's assignments in source order. Values stay as written text, so GIL_BAU
  // is not replaced by its number.
  for (uint32_t k = 0; k < lobart->fieldCount; ++k) {
    const FieldAssignment& f = index.fieldsOf(*lobart)[k];
    fields.push_back(std::string(f.name) + "=" + std::string(f.value));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"guild=GIL_BAU", "id=950", "voice=5", "flags=0",
                                              "npcType=NPCTYPE_MAIN", "daily_routine=Rtn_Start_950"}));
}

TEST(DeclarationIndex, ConstantsCarryTheirEvaluatedValues) {
  const auto mod = LoadTestMod();
  const DeclarationIndex& index = mod->index;
  EXPECT_EQ(index.intValue("true"), 1);
  EXPECT_EQ(index.intValue("GIL_BAU"), 2);
  EXPECT_EQ(index.intValue("AIV_Geld"), 10);
  EXPECT_EQ(index.intValue("NPC_FLAG_IMMORTAL"), 2);
  EXPECT_EQ(index.intValue("XP_Lobart_Arbeit"), 100);
  // The second argument picks an element of an array constant; index 3 of Kapitel_Grenzen gives no
  // value.
  EXPECT_EQ(index.intValue("Kapitel_Grenzen", 1), 4);
  EXPECT_EQ(index.intValue("Kapitel_Grenzen", 2), -3);
  EXPECT_EQ(index.intValue("Kapitel_Grenzen", 3), std::nullopt);
  // String constants are found in any letter case too.
  ASSERT_NE(index.stringValue("dialog_ende"), nullptr);
  EXPECT_EQ(*index.stringValue("DIALOG_ENDE"), "ENDE");
  // String values come back as CP1252 bytes (\xfc), not UTF-8.
  EXPECT_EQ(*index.stringValue("DIALOG_BACK"),
            "Zur\xfc"
            "ck");
  EXPECT_EQ(*index.stringValue("TOPIC_Kopie"),
            "Die R\xfc"
            "ben des Lobart");
  // Element 2 of a string array constant.
  EXPECT_EQ(*index.stringValue("TXT_Zauber", 2), "ENDE");
  // An int constant has no string value, so the result is nullptr rather than an empty text.
  EXPECT_EQ(index.stringValue("GIL_BAU"), nullptr);  // no text
  const Declaration* pause = index.find("RTN_Pause");
  ASSERT_NE(pause, nullptr);
  // A float constant holds its value in real, while initializer keeps the source text unchanged.
  EXPECT_EQ(index.value(*pause)->kind, ConstValue::Kind::Float);
  EXPECT_FLOAT_EQ(index.value(*pause)->real, 1.5f);
  EXPECT_EQ(pause->initializer, "1.5");
  // Variables: their type and size, and the value they start with.
  const Declaration* beer = index.find("Wirt_Bier");
  ASSERT_NE(beer, nullptr);
  EXPECT_EQ(beer->kind, DeclKind::Var);
  EXPECT_EQ(beer->arraySize, 3);
  EXPECT_EQ(index.intValue("Wirt_Bier", 2), 0);
  EXPECT_EQ(index.intValue("Wirt_Wein"), 0);
  EXPECT_EQ(*index.stringValue("Lobart_Name"), "");
}

TEST(DeclarationIndex, ValuesOfExpressionsAndWhatHasNone) {
  // An index built by hand: addFile takes the shown name, a path and the text, and finish() must
  // run before any lookup.
  DeclarationIndex index;
  index.addFile(
      "a.d", "",
      "const int A = 7 / 2 + 7 % 3 - (1 << 4) + (5 > 3) + !0 + ~0 + (2 | 4) + (6 & 3) + (1 && 0);\r\n"
      "const int DIV = 1 / 0;\r\n"
      "const int SELF = SELF + 1;\r\n"
      "const int UNDER = -2147483647 - 1;\r\n"
      "const int CALL = Hlp_Random (3);\r\n"
      "const string S = 5;\r\n"
      "const float F = 2;\r\n"
      "var int V = 3;\r\n");
  index.finish();
  // Worked through: 7/2=3, 7%3=1, 1<<4=16, 5>3=1, !0=1, ~0=-1, 2|4=6, 6&3=2, 1&&0=0, so the sum is
  // -3. The division truncates.
  EXPECT_EQ(index.intValue("A"), 3 + 1 - 16 + 1 + 1 - 1 + 6 + 2 + 0);
  // A division by zero gives no value, and, as the last check shows, no message either.
  EXPECT_EQ(index.intValue("DIV"), std::nullopt);
  // A constant defined through itself ends with no value; its evaluation terminates.
  EXPECT_EQ(index.intValue("SELF"), std::nullopt);
  // INT32_MIN is reached by subtracting, since 2147483648 itself does not fit an int.
  EXPECT_EQ(index.intValue("UNDER"), INT32_MIN);
  // A call cannot be evaluated, so there is no value, but the initializer keeps its text.
  EXPECT_EQ(index.intValue("CALL"), std::nullopt);
  EXPECT_EQ(index.find("CALL")->initializer, "Hlp_Random (3)");
  EXPECT_EQ(index.stringValue("S"), nullptr);
  EXPECT_FLOAT_EQ(index.value(*index.find("F"))->real, 2.0f);
  // None of the constants that could not be evaluated produced a message.
  EXPECT_TRUE(index.messages().empty());
}

TEST(DeclarationIndex, AParseErrorIsReportedOnceAndReadingGoesOn) {
  const auto mod = LoadTestMod();
  std::vector<std::string> parse;
  for (const IndexMessage& m : mod->index.messages()) {
    // The index's messages about Gothic.src's missing files are dropped, leaving only the parse
    // messages.
    if (m.file != "Gothic.src") parse.push_back(Cp1252ToUtf8(FormatIndexMessage(m)));
  }
  EXPECT_EQ(parse, (std::vector<std::string>{
                       "Story/Dialoge/DIA_Zz_Kaputt.d:6: Erwartet: \xe2\x80\x9evar\xe2\x80\x9c, hier steht "
                       "\xe2\x80\x9e{\xe2\x80\x9c"}));
  // Both dialogues of the broken file are still indexed, because reading goes on past the error.
  EXPECT_NE(mod->index.find("DIA_Kaputt_B"), nullptr);
  EXPECT_NE(mod->index.find("DIA_Kaputt_A"), nullptr);
}

TEST(DeclarationIndex, BrokenTextsGiveMessagesNeverFaults) {
  const struct {
    std::string text;
    // An empty message means the text must produce none.
    std::string message;  // empty: none
  } cases[] = {
      {"", ""},
      {"func",
       "a.d:1: Die Datei endet mitten in einer Deklaration (erwartet: ein R\xc3\xbc"
       "ckgabetyp)"},
      {"instance X (C_NPC) {\r\n name = \"a;\r\n};",
       "a.d:2: Der Text endet nicht vor dem Zeilenende (das schlie\xc3\x9f"
       "ende \" fehlt)"},
      {"var int x; /* offen\r\n",
       "a.d:1: Der Kommentar endet nicht (das schlie\xc3\x9f"
       "ende */ fehlt)"},
      {"class C { var int a; int b; };",
       "a.d:1: Erwartet: \xe2\x80\x9evar\xe2\x80\x9c oder \xe2\x80\x9e}\xe2\x80\x9c, hier steht "
       "\xe2\x80\x9eint\xe2\x80\x9c"},
      {"func void F() {\r\n if (1) {\r\n",
       "a.d:3: Die Datei endet vor der schlie\xc3\x9f"
       "enden Klammer \xe2\x80\x9e}\xe2\x80\x9c (ge\xc3\xb6"
       "ffnet in Zeile 1)"},
      {"}}};;; x y z; const int A[ = 1;",
       "a.d:1: Hier beginnt keine Deklaration (const, var, func, instance, prototype oder class): "
       "\xe2\x80\x9e}\xe2\x80\x9c"},
      {"const int A = (((;",
       "a.d:1: Die Datei endet mitten in einer Deklaration (erwartet: \xe2\x80\x9e;\xe2\x80\x9c)"},
      {"const int A = 1;;; var int B;", ""},
  };
  // Each text gets a fresh index, so messages from one case cannot leak into the next.
  for (const auto& c : cases) {
    DeclarationIndex index;
    index.addFile("a.d", "", c.text);
    index.finish();
    const std::vector<std::string> messages = Messages(index.messages());
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty()) << c.text;
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.text;
    }
  }
}

TEST(EngineExternals, TheDataFileDeclaresTheEnginesFunctionsAndTheModsOwnWin) {
  // The engine externals are read from the built-in data text; there are more than 300 entries.
  const std::vector<EngineExternal> all = ReadEngineExternals(EngineExternalsText());
  EXPECT_GT(all.size(), 300u);
  DeclarationIndex index;
  index.addFile("a.d", "", "func int Hlp_Random (var int a, var int b) { return a; };");
  // The externals are added after the mod's file, and the mod's own Hlp_Random is the one kept.
  index.addEngineExternals();
  index.finish();
  const Declaration* output = index.find("ai_output");
  ASSERT_NE(output, nullptr);
  // Engine declarations carry kEngineFile, whose name is "<Engine>".
  EXPECT_EQ(output->file, kEngineFile);
  EXPECT_EQ(output->type, "void");
  ASSERT_EQ(output->memberCount, 3u);
  EXPECT_EQ(index.membersOf(*output)[0].type, "C_NPC");
  EXPECT_EQ(index.membersOf(*output)[2].type, "string");
  EXPECT_EQ(index.find("Info_AddChoice")->memberCount, 3u);
  // A parameter can have the type "func", as the third argument of Info_AddChoice does.
  EXPECT_EQ(std::string(index.membersOf(*index.find("Info_AddChoice"))[2].type), "func");
  EXPECT_EQ(index.find("hero")->kind, DeclKind::Var);
  EXPECT_EQ(index.find("Wld_GetDay")->memberCount, 0u);
  // The mod declares Hlp_Random itself: its own declaration is the one, and the only one.
  const Declaration* random = index.find("Hlp_Random");
  // File 0 is the first file added, a.d. findAll returning one entry shows the external was
  // dropped instead of being kept as a redeclaration.
  EXPECT_EQ(random->file, 0u);
  EXPECT_EQ(random->memberCount, 2u);
  EXPECT_EQ(index.findAll("Hlp_Random").size(), 1u);
  EXPECT_EQ(index.fileName(output->file), "<Engine>");
  // Every entry reads back: a name, a type, and parameters of the form TYPE:name.
  for (const EngineExternal& e : all) {
    EXPECT_FALSE(e.name.empty());
    EXPECT_NE(BaseTypeOf(e.type), BaseType::Unknown) << e.name;
    for (const auto& [type, name] : e.parameters) {
      EXPECT_FALSE(name.empty()) << e.name;
      EXPECT_NE(BaseTypeOf(type), BaseType::Void) << e.name;
    }
  }
}

TEST(DeclarationIndex, NamesMayHoldTheCharactersIkarusUses) {
  DeclarationIndex index;
  // Function names containing @ and ^ are accepted.
  index.addFile("a.d", "",
                "func int _@ (var int value) { return value; };\r\nfunc int _^ (var int p) { return p; };");
  index.finish();
  EXPECT_TRUE(index.messages().empty());
  EXPECT_NE(index.find("_@"), nullptr);
  EXPECT_NE(index.find("_^"), nullptr);
}

// The same name in another letter case and another file is a redeclaration. findAll returns both
// in the order the files were added, and find returns the first.
TEST(DeclarationIndex, ARedeclarationIsKeptBehindTheFirst) {
  DeclarationIndex index;
  index.addFile("a.d", "", "instance X (C_INFO) {};");
  index.addFile("b.d", "", "func void x () {};");
  index.finish();
  const std::vector<const Declaration*> all = index.findAll("X");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->kind, DeclKind::Instance);
  EXPECT_EQ(all[1]->kind, DeclKind::Func);
  EXPECT_EQ(index.find("x"), all[0]);
}

}  // namespace
}  // namespace pw::mod

namespace pw {
namespace {

class ModSetting : public pw::test::TempDirTest {};

// Saving appends its own section to Options.ini and leaves every byte already there, CRLF line
// ends included, unchanged.
TEST_F(ModSetting, ASectionOfItsOwnAndNoOtherByteChanges) {
  const std::string before = "[Einstellungen]\r\nSearchNpc=1\r\n[Gothic]\r\nPfad=C:\\Spiele\\Gothic\r\n";
  pw::test::WriteBytes(dir_ / "Options.ini", before);
  // Before any save there is no section, so the setting reads as empty.
  EXPECT_EQ(LoadModScriptsSetting(appDir_), "");
  // The path contains a blank and a UTF-8 umlaut, and both must come back unchanged.
  const std::string path = "/home/modder/Mein Mod/_work/Data/Scripts/Content \xc3\xa4";
  ASSERT_TRUE(SaveModScriptsSetting(appDir_, path));
  EXPECT_EQ(pw::test::ReadBytes(dir_ / "Options.ini"),
            before + "[Skripte des Mods]\r\nPfad=" + path + "\r\n");
  EXPECT_EQ(LoadModScriptsSetting(appDir_), path);
  // Blanks at its ends survive the profile functions' trimming.
  ASSERT_TRUE(SaveModScriptsSetting(appDir_, " x "));
  EXPECT_EQ(LoadModScriptsSetting(appDir_), " x ");
  // Saving an empty value keeps the section heading but drops the Pfad line.
  ASSERT_TRUE(SaveModScriptsSetting(appDir_, ""));
  EXPECT_EQ(LoadModScriptsSetting(appDir_), "");
  EXPECT_EQ(pw::test::ReadBytes(dir_ / "Options.ini"), before + "[Skripte des Mods]\r\n");
  // A value containing a line break cannot be stored, so the save is refused.
  EXPECT_FALSE(SaveModScriptsSetting(appDir_, "a\nb"));
}

}  // namespace
}  // namespace pw

namespace pw::mod {
namespace {

TEST(NpcListsFromMod, EveryNpcInstanceWithItsVoiceFromItsBodyOrItsPrototypes) {
  DeclarationIndex index;
  // Erster gets voice 8 (VOICE_BASIS * 2) from its prototype. Zweiter sets voice twice and the
  // last value, 7, counts. Ding is a C_ITEM and is not listed. Dritter's voice is a call, so it
  // stays empty.
  index.addFile("a.d", "/mod/a.d",
                "class C_NPC { var int voice; var int id; };\r\n"
                "class C_ITEM { var int value; };\r\n"
                "const int VOICE_BASIS = 4;\r\n"
                "prototype P_Stimme (C_NPC) { voice = VOICE_BASIS * 2; };\r\n"
                "instance Erster (P_Stimme) { id = 1; };\r\n"
                "instance Zweiter (C_NPC) { voice = 3; voice = 7; };\r\n"
                "instance Ding (C_ITEM) { value = 1; };\r\n"
                "instance Dritter (C_NPC) { voice = Hlp_Random (3); };\r\n");
  // Both instances of a two-name declaration get the prototype's 8. zweiter, in another letter
  // case, redeclares Zweiter and is not listed a second time.
  index.addFile("b.d", "/mod/b.d",
                "instance Vierter, Fuenfter (P_Stimme);\r\ninstance zweiter (C_NPC) {};\r\n");
  index.addEngineExternals();
  index.finish();
  const ModNpcLists lists = NpcListsFromMod(index);
  EXPECT_EQ(lists.names, (std::vector<std::string>{"Erster", "Zweiter", "Dritter", "Vierter", "Fuenfter"}));
  EXPECT_EQ(lists.voices, (std::vector<std::string>{"8", "7", "", "8", "8"}));
  // The paths are the second argument given to addFile, not the shown name.
  EXPECT_EQ(lists.paths,
            (std::vector<std::string>{"/mod/a.d", "/mod/a.d", "/mod/a.d", "/mod/b.d", "/mod/b.d"}));
}

}  // namespace
}  // namespace pw::mod
