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

#include <cstdint>
#include <string>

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

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_ROOT_LOCK_H_
