// Files put in place whole or not at all.
//
// New content is always written to a hidden temporary sibling (a name
// starting with a dot, which DOS cannot see) and then renamed over its final
// name, so a process killed at any instant leaves either the old file or the
// new one under that name, never a torn one. A durable commit also flushes
// the file and its folder to the disk first, so that a power loss cannot
// tear it either; the program's own data files are committed that way.
#ifndef TARNWICK_PLATFORM_ATOMIC_FILE_H_
#define TARNWICK_PLATFORM_ATOMIC_FILE_H_

#include <string>

#include "platform/raw_fs.h"

namespace tarnwick {

// Creates a new, empty temporary file in `folder`. Returns its handle and
// sets `*temp_path`, or returns -1.
int create_temp_in(RawFs& fs, const std::string& folder, std::string* temp_path);

// Makes a new, empty hidden folder in `folder`; false when that failed.
bool make_temp_dir_in(RawFs& fs, const std::string& folder, std::string* temp_path);

// True for the name of a temporary file or folder made here: what a killed
// run leaves behind, and nobody else's.
bool is_temp_name(std::string_view name);

// Closes `handle` and renames `temp_path` to `final_path`, replacing what
// is there. With `durable` the file is synced before and the folder after.
// On failure the temporary file is removed, `final_path` is untouched and
// `*error` (when given) holds the errno value of the cause.
bool commit_temp(RawFs& fs, int handle, const std::string& temp_path,
                 const std::string& final_path, bool durable,
                 int* error = nullptr);

// Renames the complete file `from` over `to` durably: `from` is synced,
// renamed, and the folder of `to` (and of `from`, when another) synced.
// False with `*error` set to the errno value when any step failed: before
// the rename `to` keeps what it had; when only a folder flush failed the
// new file is in place but not known to be on the disk.
bool replace_durably(RawFs& fs, const std::string& from, const std::string& to,
                     int* error);

// Drops a temporary file that will not be committed.
void abandon_temp(RawFs& fs, int handle, const std::string& temp_path);

// Copies the file at `source` to `final_path` whole, or leaves `final_path`
// as it was. On failure `*error` holds the errno value of the cause.
bool copy_file_whole(RawFs& fs, const std::string& source,
                     const std::string& final_path, int* error);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_ATOMIC_FILE_H_
