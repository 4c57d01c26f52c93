/*
 * Wraps another raw file system and lets a call that names a path through only when that path lies
 * in one folder, the jail. Each such call first asks inside, which goes by spelling alone; a
 * refusal is counted, the first refused path is kept, and the wrapped file system is not called.
 * Calls on an open handle are passed straight on, since open_read and create_new tested the path.
 * Both kinds reset the wrapper's own error, so last_error describes the latest call.
 */
#include "platform/jail_fs.h"

#include <cerrno>
#include <string_view>

namespace tarnwick {
namespace {

// True when one component of `path` is "." or "..".
bool has_dot_component(std::string_view path) {
  // Both separators split, on every host. "/a/../b" yields "", "a" and then "..", which ends the
  // search; a name such as "..x" is no match because whole components are compared.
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

// Trailing separators are dropped because inside expects one right after the jail's length: with
// "/t/FS5/" kept, "/t/FS5/A" would be refused.
JailFs::JailFs(RawFs& inner, std::string jail) : inner_(inner), jail_(std::move(jail)) {
  while (jail_.size() > 1 && (jail_.back() == '/' || jail_.back() == '\\')) jail_.pop_back();
}

bool JailFs::inside(const std::string& path) {
  own_error_ = 0;
  // "/t/FS5X" is refused for the jail "/t/FS5", as its next character is no separator. Dots are
  // looked for only behind the jail part, since "/t/FS5/../x" would pass the prefix test and still
  // lead out.
  bool in = path.compare(0, jail_.size(), jail_) == 0 &&
            (path.size() == jail_.size() || path[jail_.size()] == '/' ||
             path[jail_.size()] == '\\') &&
            !has_dot_component(std::string_view(path).substr(jail_.size()));
  if (in) return true;
  if (escapes_++ == 0) first_escape_ = path;
  own_error_ = EACCES;
  return false;
}

int JailFs::last_error() const {
  // A refusal never reached the wrapped file system, whose own last error would belong to an
  // earlier call.
  return own_error_ != 0 ? own_error_ : inner_.last_error();
}

bool JailFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  return inside(dir) && inner_.list_dir(dir, out);
}

EntryKind JailFs::kind(const std::string& path, bool follow_links) {
  // A refused path looks missing to the caller; only last_error tells the two apart.
  return inside(path) ? inner_.kind(path, follow_links) : EntryKind::kMissing;
}

bool JailFs::identity(const std::string& path, FileIdentity* out) {
  return inside(path) && inner_.identity(path, out);
}

int JailFs::open_read(const std::string& path) {
  return inside(path) ? inner_.open_read(path) : -1;
}

int JailFs::create_new(const std::string& path) {
  return inside(path) ? inner_.create_new(path) : -1;
}

long JailFs::read(int handle, char* buffer, size_t size) {
  // Without this reset an earlier refusal would hide the error of this call.
  own_error_ = 0;
  return inner_.read(handle, buffer, size);
}

bool JailFs::write(int handle, const char* buffer, size_t size) {
  own_error_ = 0;
  return inner_.write(handle, buffer, size);
}

int64_t JailFs::copy_rest(int from, int to, bool* read_failed) {
  own_error_ = 0;
  return inner_.copy_rest(from, to, read_failed);
}

bool JailFs::file_mode(const std::string& path, FileMode* out) {
  return inside(path) && inner_.file_mode(path, out);
}

bool JailFs::set_file_mode(int handle, const FileMode& mode) {
  own_error_ = 0;
  return inner_.set_file_mode(handle, mode);
}

bool JailFs::sync(int handle) {
  own_error_ = 0;
  return inner_.sync(handle);
}

bool JailFs::close(int handle) {
  own_error_ = 0;
  return inner_.close(handle);
}

bool JailFs::sync_dir(const std::string& dir) {
  return inside(dir) && inner_.sync_dir(dir);
}

bool JailFs::rename(const std::string& from, const std::string& to) {
  // Both ends must be inside. A refused source ends the test, so one call adds at most one escape.
  return inside(from) && inside(to) && inner_.rename(from, to);
}

bool JailFs::remove_file(const std::string& path) {
  return inside(path) && inner_.remove_file(path);
}

bool JailFs::remove_dir(const std::string& path) {
  return inside(path) && inner_.remove_dir(path);
}

bool JailFs::make_dir(const std::string& path) {
  return inside(path) && inner_.make_dir(path);
}

bool JailFs::read_link(const std::string& path, std::string* target) {
  return inside(path) && inner_.read_link(path, target);
}

bool JailFs::make_link(const std::string& target, const std::string& path) {
  // The link's own place must be inside; where it points is only text.
  return inside(path) && inner_.make_link(target, path);
}

}  // namespace tarnwick
