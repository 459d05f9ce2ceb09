// What the map reads out of code: how a condition asks for a dialogue ("setzt voraus", "nur vor",
// "fragt nach") with its near misses, choices offered from the functions that a dialogue calls, the
// handlers no dialogue reaches, and choice texts kept whole, one edge per Info_AddChoice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/dialogue_map.h"
#include "map/dot_writer.h"
#include "map/map_labels.h"
#include "map_lists.h"

namespace pw::map {
namespace {

using namespace test_lists;
using Strings = std::vector<std::string>;

// Two dialogues without condition or own code. They only serve as targets of X's condition, so
// they add no edges of their own.
const Lines kA = Dialogue("DIA_Wirt_A", "", {}, {});
const Lines kB = Dialogue("DIA_Wirt_B", "", {}, {});

// The edges that a condition block of DIA_Wirt_X gives, besides the dialogues A and B.
Strings ConditionEdges(const Lines& condition) {
  // Builds the list A, B, X with the given condition for X, and returns the edges as text in map
  // order.
  return Edges(BuildDialogueMap(List({kA, kB, Dialogue("DIA_Wirt_X", " | \"X?\"", condition, {})})));
}

// One case: a label for failure output, the condition's code lines, and the edges expected in
// order.
struct ConditionCase {
  const char* what;
  Lines condition;
  Strings edges;
};

// "setzt voraus" means X needs A to be known, "nur vor" means X is offered only while A is not
// known, and "fragt nach" means the condition asks about A without a clear answer.
TEST(MapConditions, PositiveNegatedAndUnclearFormsAndTheirNearMisses) {
  const std::string a = "Npc_KnowsInfo (other, DIA_Wirt_A)";
  const std::string b = "Npc_KnowsInfo (hero, DIA_Wirt_B)";
  const std::string after = "setzt voraus DIA_Wirt_A -> DIA_Wirt_X";
  const std::string before = "nur vor DIA_Wirt_A -> DIA_Wirt_X";
  const std::string asks = "fragt nach DIA_Wirt_A -> DIA_Wirt_X";
  // Near misses compare with TRUE, 1 or a double negation, which keep the positive meaning. Forms
  // that hide the answer fall back to "fragt nach".
  const std::vector<ConditionCase> cases = {
      {"plain", {"if (" + a + ") { return TRUE; };"}, {after}},
      {"!", {"if (!" + a + ") { return TRUE; };"}, {before}},
      {"! before parentheses", {"if (!(" + a + ")) { return TRUE; };"}, {before}},
      {"== FALSE", {"if (" + a + " == FALSE) { return TRUE; };"}, {before}},
      {"!= TRUE", {"if (" + a + " != TRUE) { return TRUE; };"}, {before}},
      {"== 0", {"if (" + a + " == 0) { return 1; };"}, {before}},
      {"FALSE == on the left", {"if (FALSE == " + a + ") { return TRUE; };"}, {before}},
      {"near miss: == TRUE", {"if (" + a + " == TRUE) { return TRUE; };"}, {after}},
      {"near miss: != FALSE", {"if (" + a + " != FALSE) { return TRUE; };"}, {after}},
      {"near miss: == 1", {"if (" + a + " == 1) { return TRUE; };"}, {after}},
      {"!! is no negation", {"if (!!" + a + ") { return TRUE; };"}, {after}},
      {"a negation inside &&, Gothic's layout",
       {"if (" + a + ")", "&& (!" + b + ")", "&& (Kapitel >= 2)", "{", "  return TRUE;", "};"},
       {after, "nur vor DIA_Wirt_B -> DIA_Wirt_X"}},
      {"near miss: a negation of the whole &&",
       {"if (!(" + a + " && " + b + ")) { return TRUE; };"},
       {asks, "fragt nach DIA_Wirt_B -> DIA_Wirt_X"}},
      {"||: either will do",
       {"if (" + a + " || " + b + ") { return TRUE; };"},
       {asks, "fragt nach DIA_Wirt_B -> DIA_Wirt_X"}},
      {"!(A || B) is neither",
       {"if (!(" + a + " || " + b + ")) { return TRUE; };"},
       {before, "nur vor DIA_Wirt_B -> DIA_Wirt_X"}},
      {"a guard that returns FALSE", {"if (" + a + ") { return FALSE; };", "return TRUE;"}, {before}},
      {"near miss: a guard of two calls",
       {"if (" + a + " && " + b + ") { return FALSE; };", "return TRUE;"},
       {asks, "fragt nach DIA_Wirt_B -> DIA_Wirt_X"}},
      {"a guard after the way to TRUE",
       {"if (Kapitel == 1) { return TRUE; };", "if (" + a + ") { return FALSE; };", "return TRUE;"},
       {asks}},
      {"if and else", {"if (" + a + ") { return FALSE; } else { return TRUE; };"}, {before}},
      {"nested ifs",
       {"if (" + a + ") {", "  if (!" + b + ") { return TRUE; };", "};"},
       {after, "nur vor DIA_Wirt_B -> DIA_Wirt_X"}},
      {"two ways to TRUE",
       {"if (" + a + ") { return TRUE; };", "if (" + b + ") { return TRUE; };"},
       {asks, "fragt nach DIA_Wirt_B -> DIA_Wirt_X"}},
      {"returned as it is", {"return " + a + ";"}, {after}},
      {"kept in a variable",
       {"var int known;", "known = " + a + ";", "if (known) { return TRUE; };"},
       {asks}},
      {"compared with a variable", {"if (" + a + " == known) { return TRUE; };"}, {asks}},
      {"an argument of another call", {"if (Hlp_Egal (" + a + ")) { return TRUE; };"}, {asks}},
      {"a clear answer makes the unclear one of the same dialogue needless",
       {"if (" + a + ") {", "  Print (IntToString (" + a + "));", "  return TRUE;", "};"},
       {after}},
  };
  // c.what names the failing case in the assertion message.
  for (const ConditionCase& c : cases) EXPECT_EQ(ConditionEdges(c.condition), c.edges) << c.what;
}

// X needs Hallo and excludes the other answer, in both directions. These must give two "nur vor"
// edges, not a cycle of "setzt voraus".
TEST(MapConditions, ThreeDialoguesThatExcludeEachOtherShowNoFalseCycle) {
  // A greeting, and two ways on of which only one is offered: the other is "nur vor".
  const VectorLineList list = List({
      Dialogue("DIA_Huno_Hallo", "", {}, {}),
      Dialogue("DIA_Huno_Ja", " | \"Ja\"",
               {"if (Npc_KnowsInfo (other, DIA_Huno_Hallo))", "&& (!Npc_KnowsInfo (other, DIA_Huno_Nein))",
                "{ return TRUE; };"},
               {}),
      Dialogue("DIA_Huno_Nein", " | \"Nein\"",
               {"if (Npc_KnowsInfo (other, DIA_Huno_Hallo))",
                "&& (Npc_KnowsInfo (other, DIA_Huno_Ja) == FALSE)", "{ return TRUE; };"},
               {}),
  });
  // Edges come per dialogue in list order, each dialogue's in the order its condition names them.
  EXPECT_EQ(
      Edges(BuildDialogueMap(list)),
      (Strings{"setzt voraus DIA_Huno_Hallo -> DIA_Huno_Ja", "nur vor DIA_Huno_Nein -> DIA_Huno_Ja",
               "setzt voraus DIA_Huno_Hallo -> DIA_Huno_Nein", "nur vor DIA_Huno_Ja -> DIA_Huno_Nein"}));
}

// The condition is not a header block but a function named by the instance's condition field. It
// must yield the same kind of edge.
TEST(MapConditions, AnInstancesConditionFunctionIsReadTheSameWay) {
  const VectorLineList list =
      List({kA, TopCode({"INSTANCE DIA_Wirt_X (C_INFO)", "{", "  npc = VLK_900_Wirt;",
                         "  condition = DIA_Wirt_X_Condition;", "  information = DIA_Wirt_X_Info;", "};",
                         "FUNC INT DIA_Wirt_X_Condition ()", "{",
                         "  if (Npc_KnowsInfo (hero, DIA_Wirt_A) == FALSE) { return TRUE; };", "};",
                         "FUNC VOID DIA_Wirt_X_Info () {};"})});
  // Comparing with FALSE makes the edge "nur vor"; the hero argument is treated like other.
  EXPECT_EQ(Edges(BuildDialogueMap(list)), (Strings{"nur vor DIA_Wirt_A -> DIA_Wirt_X"}));
}

// --- choices offered from helpers ------------------------------------------------------------------

const Lines kHelpers = TopCode({
    "FUNC VOID B_Wirt_Angebot ()",
    "{",
    "  Info_ClearChoices (DIA_Wirt_Handel);",
    "  Info_AddChoice (DIA_Wirt_Handel, \"Bier\", DIA_Wirt_Handel_Bier);",
    "  B_Wirt_Mehr ();",
    "};",
    "FUNC VOID B_Wirt_Mehr ()",
    "{",
    "  Info_AddChoice (DIA_Wirt_Handel, \"Wein\", DIA_Wirt_Handel_Wein);",
    "  B_Wirt_Angebot ();",  // back to the first: a cycle, cut
    "  B_Wirt_Mehr ();",     // and itself
    "};",
    "FUNC VOID DIA_Wirt_Handel_Bier () { AI_StopProcessInfos (self); };",
    "FUNC VOID DIA_Wirt_Handel_Wein () { B_Wirt_Angebot (); };",
    "FUNC VOID B_Niemand ()",
    "{",
    "  Info_AddChoice (DIA_Wirt_Handel, \"Schnaps\", DIA_Wirt_Handel_Schnaps);",
    "};",
    "FUNC VOID DIA_Wirt_Handel_Schnaps ()",
    "{",
    "  Info_AddChoice (DIA_Wirt_Handel, \"Noch einen\", DIA_Wirt_Handel_Noch);",
    "};",
});

// Choices added in helpers are attributed to every dialogue or handler that calls them. Calls are
// followed through cycles, and each function is visited once per caller.
TEST(MapHelpers, ChoicesOfAHelperAreOfferedByEveryDialogueThatCallsIt) {
  // Handel calls the helper twice but gets each choice once. For Abend, the commented call, the
  // call inside a string and the unknown function add nothing, but B_WIRT_MEHR still matches
  // B_Wirt_Mehr.
  const VectorLineList list = List({
      Dialogue("DIA_Wirt_Handel", " | \"Handel?\"", {}, {"B_Wirt_Angebot ();", "B_Wirt_Angebot ();"}),
      Dialogue("DIA_Wirt_Abend", " | \"Abends?\"", {},
               {"// B_Niemand ();", "Print (\"B_Niemand ()\");", "B_Unbekannt ();", "B_WIRT_MEHR ();"}),
      kHelpers,
  });
  const DialogueMap map = BuildDialogueMap(list);
  // Abend gets Wein before Bier, because Mehr adds its own choice before calling Angebot.
  EXPECT_EQ(Edges(map), (Strings{
                            "bietet an DIA_Wirt_Handel -> DIA_Wirt_Handel_Bier: Bier",
                            "bietet an DIA_Wirt_Handel -> DIA_Wirt_Handel_Wein: Wein",
                            "bietet an DIA_Wirt_Abend -> DIA_Wirt_Handel_Wein: Wein",
                            "bietet an DIA_Wirt_Abend -> DIA_Wirt_Handel_Bier: Bier",
                            // the handler calls the helper too
                            "bietet an DIA_Wirt_Handel_Wein -> DIA_Wirt_Handel_Bier: Bier",
                            "bietet an DIA_Wirt_Handel_Wein -> DIA_Wirt_Handel_Wein: Wein",
                            // only a function that no dialogue calls offers it
                            "bietet an DIA_Wirt_Handel_Schnaps -> DIA_Wirt_Handel_Noch: Noch einen",
                        }));
  // via names the function that holds the Info_AddChoice: Angebot for Bier and Mehr for Wein.
  EXPECT_EQ(map.edges[0].via, "B_Wirt_Angebot");
  EXPECT_EQ(map.edges[1].via, "B_Wirt_Mehr");
  EXPECT_EQ(map.edges[2].via, "B_Wirt_Mehr");
  // The call stands in the helper: its line is the helper's line in the list.
  EXPECT_EQ(list.at(map.edges[0].line),
            ":  :Code:   Info_AddChoice (DIA_Wirt_Handel, \"Bier\", DIA_Wirt_Handel_Bier);");
  // The marks of the helpers' code belong to the dialogues that call them.
  const Node& handel = map.nodes[static_cast<size_t>(map.find("DIA_Wirt_Handel"))];
  // Info_ClearChoices in the helper marks the calling dialogue. The AI_StopProcessInfos in the
  // Bier handler does not set endsTalk on it.
  EXPECT_TRUE(handel.clearsChoices);
  EXPECT_FALSE(handel.endsTalk);
  // Abend reaches the clearing call only through Mehr, then Angebot.
  EXPECT_TRUE(map.nodes[static_cast<size_t>(map.find("DIA_Wirt_Abend"))].clearsChoices);

  for (const char* reached : {"DIA_Wirt_Handel_Bier", "DIA_Wirt_Handel_Wein"}) {
    const Node& node = map.nodes[static_cast<size_t>(map.find(reached))];
    // Both targets of offered choices become handler nodes, which are reachable and whose code was
    // found.
    EXPECT_EQ(node.kind, NodeKind::Handler) << reached;
    EXPECT_TRUE(node.reachable) << reached;
    EXPECT_TRUE(node.found) << reached;
  }
  // Handlers that only code the map cannot follow from a dialogue offers: listed, not dropped.
  const Node& schnaps = map.nodes[static_cast<size_t>(map.find("DIA_Wirt_Handel_Schnaps"))];
  // Schnaps is offered only from B_Niemand, which no dialogue calls.
  EXPECT_FALSE(schnaps.reachable);
  EXPECT_EQ(schnaps.offeredIn, "B_Niemand");
  // With no calling dialogue, the NPC comes from the dialogue that the Info_AddChoice names.
  EXPECT_EQ(schnaps.npc, kNpc);  // the NPC of the dialogue its Info_AddChoice names
  EXPECT_GE(schnaps.line, 0);
  const Node& noch = map.nodes[static_cast<size_t>(map.find("DIA_Wirt_Handel_Noch"))];
  EXPECT_FALSE(noch.reachable);
  // Noch is offered by Schnaps but has no function of its own, so found is false.
  EXPECT_FALSE(noch.found);
  // Helpers and unknown functions are not nodes; find returns -1 for them.
  EXPECT_EQ(map.find("B_Niemand"), -1);
  EXPECT_EQ(map.find("B_Unbekannt"), -1);
}

// The helper calls itself with a counter, and the walk must still end. Visiting it once gives a
// single edge.
TEST(MapHelpers, ARecursiveHelperEndsAndEveryFunctionCountsOnce) {
  const VectorLineList list = List({
      Dialogue("DIA_Wirt_Zahl", "", {}, {"B_Zaehle (3);"}),
      TopCode({"FUNC VOID B_Zaehle (var int n)", "{", "  if (n > 0) { B_Zaehle (n - 1); };",
               "  Info_AddChoice (DIA_Wirt_Zahl, \"Noch mal\", DIA_Wirt_Zahl_Noch);", "};"}),
  });
  EXPECT_EQ(Edges(BuildDialogueMap(list)),
            (Strings{"bietet an DIA_Wirt_Zahl -> DIA_Wirt_Zahl_Noch: Noch mal"}));
}

// --- choice texts ------------------------------------------------------------------------------------

TEST(MapLabels, EveryInfoAddChoiceIsAnEdgeWithItsWholeTextOrItsExpression) {
  // Long enough to wrap; it contains non-ASCII bytes.
  const std::string longer =
      "Ich nehme die schwere R\xfcstung der Stadtwache f\xfcr 2500 Goldst\xfc"
      "cke";
  const VectorLineList list = List({
      Dialogue("DIA_Harad_Lehre", "", {},
               {"Info_AddChoice (DIA_Harad_Lehre, B_BuildLearnString (PRINT_Schwert, B_Kosten (other, 1)), "
                "DIA_Harad_Lehre_Wahl);",
                "Info_AddChoice (DIA_Harad_Lehre, B_BuildLearnString (PRINT_Axt, 10), DIA_Harad_Lehre_Wahl);",
                "Info_AddChoice (DIA_Harad_Lehre, B_BuildLearnString (PRINT_Axt, 10), DIA_Harad_Lehre_Wahl);",
                "Info_AddChoice (DIA_Harad_Lehre, \"" + longer + "\", DIA_Harad_Lehre_Ruestung);",
                "Info_AddChoice (DIA_Harad_Lehre, DIALOG_BACK, DIA_Harad_Lehre_Zurueck);"}),
  });
  const DialogueMap map = BuildDialogueMap(list);
  // Calls with the same text and the same handler still count as separate edges.
  ASSERT_EQ(map.edges.size(), 5u) << "one edge per call, also of the same text to the same handler";
  // A text built by a call is kept as the whole expression, nested call included, and marked
  // Expression.
  EXPECT_EQ(map.edges[0].label, "B_BuildLearnString (PRINT_Schwert, B_Kosten (other, 1))");
  EXPECT_EQ(map.edges[0].labelKind, LabelKind::Expression);
  EXPECT_EQ(map.edges[1].label, "B_BuildLearnString (PRINT_Axt, 10)");
  EXPECT_EQ(map.edges[3].label, longer);
  EXPECT_EQ(map.edges[3].labelKind, LabelKind::Text);
  // A bare name such as DIALOG_BACK is classed as Constant.
  EXPECT_EQ(map.edges[4].labelKind, LabelKind::Constant);

  // Drawn wrapped at spaces, nothing cut: the lines together are the whole text.
  const Strings lines = EdgeLines(map.edges[3]);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), kLabelWidth + 2) << line;  // the quotes
    joined += (joined.empty() ? "" : " ") + line;
  }
  // Joined with single spaces, the lines give back the whole text between its quote bytes, so
  // nothing is cut.
  EXPECT_EQ(joined, "\x84" + longer + "\x93");
  EXPECT_EQ(EdgeTooltip(map.edges[3]), "bietet an: \x84" + longer + "\x93");

  // The DOT label and tooltip hold the whole text (as UTF-8).
  const std::string dot = FormatDot(map);
  // In the DOT the text appears converted to UTF-8 and closed by the quote mark.
  EXPECT_NE(dot.find("2500 Goldst\xc3\xbc"
                     "cke\xe2\x80\x9c\""),
            std::string::npos)
      << dot;
  // The expression label breaks after its comma with an HTML-like <br/>.
  EXPECT_NE(dot.find("B_BuildLearnString (PRINT_Schwert,<br/>B_Kosten (other, 1))"), std::string::npos)
      << dot;
}

