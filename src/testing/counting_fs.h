// A file system for tests that counts how often each file is opened for
// reading, by its name (the last component of its path, in any case), and
// passes every call on unchanged: to show that an operation reads each of
// its inputs once.
#ifndef TARNWICK_TESTING_COUNTING_FS_H_
#define TARNWICK_TESTING_COUNTING_FS_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "testing/forwarding_fs.h"

namespace tarnwick {

class CountingFs : public ForwardingFs {
 public:
  explicit CountingFs(RawFs& inner) : ForwardingFs(inner) {}

  int open_read(const std::string& path) override {
    ++reads_[dos_upper(host_base_name(path))];
    return ForwardingFs::open_read(path);
  }

  // How often a file named `name` was opened for reading since the start
  // or the last `reset`.
  int64_t reads_of(std::string_view name) const {
    auto found = reads_.find(dos_upper(name));
    return found == reads_.end() ? 0 : found->second;
  }
  void reset() { reads_.clear(); }

 private:
  std::map<std::string, int64_t> reads_;
};

}  // namespace tarnwick

#endif  // TARNWICK_TESTING_COUNTING_FS_H_
