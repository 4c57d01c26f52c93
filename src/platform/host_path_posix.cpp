// Host paths on a POSIX system: one separator, "/", which is also the root.
#include "platform/host_path.h"

namespace tarnwick {

std::string join_host(const std::string& folder, std::string_view name) {
  std::string path = folder;
  // An empty folder gets the slash too: "" and "A" give "/A".
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string host_parent(const std::string& folder) {
  size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos) return folder;
  // The root is kept here, since cutting "/home" at 0 would leave an empty string.
  if (slash == 0) return "/";
  return folder.substr(0, slash);
}

std::string_view host_base_name(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool host_path_within(std::string_view path, std::string_view folder) {
  if (path.substr(0, folder.size()) != folder) return false;
  // "/FS5X" begins with "/FS5" but goes on with "X", so it lies outside. Equal sizes are tested
  // first to keep the index in range.
  return path.size() == folder.size() || folder.ends_with('/') ||
         path[folder.size()] == '/';
}

}  // namespace tarnwick
