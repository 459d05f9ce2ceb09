// The lock a session holds on its recovery copy: the system's own, refused to every other holder
// (another handle of this process too) until it is let go.

#include <gtest/gtest.h>

#include "io/file_lock.h"
#include "test_files.h"

namespace pw {
namespace {

class FileLockTest : public test::TempDirTest {};

TEST_F(FileLockTest, OneHolderAtATime) {
  const std::string path = appDir_ + "sitzung.lock";
  FileLock first;
  ASSERT_TRUE(first.tryLock(path));
  EXPECT_TRUE(first.locked());
  EXPECT_TRUE(test::fs::exists(path));
  FileLock second;
  EXPECT_FALSE(second.tryLock(path));
  EXPECT_FALSE(second.locked());
  first.unlock();
  EXPECT_FALSE(first.locked());
  // Let go, the file stays and the next holder takes it.
  EXPECT_TRUE(test::fs::exists(path));
  EXPECT_TRUE(second.tryLock(path));
}

TEST_F(FileLockTest, AnyContentIsTakenWhenNoOneHoldsIt) {
  // What an older version's lock left behind: a process id, a name, a host.
  const std::string path = appDir_ + "alt.lock";
  test::WriteBytes(path, "32\nplauderwerk.exe\nrechner\n");
  FileLock lock;
  EXPECT_TRUE(lock.tryLock(path));
}

TEST_F(FileLockTest, RemovedWhileHeldThenLetGo) {
  const std::string path = appDir_ + "weg.lock";
  FileLock lock;
  ASSERT_TRUE(lock.tryLock(path));
  lock.removeAndUnlock();
  EXPECT_FALSE(lock.locked());
  EXPECT_FALSE(test::fs::exists(path));
  // Gone with its holder as well.
  {
    FileLock scoped;
    ASSERT_TRUE(scoped.tryLock(path));
  }
  FileLock after;
  EXPECT_TRUE(after.tryLock(path));
}

TEST_F(FileLockTest, NoLockWhereNoFileCanBe) {
  FileLock lock;
  EXPECT_FALSE(lock.tryLock(appDir_ + "fehlt/sitzung.lock"));
  EXPECT_FALSE(lock.locked());
}

}  // namespace
}  // namespace pw
