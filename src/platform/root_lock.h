// One program per FS5 root: a lock on the root folder itself, held for the
// whole run.
//
// Two programs working on one root at once would each rewrite the records
// from what they read before the other wrote, and so lose installations.
// The lock is the host's own lock on the open folder, so it adds no file
// that DOS (or the simulator) could see, and it leaves with the process
// however that ends: on exit, on a kill, on a power cut there is nothing
// stale to clear by hand.
#ifndef TARNWICK_PLATFORM_ROOT_LOCK_H_
#define TARNWICK_PLATFORM_ROOT_LOCK_H_

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace tarnwick {

class RootLock {
 public:
  RootLock() = default;
  ~RootLock();
  RootLock(const RootLock&) = delete;
  RootLock& operator=(const RootLock&) = delete;

  // Takes the lock on host folder `folder` until this object goes. False
  // only when another program holds it. Where the host cannot lock that
  // folder at all (a disk without locks), there is no lock to take, and
  // the run goes on as it would without one.
  bool take(const std::string& folder);

 private:
  intptr_t handle_ = -1;  // the open folder that holds the lock, or -1
};

// Whether another program holds the lock on `folder` now: the lock is
// taken and let go at once, so a program that starts meanwhile may find it
// held for that moment (and waits for it, see take_root_lock).
inline bool root_lock_held(const std::string& folder) {
  RootLock probe;
  return !probe.take(folder);
}

// Takes the lock on `folder` into `lock`, trying again for a moment (half
// a second) while it is held, so that a report that only looked whether a
// program runs does not turn a start away.
inline bool take_root_lock(RootLock& lock, const std::string& folder) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (lock.take(folder)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_ROOT_LOCK_H_
