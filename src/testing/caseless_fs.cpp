/*
 * Makes a disk that tells case apart behave like one that does not, by turning each path into the
 * spelling found on the inner disk before acting on it. Lookups, renames and path mapping all rest
 * on that one search, which lists every folder from the top down.
 */
#include "testing/caseless_fs.h"

#include <cerrno>
#include <vector>

#include "platform/dos_names.h"
#include "platform/host_path.h"

namespace tarnwick::test {

std::string CaselessFs::on_disk(const std::string& path) {
  set_error(0);
  if (path.size() <= top_.size() || !host_path_within(path, top_)) return path;
  // The parent is resolved first, ending at the top, which is returned as given. With `ab/C.WAV`
  // on disk below the top, `AB/c.wav` becomes `ab`, then `ab/C.WAV`.
  std::string folder = on_disk(host_parent(path));
  std::string name(host_base_name(path));
  std::vector<RawEntry> entries;
  if (inner().list_dir(folder, &entries)) {
    for (const RawEntry& entry : entries) {
      if (dos_upper(entry.name) == dos_upper(name)) return join_host(folder, entry.name);
    }
  }
  return join_host(folder, name);
}

bool CaselessFs::other_spelling_exists(const std::string& path) {
  std::string found = on_disk(path);
  if (host_base_name(found) == host_base_name(path) ||
      inner().kind(found, false) == EntryKind::kMissing) {
    return false;
  }
  // Set only after the search, because on_disk clears the error.
  set_error(EEXIST);
  return true;
}

bool CaselessFs::map(const std::string& path, Use use, std::string* mapped) {
  if (use != Use::kMade) {
    *mapped = on_disk(path);
    return true;
  }
  if (other_spelling_exists(path)) return false;
  *mapped = join_host(on_disk(host_parent(path)), host_base_name(path));
  return true;
}

bool CaselessFs::rename(const std::string& from, const std::string& to) {
  // With A.WAV on disk, renaming x to a.wav must remove A.WAV first, or the inner disk would keep
  // both.
  std::string source = on_disk(from);
  std::string replaced = on_disk(to);
  std::string target = join_host(host_parent(replaced), host_base_name(to));
  // The entry replaced goes, and the file takes the spelling it was renamed
  // to; renaming a name to another spelling of itself just respells it.
  if (replaced != target && replaced != source &&
      inner().kind(replaced, false) == EntryKind::kFile && !inner().remove_file(replaced)) {
    return false;
  }
  return inner().rename(source, target);
}

bool CaselessFs::find_name(const std::string& dir, std::string_view name, RawEntry* out) {
  std::string found = on_disk(join_host(dir, name));
  EntryKind kind = inner().kind(found, false);
  if (kind == EntryKind::kMissing) return false;
  out->name = std::string(host_base_name(found));
  out->kind = kind;
  return true;
}

}  // namespace tarnwick::test
