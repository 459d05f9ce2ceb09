#pragma once
// A generated list shaped like a game's dialogues, for the map's timing programs.

#include <string>
#include <vector>

#include "dialogue/line_list.h"

namespace pw::bench {

// A list shaped like a game's: 45 dialogues per NPC; each unlocks through its predecessor or one two
// steps back, every sixth only while the next is not yet known, every ninth asks for one of another
// NPC of its town (six NPCs); every fourth offers three choices,
// one of which offers two more; two dialogues of each NPC call a teaching function that offers three
// choices with texts built by a call.
inline pw::VectorLineList MakeMapList(int dialogues) {
  std::vector<std::string> lines;
  for (int d = 0; d < dialogues; ++d) {
    const std::string npc = "VLK_" + std::to_string(100 + d / 45) + "_Npc";
    const std::string name = "DIA_Npc" + std::to_string(d / 45) + "_D" + std::to_string(d);
    const std::string before = "DIA_Npc" + std::to_string(d / 45) + "_D" + std::to_string(d - 1 - d % 2);
    const bool first = d % 45 == 0;
    // Quests of a town: every ninth dialogue asks for one of the next NPC's, within groups of six.
    const int npcIndex = d / 45;
    const int other = npcIndex / 6 * 6 + (npcIndex % 6 + 1) % 6;
    const std::string neighbour =
        "DIA_Npc" + std::to_string(other) + "_D" + std::to_string(other * 45 + (d % 45 + 7) % 45);
    lines.push_back("<>Kopf: " + name + " | " + npc + (first || d % 3 == 0 ? "" : " | " + before) +
                    " | \"Frage " + std::to_string(d) + "\" | nr = " + std::to_string(d % 45));
    if (!first && d % 3 == 0) {
      lines.insert(lines.end(),
                   {"    <>Condition:", "        <>Eigener Code: ",
                    "        :  :Code: if (Npc_KnowsInfo (other, " + before + ")) && (Kapitel >= 2)" +
                        (d % 2 == 0 ? " && (!Npc_KnowsInfo (other, DIA_Npc" + std::to_string(d / 45) + "_D" +
                                          std::to_string(d + 1) + "))"
                                    : std::string()) +
                        (d % 9 == 0 ? " && (Npc_KnowsInfo (other, " + neighbour + "))" : std::string()),
                    "        :  :Code: { return TRUE; };", "        <>", "    :  :Ende von Condition:"});
    }
    lines.insert(lines.end(),
                 {"    <>Message: Der Held, 15 | Zu " + npc + " : ", "    :  :Message: \"Frage?\"",
                  "    <>Message: " + npc + ", 9 | Zum Helden : ", "    :  :Message: \"Antwort.\""});
    if (d % 4 == 1) {
      lines.push_back("    <>Eigener Code: ");
      lines.push_back("    :  :Code: Info_ClearChoices (" + name + ");");
      for (int c = 0; c < 3; ++c) {
        lines.push_back("    :  :Code: Info_AddChoice (" + name + ", \"Wahl " + std::to_string(c) + "\", " +
                        name + "_W" + std::to_string(c) + ");");
      }
    }
    const std::string teach = "B_Npc" + std::to_string(d / 45) + "_Lehre";
    if (d % 45 == 10 || d % 45 == 20)
      lines.insert(lines.end(), {"    <>Eigener Code: ", "    :  :Code: " + teach + " ();"});
    if (d % 45 == 44)
      lines.push_back(
          "    <>Gespr\xe4"
          "ch beenden:");
    lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"" + name + "\""});
    if (d % 4 == 1) {
      lines.push_back("<>Eigener Code: ");
      for (int c = 0; c < 3; ++c) {
        const std::string handler = name + "_W" + std::to_string(c);
        lines.push_back(":  :Code: FUNC VOID " + handler + " ()");
        lines.push_back(":  :Code: {");
        if (c == 0) {
          lines.push_back(":  :Code: \tInfo_AddChoice (" + name + ", \"Weiter\", " + handler + "_Weiter);");
          lines.push_back(":  :Code: \tInfo_AddChoice (" + name + ", DIALOG_BACK, " + handler + "_Zurueck);");
        } else {
          lines.push_back(":  :Code: \tInfo_ClearChoices (" + name + ");");
        }
        lines.push_back(":  :Code: };");
      }
    }
    if (d % 45 == 0) {
      lines.insert(lines.end(), {"<>Eigener Code: ", ":  :Code: FUNC VOID " + teach + " ()", ":  :Code: {"});
      for (int c = 0; c < 3; ++c) {
        lines.push_back(":  :Code: \tInfo_AddChoice (" + name + ", B_BuildLearnString (PRINT_Lehre" +
                        std::to_string(c) + ", " + std::to_string(5 * (c + 1)) + "), " + teach + "_W" +
                        std::to_string(c) + ");");
      }
      lines.push_back(":  :Code: };");
      for (int c = 0; c < 3; ++c)
        lines.push_back(":  :Code: FUNC VOID " + teach + "_W" + std::to_string(c) + " () { B_Npc" +
                        std::to_string(d / 45) + "_Lehre (); };");
    }
  }
  lines.push_back("<>");
  return pw::VectorLineList(std::move(lines));
}

}  // namespace pw::bench
