/*
 * Computes a case-insensitive edit distance in which a swap of two neighbouring characters costs
 * one. It keeps three rolling rows and stops as soon as the result must exceed the limit.
 * SuggestionLimit gives that limit from the typed length.
 */
#include "check/name_distance.h"

#include <algorithm>
#include <array>

#include "text/cp1252.h"

namespace pw {
namespace {

constexpr size_t kLongest = 96;  // names longer than this are never offered

}  // namespace

int NameDistance(std::string_view a, std::string_view b, int limit) {
  // A length difference alone is a lower bound. For example, with limit 1, "Gold" against "Golden"
  // differs by 2 and returns 2 at once.
  const int far = limit + 1;
  if (a.size() > kLongest || b.size() > kLongest) return far;
  const int diff = static_cast<int>(a.size()) - static_cast<int>(b.size());
  if (diff > limit || -diff > limit) return far;
  const unsigned char* upper = Cp1252UpperTable();
  const auto at = [upper](std::string_view s, size_t i) { return upper[static_cast<unsigned char>(s[i])]; };
  // Three rows of the table: two back for the swap of neighbours.
  std::array<int, kLongest + 1> before{};
  std::array<int, kLongest + 1> previous{};
  std::array<int, kLongest + 1> current{};
  // Row 0 is the distance from the empty prefix of a: j insertions.
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    int rowBest = current[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const int cost = at(a, i - 1) == at(b, j - 1) ? 0 : 1;
      int d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // Swap of neighbours. For "Glod" against "Gold" at i = 3, j = 3, 'o' and 'l' cross, so d =
      // before[1] + 1 = 1.
      if (i > 1 && j > 1 && at(a, i - 1) == at(b, j - 2) && at(a, i - 2) == at(b, j - 1)) {
        d = std::min(d, before[j - 2] + 1);
      }
      current[j] = d;
      rowBest = std::min(rowBest, d);
    }
    // No later row can go below this row's smallest entry, so once that exceeds the limit the
    // answer is far.
    if (rowBest > limit) return far;
    before = previous;
    previous = current;
  }
  // The end value is clamped so that every value above the limit reads as limit + 1.
  return std::min(previous[b.size()], far);
}

// Up to 3 characters gives 0 (no suggestion), 4 to 6 gives 1, and longer gives 2. For example,
// "ItMi_Glod" (9) allows 2.
int SuggestionLimit(size_t typedLength) {
  if (typedLength <= 3) return 0;
  if (typedLength <= 6) return 1;
  return 2;
}

}  // namespace pw
