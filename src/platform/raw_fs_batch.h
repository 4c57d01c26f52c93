// Working through many paths at once from a few threads, for calls that
// mostly wait for the disk: a host that cannot flush a whole file system
// in one call flushes a batch's files this way, and a batch of removals
// goes this way on every host, since on some disks freeing a flushed
// file waits for the disk inside the call. Every thread is joined before
// these return: nothing goes on in the background.
#ifndef TARNWICK_PLATFORM_RAW_FS_BATCH_H_
#define TARNWICK_PLATFORM_RAW_FS_BATCH_H_

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/outcome.h"

namespace tarnwick {

// Calls `work(i)` once for every i below `count`, from up to `threads`
// threads (one for every `per_thread` paths, and no more than there are
// processors, which are counted once a process). `work` gives 0 or the
// errno value of its failure, and must be safe to call from several
// threads at once. Each call's result, by index.
std::vector<int> work_from_threads(size_t count, size_t threads, size_t per_thread,
                                   const std::function<int(size_t)>& work);

// `work_from_threads` for flushes (up to 4 threads, one for every 16
// paths): the error of the failure at the lowest index; 0 when none
// failed.
int flush_from_threads(size_t count, const std::function<int(size_t)>& flush);

// A batch of removals (RawFs::remove_files) goes from up to 8 threads,
// one for every 4 paths: a thread for each path of the few that an
// ordinary operation frees cost more to start than the waits it overlapped
// (the scripted session was slower so), while 500 flushed files went
// about three times as fast from 8 threads as from one.
inline constexpr size_t kRemovalThreads = 8;
inline constexpr size_t kRemovalsPerThread = 4;

// What a batch of removals came to, from each call's errno value (0: it
// went): `*gone` (when given) gets whether each went, `*first_error` the
// error at the lowest index (0 when none failed), and the outcome its
// cause.
Outcome batch_removed(const std::vector<int>& errors, std::vector<bool>* gone, int* first_error);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_RAW_FS_BATCH_H_
