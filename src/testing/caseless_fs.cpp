#include "testing/caseless_fs.h"

#include <cerrno>

#include "platform/dos_names.h"
#include "platform/host_path.h"

namespace tarnwick::test {

std::string CaselessFs::on_disk(const std::string& path) {
  set_error(0);
  if (path.size() <= top_.size() || !host_path_within(path, top_)) return path;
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
  set_error(EEXIST);
  return true;
}

bool CaselessFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  return inner().list_dir(on_disk(dir), out);
}

EntryKind CaselessFs::kind(const std::string& path, bool follow_links) {
  return inner().kind(on_disk(path), follow_links);
}

bool CaselessFs::identity(const std::string& path, FileIdentity* out) {
  return inner().identity(on_disk(path), out);
}

bool CaselessFs::file_mode(const std::string& path, FileMode* out) {
  return inner().file_mode(on_disk(path), out);
}

int CaselessFs::open_read(const std::string& path) { return inner().open_read(on_disk(path)); }

int CaselessFs::open_to_extend(const std::string& path, int64_t keep) {
  return inner().open_to_extend(on_disk(path), keep);
}

int CaselessFs::open_to_overwrite(const std::string& path, int64_t size) {
  return inner().open_to_overwrite(on_disk(path), size);
}

bool CaselessFs::reserve(const std::string& path, int64_t size) {
  return inner().reserve(on_disk(path), size);
}

int CaselessFs::create_new(const std::string& path) {
  if (other_spelling_exists(path)) return -1;
  return inner().create_new(join_host(on_disk(host_parent(path)), host_base_name(path)));
}

bool CaselessFs::sync_dir(const std::string& dir) { return inner().sync_dir(on_disk(dir)); }

bool CaselessFs::rename(const std::string& from, const std::string& to) {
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

bool CaselessFs::remove_file(const std::string& path) { return inner().remove_file(on_disk(path)); }

bool CaselessFs::remove_dir(const std::string& path) { return inner().remove_dir(on_disk(path)); }

bool CaselessFs::make_dir(const std::string& path) {
  if (other_spelling_exists(path)) return false;
  return inner().make_dir(join_host(on_disk(host_parent(path)), host_base_name(path)));
}

bool CaselessFs::read_link(const std::string& path, std::string* target) {
  return inner().read_link(on_disk(path), target);
}

bool CaselessFs::make_hard_link(const std::string& existing, const std::string& path) {
  if (other_spelling_exists(path)) return false;
  return inner().make_hard_link(on_disk(existing),
                                join_host(on_disk(host_parent(path)), host_base_name(path)));
}

bool CaselessFs::make_link(const std::string& target, const std::string& path) {
  if (other_spelling_exists(path)) return false;
  return inner().make_link(target, join_host(on_disk(host_parent(path)), host_base_name(path)));
}

bool CaselessFs::real_path(const std::string& path, std::string* out) {
  return inner().real_path(on_disk(path), out);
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
