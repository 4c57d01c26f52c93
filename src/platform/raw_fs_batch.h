// Flushing many paths at one barrier from a few threads at once, for a
// host that cannot flush a whole file system in one call: the disk then
// sees many flushes together rather than one after another.
#ifndef TARNWICK_PLATFORM_RAW_FS_BATCH_H_
#define TARNWICK_PLATFORM_RAW_FS_BATCH_H_

#include <cstddef>
#include <functional>

namespace tarnwick {

// Calls `flush(i)` once for every i below `count`, from up to 4 threads
// (one for every 16 paths, and no more than there are processors, which
// are counted once a process). `flush` gives 0 or the errno value of its
// failure, and must be safe to call from several threads at once. The
// error of the failure at the lowest index; 0 when none failed.
int flush_from_threads(size_t count, const std::function<int(size_t)>& flush);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_RAW_FS_BATCH_H_
