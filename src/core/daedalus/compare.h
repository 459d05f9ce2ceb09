#pragma once
// Compares two Daedalus texts token by token: blank space set aside, identifiers and keywords in any
// letter case (Daedalus ignores it), TRUE and FALSE as 1 and 0, and the fields of an instance in any
// order. Comments are either compared exactly or set aside; an empty "//" never counts.

#include <string>
#include <string_view>

namespace pw::daedalus {

// True when both texts hold the same tokens. On a difference, `where` (when given) gets the byte
// offsets in both texts of the first tokens that differ, as "a:OFFSET b:OFFSET".
bool SameTokens(std::string_view a, std::string_view b, bool withComments, std::string* where = nullptr);

}  // namespace pw::daedalus
