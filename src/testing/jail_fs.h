// A file system for tests, fuzzing and random sessions that keeps every
// call inside one folder, the jail.
//
// A call on a path outside the jail (or on a path with a "." or ".."
// component, which could lead out of it) is not passed on: it fails with
// EACCES and is counted, so a test can insist that the program never even
// tried to touch anything outside its FS5 root. Paths the program builds are
// lexical (file_view.h), so "inside" is decided on the text of the path
// first, and then on where the path really leads: through a symbolic link
// on the way (and, for a call that follows links, at its end) a path
// spelled inside may lead out, and such a call is an escape too. So a test
// sees that nothing outside was even read, not only that nothing changed.
#ifndef TARNWICK_TESTING_JAIL_FS_H_
#define TARNWICK_TESTING_JAIL_FS_H_

#include <cstdint>
#include <string>

#include "testing/path_mapping_fs.h"

namespace tarnwick {

// Calls on an open handle pass on unchecked: the handle was opened inside.
class JailFs : public PathMappingFs {
 public:
  JailFs(RawFs& inner, std::string jail);

  // How many calls tried to leave the jail, and the first such path.
  int64_t escapes() const { return escapes_; }
  const std::string& first_escape() const { return first_escape_; }

 protected:
  // Every path as it is, once it is seen to lie inside.
  bool map(const std::string& path, Use use, std::string* mapped) override;

 private:
  // True when `path` lies in the jail, its last component taken as what it
  // leads to with `follow_last`, else as the entry itself; otherwise counts
  // an escape.
  bool inside(const std::string& path, bool follow_last);
  // Whether `path` really leads into the jail, as `inside` takes it.
  bool really_inside(const std::string& path, bool follow_last);

  std::string jail_;
  std::string real_jail_;  // where the jail really is, once asked
  int64_t escapes_ = 0;
  std::string first_escape_;
};

}  // namespace tarnwick

#endif  // TARNWICK_TESTING_JAIL_FS_H_
