// The services of Dos that take host paths (dos.h): each passes its call to
// the raw file system and notes what changed in the file view, so that the
// listings stay current without being read again.
#include <filesystem>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/dos.h"
#include "platform/file_compare.h"
#include "platform/host_path.h"
#include "platform/host_tree.h"

namespace tarnwick {
namespace {

// A host path's folder and last name, as the file view's notes take them.
std::string folder_of(const std::string& path) {
  return host_parent(path);
}
std::string name_of(const std::string& path) {
  return std::string(host_base_name(path));
}

}  // namespace

// Reads the file system's last error, so it has to follow the failed call at once; another call on
// fs_ in between could replace that error. It leaves start_operation() to its callers, which have
// made it already.
Outcome Dos::host_failure() const {
  return Outcome::failure(cause_of_error(fs_.last_error()));
}

const Listing& Dos::listing(const std::string& folder) {
  start_operation();
  return view_.listing(folder);
}

const ListedEntry* Dos::find_listed(const std::string& folder, std::string_view dos_name) {
  start_operation();
  return view_.find(folder, dos_name);
}

// Goes past the file view to the raw file system, so the view neither supplies these entries nor
// learns of them. Failed listings, opens and reads are translated by cause_of_read_error, while
// failed changes go through cause_of_error.
Outcome Dos::list_entries(const std::string& folder, std::vector<RawEntry>* out) {
  start_operation();
  if (fs_.list_dir(folder, out)) return Outcome::success();
  return Outcome::failure(cause_of_read_error(fs_.last_error()));
}

bool Dos::link_leads_out(const std::string& folder, std::string_view name) {
  start_operation();
  std::string target;
  // A failed read_link answers false, so false does not prove that the name is a link pointing
  // inside.
  if (!fs_.read_link(join_host(folder, name), &target)) return false;
  std::filesystem::path where(target);
  // A relative target counts from the folder that holds the link, not from the working directory.
  // With folder /top/a and top /top, the target ../../x becomes /top/a/../../x, which normalizes
  // to /x and leads out; ../b becomes /top/b and stays in.
  if (where.is_relative()) where = std::filesystem::path(folder) / where;
  // The normalizing works on the text of the path alone, so a target that does not exist is judged
  // as well.
  return !host_path_within(where.lexically_normal().string(), view_.top());
}

EntryKind Dos::host_kind(const std::string& path, bool follow_links) {
  start_operation();
  return fs_.kind(path, follow_links);
}

Outcome Dos::host_file_mode(const std::string& path, FileMode* out) {
  start_operation();
  return fs_.file_mode(path, out) ? Outcome::success() : host_failure();
}

// Opens and closes the file without reading a byte, so success says nothing of errors that show up
// further into it.
Outcome Dos::check_readable(const std::string& path) {
  start_operation();
  int handle = fs_.open_read(path);
  if (handle < 0) return Outcome::failure(cause_of_read_error(fs_.last_error()));
  fs_.close(handle);
  return Outcome::success();
}

// Hands the file to take piece by piece, in order. An empty file succeeds without a single call of
// take. After a read error the earlier pieces have already been handed over, so they count as the
// whole file only once the outcome is a success.
Outcome Dos::read_host_file(const std::string& path, const ChunkTaker& take) {
  start_operation();
  int handle = fs_.open_read(path);
  if (handle < 0) return Outcome::failure(cause_of_read_error(fs_.last_error()));
  // Left unwritten until read into: a short file touches only a page.
  constexpr size_t kChunk = 64 * 1024;
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  Outcome read = Outcome::success();
  for (;;) {
    long got = fs_.read(handle, chunk.get(), kChunk);
    if (got < 0) read = Outcome::failure(cause_of_read_error(fs_.last_error()));
    // A count of 0 or below must not reach take or the cast to size_t, hence the order of the
    // tests. When take returns false, reading stops early and still counts as a success. The view
    // points into the one chunk that the next read overwrites, so take has to copy what it wants
    // to keep.
    if (got <= 0 || !take(std::string_view(chunk.get(), static_cast<size_t>(got)))) break;
  }
  fs_.close(handle);
  return read;
}

Outcome Dos::measure_file(const std::string& path, int64_t* size, uint32_t* crc) {
  start_operation();
  *size = file_size_by_reading(fs_, path, crc);
  // A negative size marks the failure and stays in *size, so go by the outcome before using the
  // size.
  if (*size >= 0) return Outcome::success();
  return Outcome::failure(cause_of_read_error(fs_.last_error()));
}

Outcome Dos::compare_host_files(const std::string& a, const std::string& b, bool* same) {
  start_operation();
  // The qualification is needed here and in the two stage methods: inside the class the plain name
  // finds the member, which hides the free function.
  return tarnwick::compare_host_files(fs_, a, b, same);
}

Outcome Dos::flush_host_file(const std::string& path) {
  start_operation();
  int handle = fs_.open_read(path);
  if (handle < 0) return host_failure();
  bool flushed = fs_.sync(handle);
  // Saved before close(), which may replace the error that sync() left.
  int error = fs_.last_error();
  fs_.close(handle);
  return flushed ? Outcome::success() : Outcome::failure(cause_of_error(error));
}

Outcome Dos::flush_host(const std::vector<std::string>& files,
                        const std::vector<std::string>& folders) {
  start_operation();
  return fs_.sync_batch(files, folders);
}

Outcome Dos::move_host_file(const std::string& from, const std::string& to) {
  start_operation();
  if (!fs_.rename(from, to)) return host_failure();
  // Noted only after the rename succeeded, and the removal first: if both paths were the same, the
  // opposite order would end on a removal and lose the entry.
  view_.note_removed(folder_of(from), name_of(from));
  view_.note_added(folder_of(to), name_of(to), EntryKind::kFile);
  return Outcome::success();
}

Outcome Dos::move_host_folder(const std::string& from, const std::string& to) {
  start_operation();
  if (!fs_.rename(from, to)) return host_failure();
  // What was listed below either name is no longer there under it.
  view_.note_removed(folder_of(from), name_of(from));
  view_.forget_below(to);
  view_.note_added(folder_of(to), name_of(to), EntryKind::kDirectory);
  return Outcome::success();
}

Outcome Dos::move_aside(const std::string& path, std::string* temp) {
  start_operation();
  // The temporary is asked for in the file's own folder. Its name goes back through temp and is
  // not noted in the view; only the loss of the old name is.
  Outcome moved = move_to_temp_in(fs_, path, folder_of(path), temp);
  if (moved) view_.note_removed(folder_of(path), name_of(path));
  return moved;
}

Outcome Dos::remove_host_file(const std::string& path) {
  start_operation();
  if (!fs_.remove_file(path)) return host_failure();
  view_.note_removed(folder_of(path), name_of(path));
  return Outcome::success();
}

Outcome Dos::remove_host_files(const std::vector<std::string>& paths, std::vector<bool>* gone) {
  start_operation();
  std::vector<bool> went;
  Outcome removed = fs_.remove_files(paths, &went);
  // One call can remove some files and fail on others, so the view follows the flags and not the
  // outcome. The second bound covers a flag list shorter than the paths; files without a flag keep
  // their entries.
  for (size_t i = 0; i < paths.size() && i < went.size(); ++i) {
    if (went[i]) view_.note_removed(folder_of(paths[i]), name_of(paths[i]));
  }
  if (gone != nullptr) *gone = std::move(went);
  return removed;
}

Outcome Dos::make_host_folder(const std::string& path) {
  start_operation();
  if (!fs_.make_dir(path)) return host_failure();
  view_.note_added(folder_of(path), name_of(path), EntryKind::kDirectory);
  return Outcome::success();
}

Outcome Dos::remove_host_folder(const std::string& path) {
  start_operation();
  if (!fs_.remove_dir(path)) return host_failure();
  view_.note_removed(folder_of(path), name_of(path));
  return Outcome::success();
}

Outcome Dos::remove_host_tree(const std::string& folder) {
  start_operation();
  Outcome removed = remove_tree(fs_, folder);
  // Part of it may have gone even when the rest could not.
  view_.forget_below(folder);
  // The folder's own entry goes only when the whole tree went, because after a partial removal the
  // folder may still be there.
  if (removed) view_.note_removed(folder_of(folder), name_of(folder));
  return removed;
}

Outcome Dos::make_hidden_folder(const std::string& folder, std::string* temp) {
  start_operation();
  // Unlike make_host_folder, this tells the view nothing of the new folder.
  return make_temp_dir_in(fs_, folder, temp) ? Outcome::success() : host_failure();
}

StagedCopy Dos::stage_copy(const std::string& source, const std::string& folder,
                           const FileMode* mode, bool with_crc) {
  start_operation();
  return tarnwick::stage_copy(fs_, source, folder, mode, with_crc);
}

StagedCopy Dos::stage_aside(const std::string& source, const std::string& folder) {
  start_operation();
  return tarnwick::stage_aside(fs_, source, folder);
}

StagedFile Dos::create_staged_file(const std::string& folder) {
  start_operation();
  std::string path;
  int handle = create_temp_in(fs_, folder, &path);
  // A failed creation still returns a StagedFile, one that carries only the cause.
  if (handle < 0) return StagedFile(host_failure().cause);
  return StagedFile(fs_, handle, std::move(path));
}

StagedFile Dos::create_file_at(const std::string& path) {
  start_operation();
  int handle = fs_.create_new(path);
  if (handle < 0) return StagedFile(host_failure().cause);
  // The file stands under its real name from the start, so it is noted at once, before anything is
  // written. create_staged_file notes nothing, as its file has only a temporary name.
  view_.note_added(folder_of(path), name_of(path), EntryKind::kFile);
  return StagedFile(fs_, handle, path);
}

}  // namespace tarnwick
