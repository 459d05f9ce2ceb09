#include "check/list_check_thread.h"

#include <system_error>
#include <utility>

#include "io/file_io.h"

namespace pw {

ListCheckThread::ListCheckThread(const LineList& list, const NpcLists* npcLists) {
  const auto check = [this, &list, npcLists] {
    try {
      problems_ = CheckDialogueList(list, npcLists);
    } catch (...) {
      failure_ = std::current_exception();
    }
  };
  try {
    thread_ = StartThreadWithoutInterrupts(check);
  } catch (const std::system_error&) {
    // No thread to be had (a limit on processes): the check runs here instead, the result the same.
    check();
  }
}

ListCheckThread::~ListCheckThread() {
  if (thread_.joinable()) thread_.join();
}

std::vector<Problem> ListCheckThread::take() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return std::move(problems_);
}

}  // namespace pw
