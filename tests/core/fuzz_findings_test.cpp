// Faults the fuzz targets (fuzz/) found, one test each, named after what it checks.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "compile/convert.h"
#include "dialogue/dia_file.h"

namespace pw {
namespace {

TEST(FuzzFindings, SplittingAViewWithoutDataGivesNoLines) {
  // A default view has a null data pointer; reading it must not hand that pointer to memchr.
  EXPECT_EQ(SplitLines(std::string_view()), std::vector<std::string>{});
  EXPECT_EQ(ConvertDiaText(std::string_view()), "");
}

}  // namespace
}  // namespace pw
