// Host paths on Windows: "\" and "/" both separate; a path starts at a drive
// ("C:\"), a share ("\\server\share\"), or either of them behind the "\\?\"
// prefix of long paths. New paths are joined with "\".
#include "platform/host_path.h"

namespace tarnwick {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where the first separator at or after `from` is, or the length of `path`.
size_t separator_from(std::string_view path, size_t from) {
  while (from < path.size() && !is_separator(path[from])) ++from;
  return from;
}

// The length of the part of `path` that names the top of its file system,
// separator included: 3 for "C:\x", 2 for the drive-relative "C:x", 15 for
// "\\server\share\x", 7 for "\\?\C:\x", 0 for a relative path.
size_t root_length(std::string_view path) {
  if (path.size() >= 2 && is_letter(path[0]) && path[1] == ':') {
    return path.size() >= 3 && is_separator(path[2]) ? 3 : 2;
  }
  if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    size_t start = 2;
    bool verbatim = path.size() >= 4 && (path[2] == '?' || path[2] == '.') &&
                    is_separator(path[3]);
    if (verbatim) {
      std::string_view rest = path.substr(4);
      if (rest.size() >= 2 && is_letter(rest[0]) && rest[1] == ':') {
        return 4 + (rest.size() >= 3 && is_separator(rest[2]) ? 3 : 2);
      }
      bool unc = rest.size() >= 4 && (rest.substr(0, 3) == "UNC" || rest.substr(0, 3) == "unc") &&
                 is_separator(rest[3]);
      if (!unc) {  // "\\?\Volume{...}\"
        size_t end = separator_from(path, 4);
        return end < path.size() ? end + 1 : end;
      }
      start = 8;
    }
    size_t server_end = separator_from(path, start);
    if (server_end >= path.size()) return path.size();
    size_t share_end = separator_from(path, server_end + 1);
    return share_end < path.size() ? share_end + 1 : share_end;
  }
  return !path.empty() && is_separator(path[0]) ? 1 : 0;
}

}  // namespace

std::string join_host(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && !is_separator(path.back()) && !(path.size() == 2 && path[1] == ':')) {
    path.push_back('\\');
  }
  path.append(name);
  return path;
}

std::string host_parent(const std::string& folder) {
  size_t root = root_length(folder);
  if (folder.size() <= root) return folder;
  size_t cut = folder.size();
  while (cut > root && !is_separator(folder[cut - 1])) --cut;
  if (cut == 0) return folder;  // a relative name: no parent to name
  while (cut > root && is_separator(folder[cut - 1])) --cut;
  return folder.substr(0, cut);
}

std::string_view host_base_name(std::string_view path) {
  size_t start = path.size();
  while (start > 0 && !is_separator(path[start - 1])) --start;
  return path.substr(start);
}

bool host_path_within(std::string_view path, std::string_view folder) {
  if (path.substr(0, folder.size()) != folder) return false;
  return path.size() == folder.size() || (!folder.empty() && is_separator(folder.back())) ||
         is_separator(path[folder.size()]);
}

}  // namespace tarnwick
