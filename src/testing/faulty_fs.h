// A file system for tests that shows what a full disk, a failing disk, a
// sudden death of the process or a power cut does to the files.
//
// It passes every call to the wrapped file system (forwarding_fs.h), but:
//  - full disk: once the byte budget is spent, or from the n-th write call
//    on, writes fail with ENOSPC and write nothing; once the entry budget
//    is spent (no free inodes), making a file, folder or link fails so;
//  - failing calls: from the n-th call of a kind on a path that names a
//    given file or folder on, that call fails with a given error (an
//    unreadable file, a folder that cannot be listed, a read-only folder);
//    the host's own lookup of a name (`find_name`) in a folder whose next
//    listing would fail fails too, uncounted, so that a lookup meets the
//    failing listing on every host;
//  - crash: from the n-th change on (a file created, written or given new
//    permissions, renamed or removed, a folder or link made or removed) no
//    change reaches the disk any more; each such call fails with EIO.
//    Reads go on working, so a test can let the program run to its end and
//    then look at what a crash at that instant would have left behind;
//  - power cut: it keeps account of what has not been flushed yet, the
//    files written since their last flush and the folders whose entries
//    changed since theirs, which a power cut at that instant could lose.
//    A flush only settles that account and does not reach the disk, which
//    spares the tests the cost of real flushes, unless `flush_for_real`
//    asks for it (for the tests of what really reaches a disk).
// Counting starts at 1; 0 turns a fault off.
#ifndef TARNWICK_TESTING_FAULTY_FS_H_
#define TARNWICK_TESTING_FAULTY_FS_H_

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/forwarding_fs.h"

namespace tarnwick {

class FaultyFs : public ForwardingFs {
 public:
  // The kinds of call that `fail_calls` and `calls` know.
  enum class Call { kList, kOpenRead, kRead, kCreate, kWrite, kMakeDir, kRemove, kRename };

  explicit FaultyFs(RawFs& inner) : ForwardingFs(inner) {}

  void fail_writes_from(int64_t nth_write) { fail_write_at_ = nth_write; }
  void set_space_left(int64_t bytes) { space_left_ = bytes; }
  void set_entries_left(int64_t entries) { entries_left_ = entries; }
  void crash_at_change(int64_t nth_change) { crash_at_ = nth_change; }
  // From the `nth` call of kind `call` on a path whose last component, or
  // the folder holding it, is named `name` (in any case) on, that call
  // fails with `error`. Calls on a handle count for the path it was opened
  // with, a rename for both of its paths.
  void fail_calls(Call call, std::string name, int error, int64_t nth = 1);
  // Passes flushes on to the wrapped file system too (or not again).
  void flush_for_real(bool real = true) { real_flushes_ = real; }
  // Back to a healthy disk and a live process, counts at zero, everything
  // counted as flushed; whether flushes are real stays as it was.
  void reset();

  bool crashed() const { return crashed_; }
  bool disk_full() const { return disk_full_; }
  // How many calls a `fail_calls` rule has made fail.
  int64_t refused() const { return refused_; }
  // How often a kind of call has been made.
  int64_t calls(Call call) const;

  // Host paths of the files with data not yet flushed, and of the folders
  // with entries not yet flushed, in byte order.
  std::vector<std::string> unflushed_files() const;
  std::vector<std::string> unflushed_folders() const;

  bool list_dir(const std::string& dir, std::vector<RawEntry>* out) override;
  bool set_file_mode(int handle, const FileMode& mode) override;
  int open_read(const std::string& path) override;
  int create_new(const std::string& path) override;
  int open_to_extend(const std::string& path, int64_t keep) override;
  // A rewrite in place takes no space up to the file's size or the room
  // reserved for it: a full disk does not stop those bytes.
  int open_to_overwrite(const std::string& path, int64_t size) override;
  bool reserve(const std::string& path, int64_t size) override;
  long read(int handle, char* buffer, size_t size) override;
  bool write(int handle, const char* buffer, size_t size) override;
  // Through this class's own reads and writes, so a copy counts and fails
  // as they do.
  int64_t copy_rest(int from, int to, bool* read_failed) override {
    return RawFs::copy_rest(from, to, read_failed);
  }
  bool sync(int handle) override;
  bool close(int handle) override;
  bool sync_dir(const std::string& dir) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& path) override;
  bool remove_dir(const std::string& path) override;
  bool make_dir(const std::string& path) override;
  bool make_link(const std::string& target, const std::string& path) override;
  bool make_hard_link(const std::string& existing, const std::string& path) override;
  bool find_name(const std::string& dir, std::string_view name, RawEntry* out) override;

 private:
  struct Rule {
    Call call;
    std::string name;  // upper case
    int error;
    int64_t nth;
    int64_t seen = 0;
  };

  // Counts a call of kind `call` on `path` (and `other_path`, for a rename);
  // false (and the error set) when a rule makes it fail.
  bool call_allowed(Call call, const std::string& path,
                    const std::string& other_path = std::string());
  // True when a rule would make the next listing of `dir` fail.
  bool listing_would_fail(const std::string& dir) const;
  // Counts one change; false when the process counts as dead by now.
  bool change_allowed();
  // Takes one entry of the budget; false when there is none left.
  bool entry_allowed();
  std::string path_of(int handle) const;
  // Notes a change of the entries of the folder holding `path`.
  void entries_changed(const std::string& path);
  // Carries what is noted about `from` and below it over to `to`.
  void moved(const std::string& from, const std::string& to);

  int64_t fail_write_at_ = 0;
  int64_t space_left_ = -1;
  int64_t entries_left_ = -1;
  int64_t crash_at_ = 0;
  int64_t changes_ = 0;
  int64_t writes_ = 0;
  bool crashed_ = false;
  bool disk_full_ = false;
  int64_t refused_ = 0;
  bool real_flushes_ = false;
  std::vector<Rule> rules_;
  std::map<Call, int64_t> counts_;
  std::map<int, std::string> handles_;
  std::map<std::string, int64_t> room_;  // reserved, by path
  std::map<int, int64_t> in_place_left_;  // bytes a rewrite may still write without space
  std::set<std::string> unflushed_files_;
  std::set<std::string> unflushed_folders_;
};

}  // namespace tarnwick

#endif  // TARNWICK_TESTING_FAULTY_FS_H_
