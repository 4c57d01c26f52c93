// A disk that ignores case, for tests on hosts whose own disks tell case
// apart: a RawFs over a host folder that finds every entry below `top`
// under any spelling, as NTFS, exFAT, FAT and a default macOS volume do.
// It keeps the spelling a name was made with, refuses to make a second
// spelling of an existing name, and, as Windows does, gives a file renamed
// over another spelling of its name the spelling of the rename.
#ifndef TARNWICK_TESTING_CASELESS_FS_H_
#define TARNWICK_TESTING_CASELESS_FS_H_

#include <string>
#include <vector>

#include "testing/forwarding_fs.h"

namespace tarnwick::test {

class CaselessFs : public ForwardingFs {
 public:
  CaselessFs(RawFs& inner, std::string top) : ForwardingFs(inner), top_(std::move(top)) {}

  bool list_dir(const std::string& dir, std::vector<RawEntry>* out) override;
  EntryKind kind(const std::string& path, bool follow_links) override;
  bool identity(const std::string& path, FileIdentity* out) override;
  bool file_mode(const std::string& path, FileMode* out) override;
  int open_read(const std::string& path) override;
  int create_new(const std::string& path) override;
  int open_to_extend(const std::string& path, int64_t keep) override;
  int open_to_overwrite(const std::string& path, int64_t size) override;
  bool reserve(const std::string& path, int64_t size) override;
  bool sync_dir(const std::string& dir) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove_file(const std::string& path) override;
  bool remove_dir(const std::string& path) override;
  bool make_dir(const std::string& path) override;
  bool read_link(const std::string& path, std::string* target) override;
  bool make_link(const std::string& target, const std::string& path) override;
  bool make_hard_link(const std::string& existing, const std::string& path) override;
  bool real_path(const std::string& path, std::string* out) override;
  // As a host whose disk ignores case answers: the entry of any spelling
  // of `name`, under its on-disk name.
  bool find_name(const std::string& dir, std::string_view name, RawEntry* out) override;

 private:
  // `path` with every component below the top spelled as on disk, where
  // an entry of that name in any case exists.
  std::string on_disk(const std::string& path);
  // True (and EEXIST) when another spelling of `path`'s name exists.
  bool other_spelling_exists(const std::string& path);

  std::string top_;
};

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTING_CASELESS_FS_H_
