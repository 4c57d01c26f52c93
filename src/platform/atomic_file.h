// Files put in place whole or not at all.
//
// New content is always written to a hidden temporary sibling (a name
// starting with a dot, which DOS cannot see) and then renamed over its final
// name, so a process killed at any instant leaves either the old file or the
// new one under that name, never a torn one. A durable commit also flushes
// the file and its folder to the disk first, so that a power loss cannot
// tear it either; the program's own data files are committed that way.
//
// A file that is replaced keeps its permission bits, and a read-only one
// (DOS's read-only attribute: its owner may not write it) is not replaced
// at all: that is refused as access denied.
#ifndef TARNWICK_PLATFORM_ATOMIC_FILE_H_
#define TARNWICK_PLATFORM_ATOMIC_FILE_H_

#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "platform/raw_fs.h"

namespace tarnwick {

// Creates a new, empty temporary file in `folder`. Returns its handle and
// sets `*temp_path`, or returns -1 (the cause in `fs.last_error()`).
int create_temp_in(RawFs& fs, const std::string& folder, std::string* temp_path);

// Gives existing file `existing` a second, hidden temporary name in
// `folder` (a hard link: no bytes copied); false where the host cannot, or
// when that failed, with nothing made.
bool link_as_temp_in(RawFs& fs, const std::string& existing, const std::string& folder,
                     std::string* temp_path);

// Renames the file at `path` to a new temporary name in `folder` (one of
// create_temp_in's), in one step where the host can (RawFs::rename_new),
// else by creating that name first and renaming over it; sets
// `*temp_path`. On failure `path` is where it was, and nothing is left in
// `folder`.
Outcome move_to_temp_in(RawFs& fs, const std::string& path, const std::string& folder,
                        std::string* temp_path);

// Makes a new, empty hidden folder in `folder`; false when that failed.
bool make_temp_dir_in(RawFs& fs, const std::string& folder, std::string* temp_path);

// True for the name of a temporary file or folder made here: what a killed
// run leaves behind, and nobody else's.
bool is_temp_name(std::string_view name);

// The one routine that puts a complete file in place: the file open as
// `handle` at `from` takes the permission bits of the file at `to` (when
// there is one), is flushed when `durable`, closed, and renamed over `to`;
// with `durable` the folder of `to` (and of `from`, when another) is
// flushed after. `handle` is closed in every case. On failure the outcome
// names the cause; before the rename `to` keeps what it had and `from` is
// left where it was; when only a folder flush failed the new file is in
// place but not known to be on the disk.
Outcome put_in_place(RawFs& fs, int handle, const std::string& from,
                     const std::string& to, bool durable);

// Puts the temporary file `temp_path`, open as `handle`, in place at
// `final_path` (put_in_place). On failure the temporary file is removed
// and `final_path` is untouched.
Outcome commit_temp(RawFs& fs, int handle, const std::string& temp_path,
                    const std::string& final_path, bool durable);

// Puts the complete file `from` in place at `to` durably (put_in_place);
// on failure before the rename both stay as they were.
Outcome replace_durably(RawFs& fs, const std::string& from, const std::string& to);

// Drops a temporary file that will not be committed.
void abandon_temp(RawFs& fs, int handle, const std::string& temp_path);

// Copies the file at `source` to `final_path` whole, or leaves `final_path`
// as it was. On failure `*at_source` tells whether the source could not be
// read (rather than the copy made).
Outcome copy_file_whole(RawFs& fs, const std::string& source,
                        const std::string& final_path, bool* at_source);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_ATOMIC_FILE_H_