// Wrap breaks at spaces and after commas, and keeps an overlong word whole.
TEST(MapLabels, WrapKeepsWordsWholeAndBreaksAfterCommas) {
  EXPECT_EQ(Wrap("kurz"), Strings{"kurz"});
  // At width 9, "eins zwei" fits exactly, so the break comes before "drei".
  EXPECT_EQ(Wrap("eins zwei drei vier", 9), (Strings{"eins zwei", "drei vier"}));
  // The break comes after the comma, which stays on the first line.
  EXPECT_EQ(Wrap("Aufruf(a,b,c)", 8), (Strings{"Aufruf(a,", "b,c)"}));
  EXPECT_EQ(Wrap("Unzerteilbar lang", 4), (Strings{"Unzerteilbar", "lang"}));
  // Empty input gives one empty line, not none.
  EXPECT_EQ(Wrap(""), Strings{""});
}

// --- DOT ---------------------------------------------------------------------------------------------

TEST(MapDot, EachEdgeKindHasItsOwnLookAndTheLegendNamesThem) {
  // One fixture covers every edge kind: "nur vor" from X, "fragt nach" from Y's ||, and "bietet
  // an" from the helpers, plus the unreachable handlers.
  const VectorLineList list = List({
      kA,
      Dialogue("DIA_Wirt_X", "", {"if (Npc_KnowsInfo (other, DIA_Wirt_A) == FALSE) { return TRUE; };"}, {}),
      Dialogue("DIA_Wirt_Y", "", {"if (Npc_KnowsInfo (other, DIA_Wirt_A) || Kapitel > 1) { return TRUE; };"},
               {}),
      kHelpers,
  });
  const std::string dot = FormatDot(BuildDialogueMap(list));
  EXPECT_NE(
      dot.find("\"DIA_Wirt_A\" -> \"DIA_Wirt_X\" [id=\"e0\", color=\"#c0392b\", style=dashed, arrowhead=tee, "
               "tooltip=\"nur vor\"]"),
      std::string::npos)
      << dot;
  // The unclear edge is grey with an open arrowhead; the "nur vor" edge is red, dashed and ends in
  // a tee.
  EXPECT_NE(dot.find("\"DIA_Wirt_A\" -> \"DIA_Wirt_Y\" [id=\"e1\", color=\"#7a7a7a\", arrowhead=onormal, "
                     "tooltip=\"fragt nach\"]"),
            std::string::npos)
      << dot;
  for (const char* entry : {"&#8594; setzt voraus<", "&#8867; nur vor<", "&#8594; fragt nach<",
                            "&#8674; bietet an<", ">nicht erreichbar<", ">dauerhaft<"}) {
    // Each legend entry is searched only after the word Legende, so a match elsewhere in the DOT
    // doesn't count.
    EXPECT_NE(dot.find(entry, dot.find("Legende")), std::string::npos) << entry;
  }
  // Handlers no dialogue reaches stand in a cluster of their own.
  const size_t cluster = dot.find("subgraph \"cluster_unreachable\"");
  ASSERT_NE(cluster, std::string::npos);
  EXPECT_NE(dot.find("\"DIA_Wirt_Handel_Schnaps\" [", cluster), std::string::npos);
  // The unreachable handler must lie before the first closing "  }" after the cluster starts, so
  // it is inside the cluster.
  EXPECT_LT(dot.find("\"DIA_Wirt_Handel_Schnaps\" ["), dot.find("  }\n", cluster));
  EXPECT_NE(dot.find("angeboten in B_Niemand"), std::string::npos);
}

