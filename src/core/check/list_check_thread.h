#pragma once
// The list check on a thread of its own, beside another pass over the same lines (the converter's
// script): on a second core the check then costs no time of its own.

#include <exception>
#include <thread>
#include <vector>

#include "check/list_check.h"
#include "dialogue/line_list.h"

namespace pw {

class ListCheckThread {
 public:
  // Starts the check of `list`, which must stay unchanged and alive until the problems are taken.
  explicit ListCheckThread(const LineList& list, const NpcLists* npcLists = nullptr);
  // Waits for the check.
  ~ListCheckThread();
  ListCheckThread(const ListCheckThread&) = delete;
  ListCheckThread& operator=(const ListCheckThread&) = delete;

  // Waits for the check and hands over its problems, as CheckDialogueList gives them; what the check
  // threw is thrown here. Once only.
  std::vector<Problem> take();

 private:
  std::vector<Problem> problems_;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace pw
