// The dialogue map: each edge kind with its near misses, dangling references, handlers reached from
// handlers, the marks of the nodes, maps of several lists and of scripts, and the DOT text.

#include "map/dialogue_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/dia_file.h"
#include "map/dot_writer.h"
#include "map_lists.h"
#include "test_files.h"

namespace pw::map {
namespace {

namespace fs = std::filesystem;
using namespace test_lists;

// Looks the node up by name through map.find. On a miss the test is marked failed, but node 0 is
// still returned so the caller goes on without an out-of-range index. Only a map with no nodes at
// all makes at() throw.
const Node& NodeNamed(const DialogueMap& map, const std::string& name) {
  const int i = map.find(name);
  EXPECT_GE(i, 0) << name;
  return map.nodes.at(static_cast<size_t>(i < 0 ? 0 : i));
}

// An important dialogue with no condition, which the other dialogues ask for. It comes first in
// the lists below, so it is node 0 and DIA_Wirt_Bier is node 1.
const Lines kHallo = Dialogue("DIA_Wirt_Hallo", " | important", {}, {});

// One table row: a label for the failure output, the list to build, and the edge texts that Edges
// must give, in their order.
struct RequiresCase {
  const char* what;
  VectorLineList list;
  std::vector<std::string> edges;
};

TEST(DialogueMap, ConditionsThatAskForAnotherDialogueAndTheirNearMisses) {
  const std::vector<RequiresCase> cases = {
      {"simple condition",
       List({kHallo, Dialogue("DIA_Wirt_Bier", " | DIA_Wirt_Hallo | \"Ein Bier!\"", {}, {})}),
       {"setzt voraus DIA_Wirt_Hallo -> DIA_Wirt_Bier"}},
      {"condition block",
       List({kHallo, Dialogue("DIA_Wirt_Bier", " | \"Ein Bier!\"",
                              {"if (Npc_KnowsInfo (other, DIA_Wirt_Hallo)) { return TRUE; };"}, {})}),
       {"setzt voraus DIA_Wirt_Hallo -> DIA_Wirt_Bier"}},
      {"any letter case, the call spread over lines",
       List({kHallo, Dialogue("DIA_Wirt_Bier", " | \"Ein Bier!\"",
                              {"if (NPC_KNOWSINFO (hero,", "      dia_wirt_hallo)) { return TRUE; };"}, {})}),
       {"setzt voraus DIA_Wirt_Hallo -> DIA_Wirt_Bier"}},
      {"a name in a comment",
       List({kHallo, Dialogue("DIA_Wirt_Bier", " | \"Ein Bier!\"",
                              {"// Npc_KnowsInfo (other, DIA_Wirt_Hallo)",
                               "/* Npc_KnowsInfo (hero, DIA_Wirt_Hallo) */", "return TRUE;"},
                              {})}),
       {}},
      {"a name in a string",
       List({kHallo, Dialogue("DIA_Wirt_Bier", " | \"Ein Bier!\"",
                              {"Print (\"Npc_KnowsInfo (other, DIA_Wirt_Hallo)\");", "return TRUE;"}, {})}),
       {}},
      {"a call to another function",
       List({kHallo, Dialogue("DIA_Wirt_Bier", " | \"Ein Bier!\"",
                              {"if (Npc_KnowsInfoNot (other, DIA_Wirt_Hallo)) { return TRUE; };",
                               "if (Npc_HasItems (other, DIA_Wirt_Hallo)) { return TRUE; };"},
                              {})}),
       {}},
      {"Npc_KnowsInfo in the information part is no condition",
       List({kHallo,
             Dialogue("DIA_Wirt_Bier", " | \"Ein Bier!\"", {},
                      {"if (Npc_KnowsInfo (other, DIA_Wirt_Hallo)) { AI_Output (self, other, \"X\"); };"})}),
       {}},
      {"the condition function of an instance left as own code",
       List({kHallo, TopCode({"INSTANCE DIA_Wirt_Bier (C_INFO)", "{", "  npc = VLK_900_Wirt;",
                              "  condition = DIA_Wirt_Bier_Condition;", "  information = DIA_Wirt_Bier_Info;",
                              "  description = \"Ein Bier!\";", "};", "FUNC INT DIA_Wirt_Bier_Condition ()",
                              "{", "  if (Npc_KnowsInfo (hero, DIA_Wirt_Hallo)) { return TRUE; };", "};",
                              "FUNC VOID DIA_Wirt_Bier_Info () { AI_StopProcessInfos (self); };"})}),
       {"setzt voraus DIA_Wirt_Hallo -> DIA_Wirt_Bier"}},
  };
  // The real conditions (head field, condition block, a call in other letters spread over two
  // lines, own-code instance) must each give the one edge. The near misses (comment, string, other
  // function, information part) must give none.
  for (const RequiresCase& c : cases) {
    const DialogueMap map = BuildDialogueMap(c.list);
    EXPECT_EQ(Edges(map), c.edges) << c.what;
    // DIA_Wirt_Bier staying at index 1 shows that no case, near miss or not, puts a stray node
    // before it.
    EXPECT_EQ(map.find("DIA_Wirt_Bier"), 1) << c.what;
    // Every node must be a dialogue, so a name mentioned only in a near miss never becomes a
    // Missing node. In the own-code case the instance is still recognised as a dialogue.
    for (const Node& node : map.nodes)
      EXPECT_EQ(node.kind, NodeKind::Dialogue) << c.what << ": " << node.name;
  }
}

TEST(DialogueMap, ADialogueOfAnotherListIsLinkedAndOneInNoListIsMissing) {
  const VectorLineList first = List({kHallo});
  const VectorLineList second =
      List({Dialogue("DIA_Wirt_Bier", " | DIA_Wirt_Hallo | \"Ein Bier!\"", {}, {}),
            Dialogue("DIA_Wirt_Schnaps", " | \"Schnaps!\"",
                     {"if (Npc_KnowsInfo (other, DIA_Wirt_Umbenannt)) { return 1; };"}, {})});
  // Building from two lists joins them: the condition in the second list finds DIA_Wirt_Hallo in
  // the first, and both get edges from the same build.
  const DialogueMap together = BuildDialogueMap({&first, &second});
  EXPECT_EQ(Edges(together),
            (std::vector<std::string>{"setzt voraus DIA_Wirt_Hallo -> DIA_Wirt_Bier",
                                      "setzt voraus DIA_Wirt_Umbenannt -> DIA_Wirt_Schnaps"}));
  EXPECT_EQ(NodeNamed(together, "DIA_Wirt_Hallo").kind, NodeKind::Dialogue);
  // A node's list is the index of its list in the argument order: 0 for first, 1 for second.
  EXPECT_EQ(NodeNamed(together, "DIA_Wirt_Hallo").list, 0);
  EXPECT_EQ(NodeNamed(together, "DIA_Wirt_Bier").list, 1);
  // DIA_Wirt_Umbenannt is defined in neither list. It still becomes a node, of kind Missing, and
  // its edge is kept rather than dropped.
  const Node& dangling = NodeNamed(together, "DIA_Wirt_Umbenannt");
  EXPECT_EQ(dangling.kind, NodeKind::Missing);
  // The edge remembers where the call stands: the code line in the second list.
  EXPECT_EQ(together.edges[1].list, 1);
  // edges[1] is the Umbenannt edge, the second in the Edges order checked above.
  EXPECT_EQ(together.edges[1].line, 6);

  // Built alone, the second list no longer holds DIA_Wirt_Hallo, so the same reference now ends at
  // a Missing node.
  const DialogueMap alone = BuildDialogueMap(second);
  EXPECT_EQ(NodeNamed(alone, "DIA_Wirt_Hallo").kind, NodeKind::Missing);
  EXPECT_EQ(alone.edges[0].line, 0);  // a simple condition stands in the head line
}

// Information part of DIA_Wirt_Arbeit. It has two real choices, one with a quoted text and one
// with the DIALOG_BACK constant. It also has a commented-out choice and one inside a string, which
// must be ignored, and a choice whose handler DIA_Wirt_Fremd is defined nowhere.
const Lines kChoices = Dialogue("DIA_Wirt_Arbeit", " | \"Arbeit?\"", {},
                                {"Info_ClearChoices (DIA_Wirt_Arbeit);",
                                 "Info_AddChoice (DIA_Wirt_Arbeit, \"Nein.\", DIA_Wirt_Arbeit_Nein);",
                                 "Info_AddChoice (DIA_Wirt_Arbeit, DIALOG_BACK, DIA_Wirt_Arbeit_Ja);",
                                 "// Info_AddChoice (DIA_Wirt_Arbeit, \"Alt\", DIA_Wirt_Arbeit_Alt);",
                                 "Print (\"Info_AddChoice (DIA_Wirt_Arbeit, Alt, DIA_Wirt_Arbeit_Alt)\");",
                                 "Info_AddChoice (DIA_Wirt_Arbeit, \"Woanders\", DIA_Wirt_Fremd);"});
// Handlers given as top-level own code. Ja offers a further choice, so handler bodies are scanned
// like information parts. Sofort ends the talk. Nein has its end call only inside a line comment,
// and its closing brace stands on the next line.
const Lines kHandlers =
    TopCode({"FUNC VOID DIA_Wirt_Arbeit_Ja ()", "{", "  Info_ClearChoices (DIA_Wirt_Arbeit);",
             "  Info_AddChoice (DIA_Wirt_Arbeit, \"Sofort.\", DIA_Wirt_Arbeit_Sofort);", "};",
             "FUNC VOID DIA_Wirt_Arbeit_Sofort () { AI_StopProcessInfos (self); };",
             "FUNC VOID DIA_Wirt_Arbeit_Nein () { // AI_StopProcessInfos (self);", "};"});

TEST(DialogueMap, ChoicesOfferTheirHandlersAndHandlersOfferFurtherHandlers) {
  // The dialogue's choices come first, in source order, then the choice offered from inside the Ja
  // handler.
  const DialogueMap map = BuildDialogueMap(List({kChoices, kHandlers}));
  // The edge label is the choice text with its quotes removed; a constant such as DIALOG_BACK is
  // shown by its name.
  EXPECT_EQ(Edges(map), (std::vector<std::string>{
                            "bietet an DIA_Wirt_Arbeit -> DIA_Wirt_Arbeit_Nein: Nein.",
                            "bietet an DIA_Wirt_Arbeit -> DIA_Wirt_Arbeit_Ja: DIALOG_BACK",
                            "bietet an DIA_Wirt_Arbeit -> DIA_Wirt_Fremd: Woanders",
                            "bietet an DIA_Wirt_Arbeit_Ja -> DIA_Wirt_Arbeit_Sofort: Sofort.",
                        }));
  // Each handler, whether offered by the dialogue or by another handler, is a Handler node found
  // in the list. It takes the NPC of the dialogue that offers it.
  for (const char* handler : {"DIA_Wirt_Arbeit_Nein", "DIA_Wirt_Arbeit_Ja", "DIA_Wirt_Arbeit_Sofort"}) {
    EXPECT_EQ(NodeNamed(map, handler).kind, NodeKind::Handler) << handler;
    EXPECT_TRUE(NodeNamed(map, handler).found) << handler;
    EXPECT_EQ(NodeNamed(map, handler).npc, kNpc) << handler;
  }
  // The commented-out choice and the choice inside a string create no node at all.
  EXPECT_EQ(map.find("DIA_Wirt_Arbeit_Alt"), -1);
  // An offered handler with no FUNC in the list is still a Handler node, not a Missing one. It is
  // marked as not found and has line -1.
  const Node& elsewhere = NodeNamed(map, "DIA_Wirt_Fremd");
  EXPECT_EQ(elsewhere.kind, NodeKind::Handler);
  EXPECT_FALSE(elsewhere.found);
  EXPECT_EQ(elsewhere.line, -1);
  // The handler's own line: its FUNC line in the list.
  EXPECT_EQ(NodeNamed(map, "DIA_Wirt_Arbeit_Ja").line, 11);

  // clearsChoices comes from Info_ClearChoices in the body, and endsTalk from AI_StopProcessInfos.
  // DIA_Wirt_Arbeit has the first and not the second.
  EXPECT_TRUE(NodeNamed(map, "DIA_Wirt_Arbeit").clearsChoices);
  EXPECT_FALSE(NodeNamed(map, "DIA_Wirt_Arbeit").endsTalk);
  EXPECT_TRUE(NodeNamed(map, "DIA_Wirt_Arbeit_Ja").clearsChoices);
  EXPECT_TRUE(NodeNamed(map, "DIA_Wirt_Arbeit_Sofort").endsTalk);
  EXPECT_FALSE(NodeNamed(map, "DIA_Wirt_Arbeit_Nein").endsTalk);  // only in a comment
}

TEST(DialogueMap, HeaderFieldsAndMarks) {
  // Further fields follow the head line's final " | ".
  Lines ends = Dialogue("DIA_Wirt_Ende", " | permanent", {}, {});
  // Text appended after the head line's final " | " is read as further fields. Here nr is given as
  // a number and the description as a constant rather than a quoted string.
  ends[0] += "nr = 999; description = DIALOG_ENDE";
  // Inserts the end-of-conversation element under the head line, in the same Windows-1252 bytes as
  // kGespraech in the elements tests. With no AI_StopProcessInfos anywhere, this element alone
  // marks the dialogue as ending the talk.
  ends.insert(ends.begin() + 1,
              "    <>Gespr\xe4"
              "ch beenden:");
  // This dialogue ends the talk through AI_StopProcessInfos in its information part and has a
  // quoted description.
  Lines gehLines = Dialogue("DIA_Wirt_Geh", " | \"Geh!\"", {}, {"AI_StopProcessInfos (self);"});
  gehLines[0] += "nr = 5";
  const VectorLineList list = List({
      kHallo,
      ends,
      gehLines,
      Dialogue("DIA_Wirt_Bleib", " | \"Bleib!\"", {"AI_StopProcessInfos (self); return TRUE;"},
               {"// AI_StopProcessInfos (self);", "Print (\"AI_StopProcessInfos (self)\");"}),
  });
  const DialogueMap map = BuildDialogueMap(list);
  // Four dialogues give exactly four nodes, in list order; the size is asserted before indexing.
  ASSERT_EQ(map.nodes.size(), 4u);
  const Node& hallo = map.nodes[0];
  EXPECT_TRUE(hallo.important);
  EXPECT_FALSE(hallo.permanent);
  EXPECT_EQ(hallo.npc, kNpc);
  EXPECT_EQ(hallo.line, 0);
  const Node& ende = map.nodes[1];
  EXPECT_TRUE(ende.permanent);
  EXPECT_TRUE(ende.endsTalk);
  // nr is kept as the text after "nr = ", here "999", not as a number.
  EXPECT_EQ(ende.nr, "999");
  EXPECT_EQ(ende.choiceText, "DIALOG_ENDE");
  // A description that is not quoted counts as a constant; the quoted "Geh!" below does not.
  EXPECT_TRUE(ende.choiceIsConstant);
  const Node& geh = map.nodes[2];
  EXPECT_TRUE(geh.endsTalk);
  EXPECT_EQ(geh.choiceText, "Geh!");
  EXPECT_FALSE(geh.choiceIsConstant);
  EXPECT_EQ(geh.nr, "5");
  // Ending the talk in the condition, in a comment or in a string is no end of this dialogue.
  EXPECT_FALSE(map.nodes[3].endsTalk);
}

TEST(DialogueMap, AScriptIsReadThroughTheImport) {
  const std::string script = test::ReadBytes(fs::path(PW_TEST_DATA) / "import" / "schmied_gerold.d");
  // The script text is turned into a dialogue list first and then mapped like any list, so
  // instances, condition functions and choices come out as the same edges.
  const DialogueMap map = BuildDialogueMapOfScript(script);
  EXPECT_EQ(Edges(map), (std::vector<std::string>{
                            "setzt voraus DIA_Gerold_Hallo -> DIA_Gerold_Arbeit",
                            "bietet an DIA_Gerold_Arbeit -> DIA_Gerold_Arbeit_Nein: Nein.",
                            "bietet an DIA_Gerold_Arbeit -> DIA_Gerold_Arbeit_Ja: Klar.",
                        }));
  const Node& exit = NodeNamed(map, "DIA_Gerold_EXIT");
  EXPECT_TRUE(exit.endsTalk);
  EXPECT_EQ(exit.nr, "999");
  EXPECT_EQ(exit.choiceText, "DIALOG_ENDE");
  EXPECT_TRUE(NodeNamed(map, "DIA_Gerold_Hallo").important);
  EXPECT_FALSE(NodeNamed(map, "DIA_Gerold_Hallo").permanent);  // "permanent = FALSE"
  // Info_ClearChoices in the Ja handler of the script is seen after import just as in a hand-built
  // list.
  EXPECT_TRUE(NodeNamed(map, "DIA_Gerold_Arbeit_Ja").clearsChoices);
}

TEST(DialogueMap, TheMapOfOneNpcKeepsItsNeighbours) {
  const VectorLineList list = List({
      kHallo,
      Dialogue("DIA_Magd_Hallo", " | DIA_Wirt_Hallo | \"Hallo\"", {}, {}, "VLK_901_Magd"),
      Dialogue("DIA_Magd_Gehen",
               " | \"Tsch\xfc"
               "ss\"",
               {}, {}, "VLK_901_Magd"),
      Dialogue("DIA_Knecht_Hallo", " | \"Hallo\"", {}, {}, "VLK_902_Knecht"),
  });
  const DialogueMap map = BuildDialogueMap(list);
  // Each of the three NPCs appears once.
  EXPECT_EQ(NpcsOf(map), (std::vector<std::string>{"VLK_900_Wirt", "VLK_901_Magd", "VLK_902_Knecht"}));
  // The NPC name is given in other letters and still selects the Magd's dialogues.
  const DialogueMap magd = MapOfNpc(map, "vlk_901_magd");
  // The Magd's two dialogues stay, plus DIA_Wirt_Hallo because one of them requires it. The
  // Knecht's dialogue drops out.
  ASSERT_EQ(magd.nodes.size(), 3u);
  // The neighbour keeps its place from the full map, ahead of the Magd's dialogues.
  EXPECT_EQ(magd.nodes[0].name, "DIA_Wirt_Hallo");
  // Only the edge that touches the Magd's dialogues remains.
  EXPECT_EQ(Edges(magd), (std::vector<std::string>{"setzt voraus DIA_Wirt_Hallo -> DIA_Magd_Hallo"}));
}

TEST(DialogueMap, ABrokenListGivesWhatCanBeRead) {
  // Each list breaks off inside an element. They include a bare head line, a condition block with
  // no end, an unclosed FUNC, an instance with empty values, and a call with no arguments followed
  // by an empty head.
  const std::vector<Lines> broken = {
      {"<>Kopf: DIA_A | NPC | "},
      {"<>Kopf: DIA_A | NPC | ", "    <>Condition:", "        <>Eigener Code: "},
      {"<>Eigener Code: ", ":  :Code: FUNC VOID X () { Info_AddChoice (D, \"a\", X); "},
      {"<>Kopf: kaputt", "<>Eigener Code: ", ":  :Code: INSTANCE I (C_INFO) { npc = ; description = "},
      {":  :Code: Npc_KnowsInfo (", "<>Kopf: | | | "},
  };
  // Nothing is expected of the content; each edge must only point at existing nodes. A negative
  // index cast to size_t becomes huge, so these checks also catch negative ends.
  for (const Lines& lines : broken) {
    const DialogueMap map = BuildDialogueMap(VectorLineList(lines));
    for (const Edge& e : map.edges) {
      EXPECT_LT(static_cast<size_t>(e.from), map.nodes.size());
      EXPECT_LT(static_cast<size_t>(e.to), map.nodes.size());
    }
  }
}

// --- DOT ------------------------------------------------------------------------------------------

TEST(DialogueMapDot, NodesCarryTheirNameAndIdAndClustersComeWithSeveralNpcs) {
  // One NPC. The list holds a dialogue, its choices and handlers, and one handler, DIA_Wirt_Fremd,
  // that is offered but not defined.
  const VectorLineList oneNpc = List({kHallo, kChoices, kHandlers});
  const std::string dot = FormatDot(BuildDialogueMap(oneNpc));
  EXPECT_NE(dot.find("rankdir=LR"), std::string::npos);
  // Each node is written under its quoted name with an id of "n" plus its index; kHallo is index
  // 0.
  EXPECT_NE(dot.find("\"DIA_Wirt_Hallo\" [id=\"n0\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("\"DIA_Wirt_Arbeit\" -> \"DIA_Wirt_Arbeit_Nein\""), std::string::npos);
  // Only DIA_Wirt_Fremd here is offered without being in the list, and this text must appear for
  // it.
  EXPECT_NE(dot.find("nicht in dieser Liste"), std::string::npos);
  EXPECT_NE(dot.find("Legende"), std::string::npos);
  // The legend is written by default. With a single NPC no cluster is made.
  EXPECT_EQ(dot.find("cluster"), std::string::npos);

  // The Magd's condition names DIA_Wirt_Gone, defined nowhere. Her description holds
  // backslash-escaped quotes.
  const VectorLineList twoNpcs =
      List({kHallo,
            Dialogue("DIA_Magd_Hallo", " | DIA_Wirt_Gone | \"Sag \\\"Hallo\\\"\"", {}, {}, "VLK_901_Magd")});
  // DotOptions{false} leaves the legend out, which the check below shows. Two NPCs give clusters.
  const std::string clustered = FormatDot(BuildDialogueMap(twoNpcs), DotOptions{false});
  EXPECT_NE(clustered.find("subgraph \"cluster_0\""), std::string::npos);
  // The NPC name stands in a table cell of the cluster's label.
  EXPECT_NE(clustered.find(">VLK_901_Magd</td>"), std::string::npos) << clustered;
  EXPECT_EQ(clustered.find("Legende"), std::string::npos);
  // The missing dialogue stands outside every cluster, marked as missing.
  const size_t missing = clustered.find("\"DIA_Wirt_Gone\" [");
  ASSERT_NE(missing, std::string::npos);
  EXPECT_GT(missing, clustered.rfind("  }\n"));
  // The search for "fehlt" starts at the node, so the mark belongs to its entry or to a later one.
  EXPECT_NE(clustered.find("fehlt", missing), std::string::npos);
}

TEST(DialogueMapDot, TextsAreEscapedAndWrittenAsUtf8) {
  // Both the name and the description hold Windows-1252 bytes.
  const VectorLineList list =
      List({Dialogue("DIA_Wirt_Gr\xfc\xdf", " | \"Er sagt \\\"Gr\xfc\xdf Gott\\\"\"", {}, {})});
  const std::string dot = FormatDot(BuildDialogueMap(list));
  // The node name must appear converted to UTF-8.
  EXPECT_NE(dot.find("\"DIA_Wirt_Gr\xc3\xbc\xc3\x9f\" [id=\"n0\""), std::string::npos) << dot;
  // Every quote and backslash inside a DOT string is escaped: no line breaks the string.
  EXPECT_NE(dot.find("Er sagt \\\\\\\"Gr\xc3\xbc\xc3\x9f Gott\\\\\\\""), std::string::npos) << dot;
}

}  // namespace
}  // namespace pw::map
