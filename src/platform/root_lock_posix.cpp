// RootLock on a POSIX system: flock on the root folder, opened for reading.
// Such a lock belongs to the open folder, so it ends when the process does,
// and any path to the same folder (through a link, say) meets it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/root_lock.h"

namespace tarnwick {

RootLock::~RootLock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool RootLock::take(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // nothing to lock; the start-up check will say why
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  handle_ = fd;
  return true;
}

}  // namespace tarnwick
