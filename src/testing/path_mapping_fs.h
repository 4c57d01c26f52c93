// A test disk that hands every path of a call through one mapping before
// the call is passed on: the base of the caseless and the jailed disks,
// which differ only in how they map (a caseless disk finds the on-disk
// spelling; a jail refuses a path that leads out of it).
//
// Each path a call takes is mapped once, as what the call does with it
// says: an existing entry read through its links, the entry itself, or a
// new entry to be made. A mapping that refuses a path fails the call with
// the cause it set (`set_error`), and nothing is passed on. A link's
// target (`make_link`) is only text, and is passed on unmapped. Calls on a
// handle pass on as they are: the handle was opened through a path.
#ifndef TARNWICK_TESTING_PATH_MAPPING_FS_H_
#define TARNWICK_TESTING_PATH_MAPPING_FS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testing/forwarding_fs.h"

namespace tarnwick {

class PathMappingFs : public ForwardingFs {
 public:
  using ForwardingFs::ForwardingFs;

  // What a call does with a path.
  enum class Use {
    kFollowed,  // reads what is there, links followed
    kEntry,     // acts on the entry itself (a link as a link)
    kMade,      // makes a new entry there
  };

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
  bool find_name(const std::string& dir, std::string_view name, RawEntry* out) override;

 protected:
  // Where `path` is to be taken for `use`; false refuses the call, with
  // its cause set.
  virtual bool map(const std::string& path, Use use, std::string* mapped) = 0;

 private:
  // `map` with the cause of an earlier call cleared first.
  bool mapped(const std::string& path, Use use, std::string* out);
};

}  // namespace tarnwick

#endif  // TARNWICK_TESTING_PATH_MAPPING_FS_H_
