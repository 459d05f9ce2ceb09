#include "check/daedalus_name.h"

#include <array>

#include "text/cp1252.h"

namespace pw {
namespace {

struct NameTable {
  std::array<bool, 256> allowed{};
  constexpr NameTable() {
    for (int c = 'a'; c <= 'z'; ++c) allowed[c] = allowed[c - 32] = true;
    for (int c = '0'; c <= '9'; ++c) allowed[c] = true;
    allowed['_'] = true;
    // The letters of Windows-1252: the accented capitals and small letters (without × and ÷),
    // Š Œ Ž š œ ž Ÿ, ƒ, and ª µ º.
    for (int c = 0xC0; c <= 0xFF; ++c) allowed[c] = c != 0xD7 && c != 0xF7;
    for (int c : {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA}) allowed[c] = true;
  }
};

// Made by the compiler: every name of a list is checked against it, without a guard for a first use.
constexpr NameTable kNames;

constexpr const NameTable& Table() { return kNames; }

}  // namespace

bool IsDaedalusName(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  const auto& allowed = Table().allowed;
  for (char c : name) {
    if (!allowed[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

std::string DaedalusNameKey(std::string_view name) {
  const unsigned char* upper = Cp1252UpperTable();
  std::string key(name);
  for (char& c : key) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  return key;
}

}  // namespace pw
