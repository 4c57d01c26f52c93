/*
 * Gives each path-taking call the same shape: map the path for the use the call makes of it, then
 * call the wrapped file system with the result. The derived class decides in `map`, and a refusal
 * becomes the call's own failure value: false, -1 or `EntryKind::kMissing`.
 */
#include "testing/path_mapping_fs.h"

namespace tarnwick {

bool PathMappingFs::mapped(const std::string& path, Use use, std::string* out) {
  // The calls below use `inner()`, which does not clear the error, so without this an earlier
  // refusal would hide the wrapped file system's own cause in `last_error()`.
  set_error(0);
  return map(path, use, out);
}

bool PathMappingFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  std::string at;
  return mapped(dir, Use::kFollowed, &at) && inner().list_dir(at, out);
}

EntryKind PathMappingFs::kind(const std::string& path, bool follow_links) {
  std::string at;
  // This call has no failure value, so a refused path looks like a missing one; only
  // `last_error()` tells them apart.
  if (!mapped(path, follow_links ? Use::kFollowed : Use::kEntry, &at)) return EntryKind::kMissing;
  return inner().kind(at, follow_links);
}

bool PathMappingFs::identity(const std::string& path, FileIdentity* out) {
  std::string at;
  return mapped(path, Use::kFollowed, &at) && inner().identity(at, out);
}

bool PathMappingFs::file_mode(const std::string& path, FileMode* out) {
  std::string at;
  return mapped(path, Use::kFollowed, &at) && inner().file_mode(at, out);
}

int PathMappingFs::open_read(const std::string& path) {
  std::string at;
  return mapped(path, Use::kFollowed, &at) ? inner().open_read(at) : -1;
}

int PathMappingFs::create_new(const std::string& path) {
  std::string at;
  return mapped(path, Use::kMade, &at) ? inner().create_new(at) : -1;
}

int PathMappingFs::open_to_extend(const std::string& path, int64_t keep) {
  std::string at;
  // Mapped as the entry itself, so a link at the end of the path is not followed when the mapping
  // is made.
  return mapped(path, Use::kEntry, &at) ? inner().open_to_extend(at, keep) : -1;
}

int PathMappingFs::open_to_overwrite(const std::string& path, int64_t size) {
  std::string at;
  return mapped(path, Use::kEntry, &at) ? inner().open_to_overwrite(at, size) : -1;
}

bool PathMappingFs::reserve(const std::string& path, int64_t size) {
  std::string at;
  return mapped(path, Use::kFollowed, &at) && inner().reserve(at, size);
}

bool PathMappingFs::sync_dir(const std::string& dir) {
  std::string at;
  return mapped(dir, Use::kFollowed, &at) && inner().sync_dir(at);
}

bool PathMappingFs::rename(const std::string& from, const std::string& to) {
  std::string source, target;
  // `from` is mapped first, and when it is refused `to` is not mapped at all, so a mapping that
  // counts refusals counts one for the call.
  return mapped(from, Use::kEntry, &source) && mapped(to, Use::kEntry, &target) &&
         inner().rename(source, target);
}

bool PathMappingFs::remove_file(const std::string& path) {
  std::string at;
  return mapped(path, Use::kEntry, &at) && inner().remove_file(at);
}

bool PathMappingFs::remove_dir(const std::string& path) {
  std::string at;
  return mapped(path, Use::kEntry, &at) && inner().remove_dir(at);
}

bool PathMappingFs::make_dir(const std::string& path) {
  std::string at;
  return mapped(path, Use::kMade, &at) && inner().make_dir(at);
}

bool PathMappingFs::read_link(const std::string& path, std::string* target) {
  std::string at;
  return mapped(path, Use::kEntry, &at) && inner().read_link(at, target);
}

bool PathMappingFs::make_link(const std::string& target, const std::string& path) {
  std::string at;
  // Only the place of the new link is mapped, so a jail does not refuse a link whose text points
  // outside.
  return mapped(path, Use::kMade, &at) && inner().make_link(target, at);
}

bool PathMappingFs::make_hard_link(const std::string& existing, const std::string& path) {
  std::string source, at;
  // The two paths differ in use: `existing` is an entry already there, while `path` is one still
  // to be made.
  return mapped(existing, Use::kEntry, &source) && mapped(path, Use::kMade, &at) &&
         inner().make_hard_link(source, at);
}

bool PathMappingFs::real_path(const std::string& path, std::string* out) {
  // Asking where a link leads reads nothing there.
  std::string at;
  return mapped(path, Use::kEntry, &at) && inner().real_path(at, out);
}

bool PathMappingFs::find_name(const std::string& dir, std::string_view name, RawEntry* out) {
  std::string at;
  // Only the folder is mapped; `name` goes on as given, for the wrapped file system to look up.
  return mapped(dir, Use::kFollowed, &at) && inner().find_name(at, name, out);
}

}  // namespace tarnwick
