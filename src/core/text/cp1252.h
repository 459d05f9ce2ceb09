#pragma once
// Windows-1252 helpers: the dialogue list, scripts and settings are stored in this code page.

#include <string>
#include <string_view>

namespace pw {

// ANSI upper/lower case of one Windows-1252 byte (ä/Ä, š/Š, œ/Œ, ž/Ž, ÿ/Ÿ; ß and µ have no pair).
unsigned char Cp1252Upper(unsigned char c);
unsigned char Cp1252Lower(unsigned char c);
// The 256-entry upper-case table itself, for loops that fold every byte.
const unsigned char* Cp1252UpperTable();
const unsigned char* Cp1252LowerTable();

std::string Cp1252ToLower(std::string_view text);

// Case-insensitive equality in Windows-1252.
bool Cp1252EqualsNoCase(std::string_view a, std::string_view b);

// Conversions for display text and messages; bytes without a character in the code page
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the matching C1 control so that they round-trip.
std::string Cp1252ToUtf8(std::string_view bytes);
// Characters the code page cannot hold become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8);

// Unicode code point of a Windows-1252 byte, and back (-1 when the code page has no such character).
char32_t Cp1252ToUnicode(unsigned char c);
int UnicodeToCp1252(char32_t u);

}  // namespace pw