// A fixed measure replaces the estimate: 100 points wide for node text and 36 for edge labels, 12
// points per line.
TEST(MapDot, TextsGetTheSizesTheMeasureGives) {
  const VectorLineList list =
      List({Dialogue("DIA_Wirt_A", " | \"Hallo\"", {}, {"Info_AddChoice (DIA_Wirt_A, \"Ja\", H);"})});
  DotOptions options;
  options.legend = false;
  // Passing a measure decides the sizes written into the DOT.
  options.measure = [](const Strings& lines, TextRole role) {
    return TextSize{role == TextRole::Node ? 100.0 : 36.0, 12.0 * static_cast<double>(lines.size())};
  };
  const std::string dot = FormatDot(BuildDialogueMap(list), options);
  // A box: the text and 8 points beside it, 4 above and below; an ellipse holds that box.
  EXPECT_NE(dot.find("fixedsize=true, width=" + std::to_string(116.0 / 72).substr(0, 5) +
                     ", height=" + std::to_string(44.0 / 72).substr(0, 5)),
            std::string::npos)
      << dot;
  // The measured edge label size is written as the table's width and height attributes.
  EXPECT_NE(dot.find("width=\"36\" height=\"12\">"), std::string::npos) << dot;
  // Turning legend off leaves it out entirely.
  EXPECT_EQ(dot.find("Legende"), std::string::npos);
}

TEST(MapDot, TheEstimateIsGenerousForWideLetters) {
  const TextSize narrow = EstimateTextSize({"iiiii"}, TextRole::Node);
  const TextSize wide = EstimateTextSize({"WWWWW"}, TextRole::Node);
  // Wide letters must be estimated as more than twice as wide as narrow ones.
  EXPECT_GT(wide.width, 2 * narrow.width);
  // DejaVu Sans Bold draws a W 1.1 em wide, the widest letter of a common face.
  EXPECT_GE(wide.width, 5 * 1.1 * FontSizeOf(TextRole::Node));
  EXPECT_LT(wide.width, 5 * 1.2 * FontSizeOf(TextRole::Node));
  // The height is lines × 1.25 × font size: 3 × 1.25 × 9 = 33.75 for an edge label.
  EXPECT_EQ(EstimateTextSize({"a", "b", "c"}, TextRole::EdgeLabel).height, 3 * 1.25 * 9);
}

}  // namespace
}  // namespace pw::map
