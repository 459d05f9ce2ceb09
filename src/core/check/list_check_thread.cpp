#include "check/list_check_thread.h"

#include <utility>

#include "io/file_io.h"

namespace pw {

ListCheckThread::ListCheckThread(const LineList& list, const NpcLists* npcLists)
    : thread_(StartThreadWithoutInterrupts([this, &list, npcLists] {
        try {
          problems_ = CheckDialogueList(list, npcLists);
        } catch (...) {
          failure_ = std::current_exception();
        }
      })) {}

ListCheckThread::~ListCheckThread() {
  if (thread_.joinable()) thread_.join();
}

std::vector<Problem> ListCheckThread::take() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return std::move(problems_);
}

}  // namespace pw
