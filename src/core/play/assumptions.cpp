/*
 * Keeps the list of Annahmen, found by key. KeyOf normalizes code as written. meet records an
 * Annahme the first time the played code reads it. set stores a value the user gives and makes the
 * entry when it is new.
 */
#include "play/assumptions.h"

#include "check/daedalus_name.h"
#include "daedalus/tokens.h"

namespace pw::play {
namespace {

// A Probelauf plays a conversation the hero has begun, so the NPC is talking; the common condition of
// an important greeting holds from the start.
int32_t FirstValue(const std::string& key) { return key == "NPC_ISINSTATE(SELF,ZS_TALK)" ? 1 : 0; }

}  // namespace

std::string Assumptions::KeyOf(std::string_view written) {
  std::string key;
  for (const daedalus::Token& t : daedalus::Tokenize(written)) {
    if (daedalus::IsComment(t)) continue;
    const std::string_view text = daedalus::TokenText(written, t);
    if (t.kind == daedalus::TokenKind::Identifier) {
      // Names are normalized by DaedalusNameKey and comments dropped. Other tokens are appended
      // unchanged. Only token text is joined, so blanks between tokens never enter the key.
      key += DaedalusNameKey(text);
    } else {
      key.append(text);
    }
  }
  return key;
}

int Assumptions::find(std::string_view key) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

int Assumptions::meet(const std::string& key, std::string_view written, bool variable, int listLine) {
  int index = find(key);
  if (index < 0) {
    index = static_cast<int>(items_.size());
    Assumption a;
    a.key = key;
    // FirstValue presets only the talk-state condition to 1; every other new Annahme starts at 0.
    a.value = FirstValue(key);
    items_.push_back(std::move(a));
  }
  Assumption& a = items_[static_cast<size_t>(index)];
  // Only the first meeting fixes the written form, the kind and the list line. A value set
  // beforehand is kept.
  if (!a.met) {
    a.met = true;
    a.written = std::string(written);
    a.variable = variable;
    a.listLine = listLine;
  }
  return index;
}

int Assumptions::set(std::string_view written, int32_t value) {
  const std::string key = KeyOf(written);
  int index = find(key);
  // An entry made here starts with met false and skips FirstValue; the given value replaces it.
  if (index < 0) {
    index = static_cast<int>(items_.size());
    Assumption a;
    a.key = key;
    a.written = std::string(written);
    items_.push_back(std::move(a));
  }
  items_[static_cast<size_t>(index)].value = value;
  return index;
}

}  // namespace pw::play
