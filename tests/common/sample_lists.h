#pragma once
// Dialogue lists shared by the core and the editor tests.

#include <string>
#include <vector>

namespace pw::test {

// The worked example: a header with a condition block holding own code, two messages and the end of
// the conversation, then the root slot line. The comments give each line's index.
inline const std::vector<std::string>& GrussList() {
  static const std::vector<std::string> lines = {
      "<>Kopf: Gruss | Bauer | important | \"Hallo!\" | ",  // 0
      "    <>Condition:",                                   // 1
      "        <>Eigener Code: ",                           // 2
      "        :  :Code: return 1;",                        // 3
      "        <>",                                         // 4
      "    :  :Ende von Condition:",                        // 5
      "    <>Message: Der Held, 15 | Zu Bauer : ",          // 6
      "    :  :Message: \"Hallo!\"",                        // 7
      "    <>Message: Bauer, 2 | Zum Helden : ",            // 8
      "    :  :Message: \"Was willst du?\"",                // 9
      "    <>Gespr\xe4"
      "ch beenden:",                   // 10
      "    <>",                        // 11
      ":  :Ende von Kopf: \"Gruss\"",  // 12
      "<>",                            // 13
  };
  return lines;
}

// `count` empty headers DIA_0, DIA_1, … of the NPC Wirt, then the root slot line: a list long enough
// that a conversion run lets window events through on its way. With `endConversation`, each header
// holds "Gespräch beenden".
inline std::vector<std::string> ManyHeaders(int count, bool endConversation = false) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    const std::string name = "DIA_" + std::to_string(i);
    lines.push_back("<>Kopf: " + name + " | Wirt | ");
    if (endConversation) {
      lines.push_back(
          "    <>Gespr\xe4"
          "ch beenden:");
    }
    lines.push_back("    <>");
    lines.push_back(":  :Ende von Kopf: \"" + name + "\"");
  }
  lines.push_back("<>");
  return lines;
}

}  // namespace pw::test
