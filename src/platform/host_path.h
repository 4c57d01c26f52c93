// The syntax of host paths, which nothing outside the platform looks into.
//
// A host path is what the raw file system takes ("/home/a/FS5/PANELS" on a
// POSIX host, "C:\FS5\PANELS" or "\\server\share\FS5" on Windows). Code
// above the platform only ever gets host paths from here, from the file view
// or from the start folder, and only joins, splits and compares them through
// these functions, so that it holds no idea of which separators or roots a
// host has.
#ifndef TARNWICK_PLATFORM_HOST_PATH_H_
#define TARNWICK_PLATFORM_HOST_PATH_H_

#include <string>
#include <string_view>

namespace tarnwick {

// `folder` and then the entry `name` of it, with one separator between.
std::string join_host(const std::string& folder, std::string_view name);

// The lexical parent of a host folder; the top of a file system ("/",
// "C:\", "\\server\share\") is its own parent.
std::string host_parent(const std::string& folder);

// The last component of a host path: "X.PNL" of ".../PANELS/X.PNL".
std::string_view host_base_name(std::string_view path);

// True when `path` is `folder` or lies below it, going by the spelling.
bool host_path_within(std::string_view path, std::string_view folder);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_HOST_PATH_H_
