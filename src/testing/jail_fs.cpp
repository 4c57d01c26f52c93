#include "testing/jail_fs.h"

#include <cerrno>
#include <string_view>

#include "platform/host_path.h"

namespace tarnwick {
namespace {

// True when one component of `path` is "." or "..".
bool has_dot_component(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "." || part == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

JailFs::JailFs(RawFs& inner, std::string jail)
    : ForwardingFs(inner), jail_(std::move(jail)) {
  while (jail_.size() > 1 && (jail_.back() == '/' || jail_.back() == '\\')) jail_.pop_back();
}

bool JailFs::inside(const std::string& path, bool follow_last) {
  set_error(0);
  bool in = path.compare(0, jail_.size(), jail_) == 0 &&
            (path.size() == jail_.size() || path[jail_.size()] == '/' ||
             path[jail_.size()] == '\\') &&
            !has_dot_component(std::string_view(path).substr(jail_.size())) &&
            really_inside(path, follow_last);
  set_error(0);
  if (in) return true;
  if (escapes_++ == 0) first_escape_ = path;
  set_error(EACCES);
  return false;
}

bool JailFs::really_inside(const std::string& path, bool follow_last) {
  if (real_jail_.empty() && !inner().real_path(jail_, &real_jail_)) real_jail_ = jail_;
  if (path.size() == jail_.size()) return true;  // the jail's own entry
  // An entry that is not there (yet) is where the nearest folder above it
  // that is there really is.
  std::string at = follow_last ? path : host_parent(path);
  std::string real;
  while (!inner().real_path(at, &real)) {
    std::string up = host_parent(at);
    if (up == at) return false;
    at = std::move(up);
  }
  return host_path_within(real, real_jail_);
}

bool JailFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  return inside(dir, true) && inner().list_dir(dir, out);
}

EntryKind JailFs::kind(const std::string& path, bool follow_links) {
  return inside(path, follow_links) ? inner().kind(path, follow_links) : EntryKind::kMissing;
}

bool JailFs::identity(const std::string& path, FileIdentity* out) {
  return inside(path, true) && inner().identity(path, out);
}

int JailFs::open_read(const std::string& path) {
  return inside(path, true) ? inner().open_read(path) : -1;
}

int JailFs::open_to_extend(const std::string& path, int64_t keep) {
  return inside(path, false) ? inner().open_to_extend(path, keep) : -1;
}

int JailFs::open_to_overwrite(const std::string& path, int64_t size) {
  return inside(path, false) ? inner().open_to_overwrite(path, size) : -1;
}

bool JailFs::reserve(const std::string& path, int64_t size) {
  return inside(path, false) && inner().reserve(path, size);
}

int JailFs::create_new(const std::string& path) {
  return inside(path, false) ? inner().create_new(path) : -1;
}

bool JailFs::file_mode(const std::string& path, FileMode* out) {
  return inside(path, true) && inner().file_mode(path, out);
}

bool JailFs::sync_dir(const std::string& dir) {
  return inside(dir, true) && inner().sync_dir(dir);
}

bool JailFs::rename(const std::string& from, const std::string& to) {
  return inside(from, false) && inside(to, false) && inner().rename(from, to);
}

bool JailFs::remove_file(const std::string& path) {
  return inside(path, false) && inner().remove_file(path);
}

bool JailFs::remove_dir(const std::string& path) {
  return inside(path, false) && inner().remove_dir(path);
}

bool JailFs::make_dir(const std::string& path) {
  return inside(path, false) && inner().make_dir(path);
}

bool JailFs::read_link(const std::string& path, std::string* target) {
  return inside(path, false) && inner().read_link(path, target);
}

bool JailFs::make_hard_link(const std::string& existing, const std::string& path) {
  return inside(existing, false) && inside(path, false) && inner().make_hard_link(existing, path);
}

bool JailFs::make_link(const std::string& target, const std::string& path) {
  // The link's own place must be inside; where it points is only text.
  return inside(path, false) && inner().make_link(target, path);
}

bool JailFs::find_name(const std::string& dir, std::string_view name, RawEntry* out) {
  return inside(dir, true) && inner().find_name(dir, name, out);
}

bool JailFs::real_path(const std::string& path, std::string* out) {
  // Asking where a link leads reads nothing there.
  return inside(path, false) && inner().real_path(path, out);
}

}  // namespace tarnwick
