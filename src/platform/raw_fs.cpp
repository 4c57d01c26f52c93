#include "platform/raw_fs.h"

#include <vector>

namespace tarnwick {

int64_t RawFs::copy_rest(int from, int to, bool* read_failed) {
  std::vector<char> buffer(1 << 20);
  int64_t total = 0;
  for (;;) {
    long got = read(from, buffer.data(), buffer.size());
    *read_failed = got < 0;
    if (got < 0) return -1;
    if (got == 0) return total;
    if (!write(to, buffer.data(), static_cast<size_t>(got))) return -1;
    total += got;
  }
}

bool RawFs::real_path(const std::string&, std::string*) { return false; }

}  // namespace tarnwick
