// A RawFs wrapper for tests that shows what a full disk or a sudden death
// of the process does to the files.
//
// It passes every call to the wrapped file system, but:
//  - full disk: once the byte budget is spent, or from the n-th write call
//    on, writes fail with ENOSPC and write nothing;
//  - crash: from the n-th change on (a file created, written, renamed or
//    removed, a folder or link made or removed) no change reaches the disk
//    any more; each such call fails with EIO. Reads go on working, so a
//    test can let the program run to its end and then look at what a
//    crash at that instant would have left behind.
// Counting starts at 1; 0 turns a fault off.
#ifndef TARNWICK_PLATFORM_FAULTY_FS_H_
#define TARNWICK_PLATFORM_FAULTY_FS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raw_fs.h"

namespace tarnwick {

class FaultyFs : public RawFs {
 public:
  explicit FaultyFs(RawFs& inner) : inner_(inner) {}

  void fail_writes_from(int64_t nth_write) { fail_write_at_ = nth_write; }
  void set_space_left(int64_t bytes) { space_left_ = bytes; }
  void crash_at_change(int64_t nth_change) { crash_at_ = nth_change; }
  // Back to a healthy disk and a live process, counts at zero.
  void reset();

  bool crashed() const { return crashed_; }
  bool disk_full() const { return disk_full_; }

  bool list_dir(const std::string& dir, std::vector<RawEntry>* out) override;
  EntryKind kind(const std::string& path, bool follow_links) override;
  bool identity(const std::string& path, FileIdentity* out) override;
  int open_read(const std::string& path) override;
  int create_new(const std::string& path) override;
  long read(int handle, char* buffer, size_t size) override;
  bool write(int handle, const char* buffer, size_t size) override;
  bool sync(int handle) override;
  bool close(int handle) override;
  bool sync_dir(const std::string& dir) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& path) override;
  bool remove_dir(const std::string& path) override;
  bool make_dir(const std::string& path) override;
  bool read_link(const std::string& path, std::string* target) override;
  bool make_link(const std::string& target, const std::string& path) override;
  int last_error() const override;

 private:
  // Counts one change; false when the process counts as dead by now.
  bool change_allowed();

  RawFs& inner_;
  int64_t fail_write_at_ = 0;
  int64_t space_left_ = -1;
  int64_t crash_at_ = 0;
  int64_t changes_ = 0;
  int64_t writes_ = 0;
  bool crashed_ = false;
  bool disk_full_ = false;
  int own_error_ = 0;
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_FAULTY_FS_H_
