/*
 * Judges each path in two steps, by its text against `jail_` and then by where the wrapped file
 * system says it leads, and hands on unchanged those that pass both. `map` is the way in from the
 * base class, and a refusal is recorded in `inside`.
 */
#include "testing/jail_fs.h"

#include <cerrno>
#include <string_view>

#include "platform/host_path.h"

namespace tarnwick {
namespace {

// True when one component of `path` is "." or "..".
bool has_dot_component(std::string_view path) {
  // Compares whole components, so "a/../b" is caught but "a/..b" is not.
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

// Trailing separators are dropped because `inside` expects one right after the jail's text.
JailFs::JailFs(RawFs& inner, std::string jail) : PathMappingFs(inner), jail_(std::move(jail)) {
  while (jail_.size() > 1 && (jail_.back() == '/' || jail_.back() == '\\')) jail_.pop_back();
}

bool JailFs::inside(const std::string& path, bool follow_last) {
  set_error(0);
  // The character after the prefix keeps out siblings: for the jail "/t/jail", "/t/jail2" fails on
  // its "2".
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
  // Climbs until something resolves; a path that is its own parent ends the search as a refusal.
  while (!inner().real_path(at, &real)) {
    std::string up = host_parent(at);
    if (up == at) return false;
    at = std::move(up);
  }
  return host_path_within(real, real_jail_);
}

bool JailFs::map(const std::string& path, Use use, std::string* mapped) {
  if (!inside(path, use == Use::kFollowed)) return false;
  *mapped = path;
  return true;
}

}  // namespace tarnwick
