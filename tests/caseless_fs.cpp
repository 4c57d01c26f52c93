/*
 * Gives a disk that tells case apart the manners of one that does not: a path is first respelled
 * to match what the folder listings hold, then handed to the inner file system. Calls that make an
 * entry first look for another spelling of its name and refuse if there is one. That refusal is
 * kept in own_error_, which on_disk clears for calls that take a path and the handle calls clear
 * for themselves.
 */
#include "caseless_fs.h"

#include <cerrno>

#include "platform/dos_names.h"
#include "platform/host_path.h"

namespace tarnwick::test {

// Works from the top folder down, since a folder can be listed only under its real name. With top
// /t holding NewFiles/SpData, the path /t/newfiles/spdata first has its parent turned into
// /t/NewFiles, whose listing then gives SpData. The top itself, and a path outside it, come back
// unchanged, which ends the recursion. So does the last name when no entry matches or the folder
// cannot be listed.
std::string CaselessFs::on_disk(const std::string& path) {
  own_error_ = 0;
  if (path.size() <= top_.size() || !host_path_within(path, top_)) return path;
  std::string folder = on_disk(host_parent(path));
  std::string name(host_base_name(path));
  std::vector<RawEntry> entries;
  if (inner_.list_dir(folder, &entries)) {
    for (const RawEntry& entry : entries) {
      if (dos_upper(entry.name) == dos_upper(name)) return join_host(folder, entry.name);
    }
  }
  return join_host(folder, name);
}

// False when the very same spelling exists: the inner call then meets that entry and reports the
// clash itself. Links are not followed, so a link whose target is gone still takes its name.
bool CaselessFs::other_spelling_exists(const std::string& path) {
  std::string found = on_disk(path);
  if (host_base_name(found) == host_base_name(path) ||
      inner_.kind(found, false) == EntryKind::kMissing) {
    return false;
  }
  // Set after on_disk has run, because on_disk clears it.
  own_error_ = EEXIST;
  return true;
}

bool CaselessFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  return inner_.list_dir(on_disk(dir), out);
}

EntryKind CaselessFs::kind(const std::string& path, bool follow_links) {
  return inner_.kind(on_disk(path), follow_links);
}

bool CaselessFs::identity(const std::string& path, FileIdentity* out) {
  return inner_.identity(on_disk(path), out);
}

bool CaselessFs::file_mode(const std::string& path, FileMode* out) {
  return inner_.file_mode(on_disk(path), out);
}

// No path passes through on_disk here, so an EEXIST left by an earlier refusal has to be cleared
// by hand.
bool CaselessFs::set_file_mode(int handle, const FileMode& mode) {
  own_error_ = 0;
  return inner_.set_file_mode(handle, mode);
}

int CaselessFs::open_read(const std::string& path) { return inner_.open_read(on_disk(path)); }

int CaselessFs::create_new(const std::string& path) {
  if (other_spelling_exists(path)) return -1;
  return inner_.create_new(join_host(on_disk(host_parent(path)), host_base_name(path)));
}

long CaselessFs::read(int handle, char* buffer, size_t size) {
  own_error_ = 0;
  return inner_.read(handle, buffer, size);
}

bool CaselessFs::write(int handle, const char* buffer, size_t size) {
  own_error_ = 0;
  return inner_.write(handle, buffer, size);
}

int64_t CaselessFs::copy_rest(int from, int to, bool* read_failed) {
  own_error_ = 0;
  return inner_.copy_rest(from, to, read_failed);
}

bool CaselessFs::sync(int handle) {
  own_error_ = 0;
  return inner_.sync(handle);
}

bool CaselessFs::close(int handle) {
  own_error_ = 0;
  return inner_.close(handle);
}

bool CaselessFs::sync_dir(const std::string& dir) { return inner_.sync_dir(on_disk(dir)); }

// Renaming tmp to PLANE.DAT where Plane.Dat exists removes Plane.Dat first; otherwise the two
// spellings would stand side by side on the inner disk. If that removal fails, the source stays
// where it was.
bool CaselessFs::rename(const std::string& from, const std::string& to) {
  std::string source = on_disk(from);
  std::string replaced = on_disk(to);
  std::string target = join_host(host_parent(replaced), host_base_name(to));
  // The entry replaced goes, and the file takes the spelling it was renamed
  // to; renaming a name to another spelling of itself just respells it.
  if (replaced != target && replaced != source &&
      inner_.kind(replaced, false) == EntryKind::kFile && !inner_.remove_file(replaced)) {
    return false;
  }
  return inner_.rename(source, target);
}

bool CaselessFs::remove_file(const std::string& path) { return inner_.remove_file(on_disk(path)); }

bool CaselessFs::remove_dir(const std::string& path) { return inner_.remove_dir(on_disk(path)); }

bool CaselessFs::make_dir(const std::string& path) {
  if (other_spelling_exists(path)) return false;
  return inner_.make_dir(join_host(on_disk(host_parent(path)), host_base_name(path)));
}

bool CaselessFs::read_link(const std::string& path, std::string* target) {
  return inner_.read_link(on_disk(path), target);
}

// Only the link's own path is respelled; the target is stored as given.
bool CaselessFs::make_link(const std::string& target, const std::string& path) {
  if (other_spelling_exists(path)) return false;
  return inner_.make_link(target, join_host(on_disk(host_parent(path)), host_base_name(path)));
}

}  // namespace tarnwick::test
