/*
 * Spreads a batch of calls over the calling thread and a few helpers, which draw indices from one
 * shared atomic counter and put each result in its own slot. Results are therefore in index order,
 * and the flush and removal summaries report the lowest failing index, whichever thread failed
 * first.
 */
#include "platform/raw_fs_batch.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tarnwick {

std::vector<int> work_from_threads(size_t count, size_t threads, size_t per_thread,
                                   const std::function<int(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::vector<int> errors(count, 0);
  auto take_turns = [&] {
    for (size_t i = next++; i < count; i = next++) errors[i] = work(i);
  };
  // Rounds up: 17 paths at 16 per thread give (17 + 15) / 16 = 2 threads. A count of 0 gives 0,
  // and the caller's own turn then ends at once.
  threads = std::min(threads, (count + per_thread - 1) / per_thread);
  if (threads > 1) {
    // Counting them reads a file of the kernel's on Linux.
    static const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min(threads, processors);
  }
  std::vector<std::thread> helpers;
  // Starts at 1 because the calling thread takes turns too.
  for (size_t i = 1; i < threads; ++i) helpers.emplace_back(take_turns);
  take_turns();
  for (std::thread& helper : helpers) helper.join();
  return errors;
}

int flush_from_threads(size_t count, const std::function<int(size_t)>& flush) {
  for (int error : work_from_threads(count, 4, 16, flush)) {
    if (error != 0) return error;
  }
  return 0;
}

Outcome batch_removed(const std::vector<int>& errors, std::vector<bool>* gone, int* first_error) {
  *first_error = 0;
  if (gone != nullptr) gone->assign(errors.size(), false);
  for (size_t i = 0; i < errors.size(); ++i) {
    if (errors[i] == 0) {
      if (gone != nullptr) (*gone)[i] = true;
    } else if (*first_error == 0) {
      *first_error = errors[i];
    }
  }
  if (*first_error == 0) return Outcome::success();
  return Outcome::failure(cause_of_error(*first_error));
}

}  // namespace tarnwick
