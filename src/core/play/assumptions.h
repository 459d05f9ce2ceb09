#pragma once
// The Annahmen of a Probelauf: what the editor cannot decide (a call of an engine function, a
// variable it does not know, an expression it cannot read), each with a number the user gives it.
// An Annahme is known by its key: its tokens without blanks, names in capitals, so that
// "Npc_HasItems (other, ItMi_Gold)" and "NPC_HASITEMS(OTHER,ITMI_GOLD)" are one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pw::play {

struct Assumption {
  std::string key;
  std::string written;  // as the script first writes it (Windows-1252)
  int32_t value = 0;
  bool variable = false;  // a name, not a call or an expression
  bool yesNo = true;      // used only as a truth value: 0 or 1 will do
  bool met = false;       // the played code reads it (a value given beforehand may never be read)
  int listLine = -1;      // where it was first met
};

class Assumptions {
 public:
  // The key of an expression as written ("Npc_HasItems (other, ItMi_Gold)").
  static std::string KeyOf(std::string_view written);

  // The Annahme of `key`, made when the played code meets it first; its index.
  int meet(const std::string& key, std::string_view written, bool variable, int listLine);
  // How the played code uses it: as a truth value (if, &&, ||, !) or as a number.
  void useAsNumber(int index) { items_[static_cast<size_t>(index)].yesNo = false; }
  void set(int index, int32_t value) { items_[static_cast<size_t>(index)].value = value; }
  // Sets the Annahme of an expression as written (made when it is new); its index.
  int set(std::string_view written, int32_t value);
  // -1 when there is none.
  int find(std::string_view key) const;

  const std::vector<Assumption>& all() const { return items_; }
  int32_t value(int index) const { return items_[static_cast<size_t>(index)].value; }

 private:
  std::vector<Assumption> items_;
};

}  // namespace pw::play
