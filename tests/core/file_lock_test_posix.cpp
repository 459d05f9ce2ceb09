// The system lets go of a lock when its process dies, however it dies: a program killed with
// SIGKILL leaves its lock file behind, and the next one takes it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "io/file_lock.h"
#include "test_files.h"

namespace pw {
namespace {

class FileLockDeathTest : public test::TempDirTest {};

TEST_F(FileLockDeathTest, KilledHolderLetsGo) {
  const std::string path = appDir_ + "sitzung.lock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held;
    const char answer = held.tryLock(path) ? 'j' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'j');

  FileLock lock;
  EXPECT_FALSE(lock.tryLock(path));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(test::fs::exists(path));
  EXPECT_TRUE(lock.tryLock(path));
}

}  // namespace
}  // namespace pw
