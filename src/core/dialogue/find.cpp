/*
 * Finds and replaces text in dialogue list lines, limited to each line's user-written field.
 * SearchableField derives that byte range from the line's markers and kind word, and every search
 * and replace goes through it, so matches never land on grammar text. Search compares byte by
 * byte, folding case through the Windows-1252 lower table unless matchCase is set. FindNext walks
 * the list round its end in either direction.
 */
#include "dialogue/find.h"

#include <algorithm>

#include "text/cp1252.h"

namespace pw {
namespace {

// After indent blanks, a head line starts with "<>"; text, message, code and end lines start with
// ":  :".
constexpr std::string_view kSlot = "<>";
constexpr std::string_view kText = ":  :";

bool SameByte(char a, char b, FindOptions options) {
  if (options.matchCase) return a == b;
  const unsigned char* lower = Cp1252LowerTable();
  return lower[static_cast<unsigned char>(a)] == lower[static_cast<unsigned char>(b)];
}

// The match of needle in line[from, end), or npos.
size_t Search(std::string_view line, std::string_view needle, FindOptions options, size_t from, size_t end) {
  // An empty needle never matches, and end - from is computed only once from <= end, so it cannot
  // wrap.
  if (needle.empty() || from > end || end - from < needle.size()) return std::string_view::npos;
  const auto first = line.begin() + static_cast<std::ptrdiff_t>(from);
  const auto last = line.begin() + static_cast<std::ptrdiff_t>(end);
  // A match must fit wholly inside [from, end), so it never runs onto a message's closing quote.
  const auto hit = std::search(first, last, needle.begin(), needle.end(),
                               [options](char a, char b) { return SameByte(a, b, options); });
  return hit == last ? std::string_view::npos : static_cast<size_t>(hit - line.begin());
}

}  // namespace

TextField SearchableField(std::string_view line) {
  size_t p = 0;
  while (p < line.size() && line[p] == ' ') ++p;
  const std::string_view rest = line.substr(p);
  const bool head = rest.substr(0, kSlot.size()) == kSlot;
  if (!head && rest.substr(0, kText.size()) != kText) return {};
  const size_t kindBegin = p + (head ? kSlot.size() : kText.size());
  const size_t colon = line.find(':', kindBegin);
  // A slot line, or a line without its kind word's colon, holds nothing the user wrote.
  if (colon == std::string_view::npos) return {};
  const std::string_view kind = line.substr(kindBegin, colon - kindBegin);
  size_t begin = colon + 1;
  if (begin < line.size() && line[begin] == ' ') ++begin;
  if (head) return {begin, std::max(begin, line.size()), false};
  if (kind == "Code") return {begin, line.size(), true};
  // For "  :  :Message: "Hallo"" the colon is at 13; the blank and the quote are skipped, and the
  // field is [16, 21), "Hallo".
  if (kind == "Message") {
    // Between the opening quote and the closing one, which is the line's last character.
    if (begin < line.size() && line[begin] == '"') ++begin;
    const size_t end = line.size() > begin ? line.size() - 1 : begin;
    return {begin, end, true};
  }
  return {};  // end lines repeat a name; they are not searched
}

size_t FindInLine(std::string_view line, std::string_view needle, FindOptions options, size_t from) {
  const TextField field = SearchableField(line);
  // A from inside the markers is raised to the field's start, so callers may pass 0.
  return Search(line, needle, options, std::max(from, field.begin), field.end);
}

bool LineMatches(std::string_view line, std::string_view needle, FindOptions options) {
  return FindInLine(line, needle, options) != std::string_view::npos;
}

std::optional<FindMatch> FindNext(const LineList& list, std::string_view needle, FindOptions options,
                                  FindMatch from, bool forward, bool includeFrom) {
  const int count = list.count();
  if (count == 0 || needle.empty()) return std::nullopt;
  from.line = std::clamp(from.line, 0, count - 1);
  if (forward) {
    // The rest of the starting line, every other line once, then its beginning.
    const size_t start = includeFrom ? from.offset : from.offset + 1;
    if (const size_t at = FindInLine(list.at(from.line), needle, options, start);
        at != std::string_view::npos)
      return FindMatch{from.line, at};
    // k == count returns to the starting line and searches it from its beginning; a match there
    // past from.offset stops the walk.
    for (int k = 1; k <= count; ++k) {
      const int line = (from.line + k) % count;
      const std::string_view text = list.at(line);
      if (const size_t at = FindInLine(text, needle, options); at != std::string_view::npos) {
        if (line == from.line && at > from.offset) break;
        return FindMatch{line, at};
      }
    }
    return std::nullopt;
  }
  // Backward: the last match before `from`, going round to the list's end.
  for (int k = 0; k <= count; ++k) {
    const int line = ((from.line - k) % count + count) % count;
    const std::string_view text = list.at(line);
    std::optional<size_t> last;
    for (size_t at = FindInLine(text, needle, options); at != std::string_view::npos;
         at = FindInLine(text, needle, options, at + 1)) {
      // On the starting line (k 0) only matches before from.offset count, or at it with
      // includeFrom; after the full round (k == count) that line gives its matches at or after
      // from.offset.
      const bool before = k > 0 || at < from.offset || (includeFrom && at == from.offset);
      const bool wrapped = k == count;
      if (wrapped ? at >= from.offset : before) last = at;
    }
    if (last) return FindMatch{line, *last};
  }
  return std::nullopt;
}

std::optional<std::string> ReplaceMatch(std::string_view line, size_t offset, std::string_view needle,
                                        std::string_view replacement, FindOptions options) {
  const TextField field = SearchableField(line);
  // Search from offset must return offset itself: the needle has to start exactly there and end
  // inside a replaceable field.
  if (!field.replaceable || offset < field.begin ||
      Search(line, needle, options, offset, field.end) != offset)
    return std::nullopt;
  std::string result(line);
  result.replace(offset, needle.size(), replacement);
  return result;
}

std::optional<std::string> ReplaceAllInLine(std::string_view line, std::string_view needle,
                                            std::string_view replacement, FindOptions options) {
  const TextField field = SearchableField(line);
  if (!field.replaceable) return std::nullopt;
  std::string result(line.substr(0, field.begin));
  size_t p = field.begin;
  bool any = false;
  // p moves past each match, so matches never overlap and inserted replacement text is never
  // searched again.
  for (size_t at = Search(line, needle, options, p, field.end); at != std::string_view::npos;
       at = Search(line, needle, options, p, field.end)) {
    result.append(line.substr(p, at - p)).append(replacement);
    p = at + needle.size();
    any = true;
  }
  if (!any) return std::nullopt;
  // The text after the last match stays, a message's closing quote included.
  result.append(line.substr(p));
  return result;
}

}  // namespace pw
