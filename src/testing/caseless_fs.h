// A disk that ignores case, for tests on hosts whose own disks tell case
// apart: a RawFs over a host folder that finds every entry below `top`
// under any spelling, as NTFS, exFAT, FAT and a default macOS volume do.
// It keeps the spelling a name was made with, refuses to make a second
// spelling of an existing name, and, as Windows does, gives a file renamed
// over another spelling of its name the spelling of the rename.
#ifndef TARNWICK_TESTING_CASELESS_FS_H_
#define TARNWICK_TESTING_CASELESS_FS_H_

#include <string>

#include "testing/path_mapping_fs.h"

namespace tarnwick::test {

class CaselessFs : public PathMappingFs {
 public:
  CaselessFs(RawFs& inner, std::string top) : PathMappingFs(inner), top_(std::move(top)) {}

  bool rename(const std::string& from, const std::string& to) override;
  // As a host whose disk ignores case answers: the entry of any spelling
  // of `name`, under its on-disk name.
  bool find_name(const std::string& dir, std::string_view name, RawEntry* out) override;

 protected:
  // An existing entry under its on-disk spelling; a new one in its
  // folder's on-disk spelling, refused (EEXIST) where another spelling of
  // its name exists.
  bool map(const std::string& path, Use use, std::string* mapped) override;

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
