#include <gtest/gtest.h>

#include <string>

#include "settings/line_colour.h"
#include "text/cp1252.h"

namespace pw {
namespace {

TEST(ClassifyLineColour, ByKindWord) {
  const struct {
    std::string line;
    LineColour colour;
  } cases[] = {
      {"<>", LineColour::Text},
      {"    <>", LineColour::Text},
      {"        <>", LineColour::Text},
      {"", LineColour::Text},
      {"<>Kopf: Gruss | Bauer | important | \"Hallo!\" | ", LineColour::Kopf1},
      {"    <>Condition:", LineColour::Condition1},
      {"        <>Eigener Code: ", LineColour::Code1},
      {"        :  :Code: B_GiveXP(100);", LineColour::Code2},
      {"    :  :Ende von Condition:", LineColour::Condition2},
      {"    <>Message: PC_Hero, 15 | Zu Bauer : ", LineColour::Message1},
      {"    :  :Message: \"Hallo!\"", LineColour::Message2},
      {"    <>Gespr\xe4"
       "ch beenden:",
       LineColour::Gespraech},
      {":  :Ende von Kopf: \"Gruss\"", LineColour::Kopf2},
      // A text line holding "<>" takes its kind word from after it.
      {"    :  :Message: \"Was ist <> das?\"", LineColour::Text},
      {"    :  :Message: \"Siehe <>Kopf: hier\"", LineColour::Kopf1},
      {"    :  :Message: \"a <>message: b\"", LineColour::Message1},
      // Hand-edited kind words: any letter case, Windows-1252 capitals too.
      {"<>KOPF: Gruss | Bauer | ", LineColour::Kopf1},
      {"    <>GESPR\xc4"
       "CH BEENDEN:",
       LineColour::Gespraech},
      {"    :  :ende VON kopf: \"Gruss\"", LineColour::Kopf2},
      // Blanks and control characters around the line do not matter; inside the kind word they do.
      {"\t \x01<>Eigener Code: \r", LineColour::Code1},
      {"   :  :Code:   ", LineColour::Code2},
      {"<> Kopf: x", LineColour::Text},
      {"<>Kopfzeile: x", LineColour::Text},
      {"<>Kopf", LineColour::Text},
      {"Message: x", LineColour::Text},
      {":  :Message", LineColour::Text},
  };
  for (const auto& c : cases) {
    SearchState search;
    EXPECT_EQ(ClassifyLineColour(search, c.line), c.colour) << '"' << c.line << '"';
  }
}

TEST(ClassifyLineColour, KindWordWithUmlautAsTheUserTypesIt) {
  SearchState search;
  EXPECT_EQ(ClassifyLineColour(search, Utf8ToCp1252("    <>Gespr\u00e4ch beenden:")), LineColour::Gespraech);
}

TEST(ClassifyLineColour, SearchesTheTrimmedLine) {
  // The shared cursor ends on the ":" after the kind word, counted in the trimmed line.
  SearchState search;
  search.SearchCursor = 99;
  ClassifyLineColour(search, "        <>Kopf: x");
  EXPECT_EQ(search.SearchCursor, 8);
}

}  // namespace
}  // namespace pw
