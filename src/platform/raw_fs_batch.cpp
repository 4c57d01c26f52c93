/*
 * Shares indexed flushes between the calling thread and a few helpers, then joins them before
 * reading the results.
 */
#include "platform/raw_fs_batch.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tarnwick {

int flush_from_threads(size_t count, const std::function<int(size_t)>& flush) {
  std::atomic<size_t> next{0};
  std::vector<int> errors(count, 0);
  auto work = [&] {
    // The atomic increment hands each index to one thread, so the slots of `errors` need no lock.
    for (size_t i = next++; i < count; i = next++) errors[i] = flush(i);
  };
  // Rounds up: 16 paths give 1 thread, 17 give 2.
  size_t threads = std::min<size_t>(4, (count + 15) / 16);
  if (threads > 1) {
    // Counting them reads a file of the kernel's on Linux.
    static const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min(threads, processors);
  }
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  for (int error : errors) {
    if (error != 0) return error;
  }
  return 0;
}

}  // namespace tarnwick
