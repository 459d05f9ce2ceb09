// The check on a thread of its own gives what the check gives, also with several running at once
// over the same lines as the converter's conversion reads them beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "check/list_check_thread.h"
#include "dialogue/dia_file.h"
#include "generated_lists.h"
#include "problem_text.h"
#include "test_files.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

TEST(ListCheckThread, GivesTheProblemsOfTheCheckForEveryCase) {
  const NpcLists npcLists = testing::GeneratedNpcLists();
  int lists = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PW_TEST_DATA) / "check")) {
    for (const char* name : {"hit.dia", "near_miss.dia"}) {
      if (!fs::exists(entry.path() / name)) continue;
      const BufferLineList list(test::ReadBytes(entry.path() / name));
      for (const NpcLists* withLists : {static_cast<const NpcLists*>(nullptr), &npcLists}) {
        SCOPED_TRACE((entry.path() / name).string() + (withLists ? " with NPC lists" : ""));
        ListCheckThread beside(list, withLists);
        EXPECT_EQ(test::Format(beside.take()), test::Format(CheckDialogueList(list, withLists)));
      }
      ++lists;
    }
  }
  EXPECT_GT(lists, 40);
}

TEST(ListCheckThread, SeveralAtOnceOverOneList) {
  // Every case's list after the other, ten times over: a long list with problems of every kind.
  std::string bytes;
  for (int round = 0; round < 10; ++round) {
    for (const auto& entry : fs::directory_iterator(fs::path(PW_TEST_DATA) / "check")) {
      if (fs::exists(entry.path() / "hit.dia")) bytes += test::ReadBytes(entry.path() / "hit.dia");
    }
  }
  const BufferLineList list(bytes);
  const std::string expected = test::Format(CheckDialogueList(list));
  ASSERT_NE(expected.find("Fehler"), std::string::npos);
  std::vector<std::unique_ptr<ListCheckThread>> threads;
  for (int k = 0; k < 4; ++k) threads.push_back(std::make_unique<ListCheckThread>(list));
  for (auto& thread : threads) EXPECT_EQ(test::Format(thread->take()), expected);
  // One left to its destructor waits for its check before the list goes.
  ListCheckThread untaken(list);
}

}  // namespace
}  // namespace pw
