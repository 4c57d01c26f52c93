#include <sys/statvfs.h>

#include "platform/free_space.h"

namespace tarnwick {

bool free_space_at(const std::string& folder, uint64_t* bytes) {
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) != 0) return false;
  // The blocks a process without special rights may use.
  *bytes = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
  return true;
}

}  // namespace tarnwick
