/*
 * Carries out DOS-style file services on a host file system. A public service that takes a DOS
 * path first calls start_operation, which drops stale listings, then resolves the path through
 * view_ from current_dir_, acts through fs_, and tells view_ what changed so that the next lookup
 * agrees with the disk. Failures come back as an Outcome holding a Cause, read from
 * fs_.last_error() right after the call that failed. Writes that skip their own flush are gathered
 * in the unsettled lists, which flush_with_unsettled hands to one sync_batch and empties only when
 * that succeeds.
 */
#include "platform/dos.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/dos_names.h"
#include "platform/file_compare.h"
#include "platform/host_path.h"
#include "platform/host_tree.h"
#include "platform/interpreter.h"

namespace tarnwick {

Dos::Dos(RawFs& fs, Console& console, std::string start_dir)
    : fs_(fs), console_(console), view_(fs), current_dir_(std::move(start_dir)) {
  // Takes the folder from current_dir_, because start_dir has been moved from by now.
  view_.set_top(current_dir_);
}

void Dos::start_operation() {
  // Compares counts, so several reads between two operations cost one forgetting. With reads_seen_
  // at 3 and reads() at 3 the listings stay; once reads() gives 4 they are dropped and reads_seen_
  // becomes 4.
  if (console_.reads() != reads_seen_) forget_listings();
}

void Dos::forget_listings() {
  view_.forget_all();
  // Caught up here and not in start_operation, so that a caller who forgets the listings directly
  // does not make the next operation forget them again.
  reads_seen_ = console_.reads();
}

// A folder already waiting keeps its first place: adding A, B, A leaves A, B. The order matters
// because flush_with_unsettled passes the folders on in it.
void Dos::keep_unsettled(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (std::find(unsettled_.begin(), unsettled_.end(), folder) == unsettled_.end()) {
      unsettled_.push_back(folder);
    }
  }
}

void Dos::keep_unsettled_file(const std::string& file) {
  if (std::find(unsettled_files_.begin(), unsettled_files_.end(), file) == unsettled_files_.end()) {
    unsettled_files_.push_back(file);
  }
}

void Dos::remove_when_settled(const std::string& file) {
  if (!removes_when_settled(file)) removed_when_settled_.push_back(file);
}

bool Dos::removes_when_settled(const std::string& file) const {
  return std::find(removed_when_settled_.begin(), removed_when_settled_.end(), file) !=
         removed_when_settled_.end();
}

Outcome Dos::flush_with_unsettled(const std::vector<std::string>& files,
                                  const std::vector<std::string>& folders) {
  // With nothing waiting and nothing asked, the host is not called at all, so settle costs nothing
  // then. A file that only waits for its removal is enough to go on, since it may go only after a
  // sync_batch that succeeded.
  if (files.empty() && folders.empty() && unsettled_.empty() && unsettled_files_.empty() &&
      removed_when_settled_.empty()) {
    return Outcome::success();
  }
  // A folder named twice is flushed once, at its last place: what must
  // come last (the store with a journal) stays last.
  std::vector<std::string> all;
  // Erasing before appending is what moves a repeated folder to its last place. Unsettled A, S, B
  // followed by the asked-for C, S become A, B, C, S.
  auto add = [&](const std::string& folder) {
    std::erase(all, folder);
    all.push_back(folder);
  };
  for (const std::string& folder : unsettled_) add(folder);
  for (const std::string& folder : folders) add(folder);
  std::vector<std::string> all_files = unsettled_files_;
  all_files.insert(all_files.end(), files.begin(), files.end());
  Outcome flushed = fs_.sync_batch(all_files, all);
  // On failure the three lists stay as they are, so the next barrier tries the same files and
  // folders again. The removals must come after the flush: such a file may be the only whole copy
  // of what the unsettled ones should hold, and deleting it earlier could lose both in a power
  // cut.
  if (flushed) {
    unsettled_.clear();
    unsettled_files_.clear();
    for (const std::string& file : removed_when_settled_) {
      if (fs_.remove_file(file)) view_.note_removed(host_parent(file), std::string(host_base_name(file)));
    }
    removed_when_settled_.clear();
  }
  return flushed;
}

CommandResult Dos::run_command(std::string_view line) {
  console_.flush();
  start_operation();
  Cause cause = Cause::kNone;
  Cause not_saved = Cause::kNone;
  CommandStatus status = run_command_line(*this, line, &cause, &not_saved);
  CommandResult result{status, Outcome::success(), Outcome{not_saved}};
  // A failed line for which the interpreter named no cause gets kOther, so a caller that sees
  // kFailed does not find kNone beside it. Whether the output was saved is reported apart from
  // this, whatever the status.
  if (status == CommandStatus::kFailed) {
    result.outcome = Outcome::failure(cause == Cause::kNone ? Cause::kOther : cause);
  }
  return result;
}

Outcome Dos::change_dir(std::string_view path) {
  start_operation();
  std::string folder;
  Cause why = Cause::kNone;
  // Resolved into a local first, so a path that leads nowhere leaves current_dir_ untouched.
  if (!view_.resolve_folder(current_dir_, path, &folder, &why)) return Outcome::failure(why);
  current_dir_ = folder;
  return Outcome::success();
}

bool Dos::folder_exists(std::string_view path) {
  start_operation();
  std::string folder;
  return view_.resolve_folder(current_dir_, path, &folder);
}

Outcome Dos::locate(std::string_view path, Place* out) {
  start_operation();
  Cause why = Cause::kNone;
  if (view_.resolve(current_dir_, path, out, &why)) return Outcome::success();
  // The view may refuse a path without setting a cause; that is reported as not found, so that a
  // failure does not carry kNone. locate_folder does the same.
  return Outcome::failure(why == Cause::kNone ? Cause::kNotFound : why);
}

Outcome Dos::locate_folder(std::string_view path, std::string* host_folder) {
  start_operation();
  Cause why = Cause::kNone;
  if (view_.resolve_folder(current_dir_, path, host_folder, &why)) return Outcome::success();
  return Outcome::failure(why == Cause::kNone ? Cause::kNotFound : why);
}

Outcome Dos::make_dir(std::string_view name) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, name, &place, &why)) return Outcome::failure(why);
  // What exists is settled before the name is judged, so making a folder a second time succeeds.
  // The checks for an empty or device name below concern only a folder still to be made.
  if (place.exists()) {
    return place.is_folder() ? Outcome::success() : Outcome::failure(Cause::kNotAFolder);
  }
  if (place.name.empty()) return Outcome::failure(Cause::kNotFound);
  if (is_device_name(place.name)) return Outcome::failure(Cause::kAccessDenied);
  if (!fs_.make_dir(place.host_path())) {
    return Outcome::failure(cause_of_error(fs_.last_error()));
  }
  view_.note_added(place.folder, place.name, EntryKind::kDirectory);
  return Outcome::success();
}

// Has two ways. An existing folder gets the file through a durable stream that knows the view. A
// new one is built under a temporary name in the same parent, filled, and only then renamed into
// place, so the final name does not appear before its file is written and closed. Each later step
// runs only if `made` still holds, which keeps the first cause.
Outcome Dos::make_dir_holding(std::string_view name, std::string_view file_name,
                              std::string_view content) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, name, &place, &why)) return Outcome::failure(why);
  if (place.name.empty() || !is_valid_dos_name(file_name) ||
      is_device_name(file_name) || is_device_name(place.name)) {
    return Outcome::failure(Cause::kAccessDenied);
  }
  if (place.exists()) {
    if (!place.is_folder()) return Outcome::failure(Cause::kNotAFolder);
    OutFile file(fs_, join_host(place.host_path(), dos_upper(file_name)), StreamMode::kText,
                 Durability::kDurable, &view_);
    file.write(content);
    return file.close();
  }
  std::string building;
  if (!make_temp_dir_in(fs_, place.folder, &building)) {
    return Outcome::failure(cause_of_error(fs_.last_error()));
  }
  OutFile file(fs_, join_host(building, dos_upper(file_name)), StreamMode::kText);
  file.write(content);
  Outcome made = file.close();
  if (made && !fs_.rename(building, place.host_path())) {
    made = Outcome::failure(cause_of_error(fs_.last_error()));
  }
  // The rename changed an entry of the parent folder, so it is the parent that must be flushed for
  // the new name to survive a power cut.
  if (made && !fs_.sync_dir(place.folder)) {
    made = Outcome::failure(cause_of_error(fs_.last_error()));
  }
  // Asks what is there instead of assuming: once the rename has gone through, nothing stands at
  // `building` any more, and there is no temporary folder to remove.
  if (!made && fs_.kind(building, false) == EntryKind::kDirectory) {
    remove_tree(fs_, building);
  }
  if (made) {
    view_.note_added(place.folder, place.name, EntryKind::kDirectory);
  } else {
    view_.forget_below(place.folder);
  }
  return made;
}

// Collects all matches at once and lets find_next_file step through them, so a caller may delete
// or rename the files it is given without upsetting the search. There is one search per object:
// starting another discards the rest of the first. Only entries of kind kFile count, matched by
// their DOS name.
FileSearch Dos::find_first_file(std::string_view pattern) {
  start_operation();
  search_results_.clear();
  search_next_ = 0;
  PathTail parts = split_at_last(pattern);
  std::string folder = current_dir_;
  Cause why = Cause::kNone;
  if (parts.has_folder && !view_.resolve_folder(current_dir_, parts.folder, &folder, &why)) {
    // A folder part that leads nowhere just means no match, with a successful outcome. Only a read
    // error is passed on, because then matches may exist unseen.
    if (why == Cause::kReadError) return {std::nullopt, Outcome::failure(why)};
    return {};
  }
  const Listing& listing = view_.listing(folder);
  for (const ListedEntry& entry : listing.entries) {
    if (entry.kind == EntryKind::kFile &&
        dos_wildcard_match(parts.last, entry.dos_name)) {
      search_results_.push_back(entry.dos_name);
    }
  }
  return {find_next_file(), listing.ok ? Outcome::success() : Outcome::failure(listing.cause)};
}

// With two matches, find_first_file hands out the first through this call, the next call gives the
// second, and each one after that gives nothing. It starts no operation, as it reads only the
// stored names.
std::optional<std::string> Dos::find_next_file() {
  if (search_next_ >= search_results_.size()) return std::nullopt;
  return search_results_[search_next_++];
}

Outcome Dos::delete_file(std::string_view name) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, name, &place, &why)) return Outcome::failure(why);
  if (!place.exists() || place.name.empty()) return Outcome::failure(Cause::kNotFound);
  if (place.is_folder()) return Outcome::failure(Cause::kNotAFile);
  if (!fs_.remove_file(place.host_path())) {
    return Outcome::failure(cause_of_error(fs_.last_error()));
  }
  view_.note_removed(place.folder, place.name);
  // Gone, it has nothing left to flush.
  std::erase(unsettled_files_, place.host_path());
  return Outcome::success();
}

Outcome Dos::rename_file(std::string_view old_name, std::string_view new_name) {
  start_operation();
  Place from, to;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, old_name, &from, &why)) return Outcome::failure(why);
  if (!from.exists() || from.name.empty()) return Outcome::failure(Cause::kNotFound);
  // The new name is resolved in the folder of the old one, not in the current directory: renaming
  // SUB\A.TXT to B.TXT gives SUB\B.TXT. A backslash is refused first, which keeps the entry in its
  // folder. As an existing target is refused too, renaming an entry to its own name fails.
  if (new_name.find('\\') != std::string_view::npos || !view_.resolve(from.folder, new_name, &to) ||
      to.exists() || to.name.empty() || is_device_name(to.name)) {
    return Outcome::failure(Cause::kAccessDenied);
  }
  if (!fs_.rename(from.host_path(), to.host_path())) {
    return Outcome::failure(cause_of_error(fs_.last_error()));
  }
  view_.note_removed(from.folder, from.name);
  view_.note_added(to.folder, to.name, from.kind);
  return Outcome::success();
}

// Expects the caller to have started the operation. The source is judged first, so when both names
// are bad the cause is the source's. replace_file refuses a linked source because it renames the
// entry itself, while copy_file only reads the content and may follow it; a target that is a link
// is refused for both.
Outcome Dos::resolve_file_pair(std::string_view source, std::string_view target,
                               LinkedSource linked, Place* from, Place* to) {
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, source, from, &why)) return Outcome::failure(why);
  if (!from->exists() || from->name.empty()) return Outcome::failure(Cause::kNotFound);
  if (!from->is_file() || (from->is_link && linked == LinkedSource::kRefused)) {
    return Outcome::failure(Cause::kNotAFile);
  }
  if (!view_.resolve(current_dir_, target, to, &why)) return Outcome::failure(why);
  if (to->name.empty()) return Outcome::failure(Cause::kNotAFile);
  if (to->exists() && (!to->is_file() || to->is_link)) return Outcome::failure(Cause::kNotAFile);
  if (is_device_name(to->name)) return Outcome::failure(Cause::kAccessDenied);
  return Outcome::success();
}

Outcome Dos::replace_file(std::string_view source, std::string_view target) {
  start_operation();
  Place from, to;
  Outcome placed = resolve_file_pair(source, target, LinkedSource::kRefused, &from, &to);
  if (!placed) return placed;
  Outcome replaced = replace_durably(fs_, from.host_path(), to.host_path());
  if (replaced) {
    view_.note_removed(from.folder, from.name);
    view_.note_added(to.folder, to.name, EntryKind::kFile);
  } else {
    // Perhaps renamed, with only a folder flush failing after.
    view_.forget_below(from.folder);
    view_.forget_below(to.folder);
  }
  return replaced;
}

Outcome Dos::copy_file(std::string_view source, std::string_view target, bool durable) {
  start_operation();
  Place from, to;
  Outcome placed = resolve_file_pair(source, target, LinkedSource::kFollowed, &from, &to);
  if (!placed) return placed;
  bool at_source = false;
  Outcome copied = copy_file_whole(fs_, from.host_path(), to.host_path(), &at_source);
  if (!copied) return copied;
  // Must come before sync_file, which looks the target up again through the view and would report
  // a new file as not found if it had not been noted.
  view_.note_added(to.folder, to.name, EntryKind::kFile);
  return durable ? sync_file(target) : Outcome::success();
}

Outcome Dos::sync_file(std::string_view path) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, path, &place, &why)) return Outcome::failure(why);
  if (!place.is_file()) return Outcome::failure(Cause::kNotFound);
  int handle = fs_.open_read(place.host_path());
  if (handle < 0) return Outcome::failure(cause_of_error(fs_.last_error()));
  bool synced = fs_.sync(handle);
  // Saved before the close, which may overwrite the last error and so hide why the flush failed.
  int error = fs_.last_error();
  fs_.close(handle);
  if (!synced) return Outcome::failure(cause_of_error(error));
  if (!fs_.sync_dir(place.folder)) return Outcome::failure(cause_of_error(fs_.last_error()));
  return Outcome::success();
}

// Gathers what resolves and flushes it with one sync_batch. Failures are noted in the order files,
// folders, barrier: if the second file is missing and the barrier fails as well, the caller sees
// kNotFound. The unsettled lists are neither used nor emptied here.
Outcome Dos::flush_batch(const std::vector<std::string>& files,
                         const std::vector<std::string>& folders) {
  start_operation();
  // A path that does not resolve is named as the first failure; every
  // other one still reaches the host's single barrier.
  Outcome first;
  auto note = [&first](Outcome outcome) {
    if (first.ok() && !outcome.ok()) first = outcome;
  };
  std::vector<std::string> host_files, host_folders;
  for (const std::string& path : files) {
    Place place;
    Cause why = Cause::kNone;
    if (!view_.resolve(current_dir_, path, &place, &why)) {
      note(Outcome::failure(why));
    } else if (!place.is_file()) {
      note(Outcome::failure(Cause::kNotFound));
    } else {
      host_files.push_back(place.host_path());
    }
  }
  for (const std::string& path : folders) {
    std::string host;
    Cause why = Cause::kNone;
    if (view_.resolve_folder(current_dir_, path, &host, &why)) {
      host_folders.push_back(std::move(host));
    } else {
      note(Outcome::failure(why));
    }
  }
  // What could be found is flushed even when something could not.
  note(fs_.sync_batch(host_files, host_folders));
  return first;
}

// Does not return an Outcome: a failure travels inside the stream, which is built from the cause
// alone and so has no file behind it.
InFile Dos::open_input(std::string_view name, StreamMode mode) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, name, &place, &why)) return InFile(why);
  if (!place.exists()) return InFile(Cause::kNotFound);
  if (!place.is_file()) return InFile(Cause::kNotAFile);
  return InFile(fs_, place.host_path(), mode);
}

OutFile Dos::open_output(std::string_view name, StreamMode mode, Durability durability) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, name, &place, &why)) return OutFile(why);
  // A missing file is no error here, since the stream will make it. The view is handed on with the
  // path because the change happens later, through the stream, and not in this method.
  if (place.name.empty() || place.is_folder()) return OutFile(Cause::kNotAFile);
  if (is_device_name(place.name)) return OutFile(Cause::kAccessDenied);
  return OutFile(fs_, place.host_path(), mode, durability, &view_);
}

Outcome Dos::flush_tree(std::string_view path) {
  start_operation();
  std::string folder;
  Cause why = Cause::kNone;
  if (!view_.resolve_folder(current_dir_, path, &folder, &why)) {
    return Outcome::failure(why);
  }
  // Qualified, because inside the class the plain name would find this method and not the free
  // function. The parent is flushed afterwards, as the folder's own entry is held there.
  Outcome flushed = tarnwick::flush_tree(fs_, folder);
  if (flushed && !fs_.sync_dir(host_parent(folder))) {
    return Outcome::failure(cause_of_error(fs_.last_error()));
  }
  return flushed;
}

Outcome Dos::rewrite_text(std::string_view path, std::string_view text, bool* was_there) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, path, &place, &why)) {
    return Outcome::failure(why == Cause::kNone ? Cause::kNotFound : why);
  }
  if (place.exists() && !place.is_file()) return Outcome::failure(Cause::kNotAFile);
  if (place.name.empty()) return Outcome::failure(Cause::kNotAFile);
  if (was_there != nullptr) *was_there = place.exists();
  std::string bytes;
  // Room for one line feed in sixteen characters: 1600 characters reserve 1700 bytes. Text with
  // shorter lines still works, as the string grows.
  bytes.reserve(text.size() + text.size() / 16);
  // The text must have bare line feeds. "a\nb\n" becomes 6 bytes from 4, while a carriage return
  // already before a line feed is copied as well, giving two.
  for (char c : text) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  std::string host = place.host_path();
  int handle = fs_.open_to_overwrite(host, static_cast<int64_t>(bytes.size()));
  if (handle < 0) return Outcome::failure(cause_of_error(fs_.last_error()));
  // Noted before the write, because opening has already made the file, whether or not the bytes
  // get into it.
  if (!place.exists()) view_.note_added(place.folder, place.name, EntryKind::kFile);
  bool written = fs_.write(handle, bytes.data(), bytes.size());
  Outcome outcome = written ? Outcome::success() : Outcome::failure(cause_of_error(fs_.last_error()));
  // A failed close counts as a failed write, but does not replace the cause of a write that failed
  // earlier.
  if (!fs_.close(handle) && outcome) outcome = Outcome::failure(cause_of_error(fs_.last_error()));
  // Done after a failed write too, since part of the new text may already be in the file.
  keep_unsettled_file(host);
  keep_unsettled({place.folder});
  return outcome;
}

Outcome Dos::reserve_for_text(std::string_view path, std::string_view text) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, path, &place, &why)) {
    return Outcome::failure(why == Cause::kNone ? Cause::kNotFound : why);
  }
  if (!place.is_file()) return Outcome::success();
  // Must equal the byte count rewrite_text arrives at, one extra for each line feed: 100
  // characters with 4 line feeds need 104 bytes. If the conversion there changes, this has to
  // change with it.
  int64_t size = static_cast<int64_t>(text.size() + std::count(text.begin(), text.end(), '\n'));
  if (!fs_.reserve(place.host_path(), size)) return Outcome::failure(cause_of_error(fs_.last_error()));
  return Outcome::success();
}

Outcome Dos::delete_durably(std::string_view name) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, name, &place, &why)) return Outcome::failure(why);
  if (!place.exists()) return Outcome::failure(Cause::kNotFound);
  if (place.is_folder() || place.name.empty()) return Outcome::failure(Cause::kNotAFile);
  if (!fs_.remove_file(place.host_path())) {
    return Outcome::failure(cause_of_error(fs_.last_error()));
  }
  view_.note_removed(place.folder, place.name);
  std::erase(unsettled_files_, place.host_path());
  // The file is already gone here, so a failure means only that the deletion may not survive a
  // power cut. A second call would then report kNotFound.
  if (!fs_.sync_dir(place.folder)) return Outcome::failure(cause_of_error(fs_.last_error()));
  return Outcome::success();
}

int Dos::remove_leftovers(std::string_view path, int levels_below) {
  start_operation();
  std::string folder;
  if (!view_.resolve_folder(current_dir_, path, &folder)) return 0;
  return sweep_leftovers(folder, levels_below);
}

// Clears one folder, then goes down while levels_below is above zero: 0 handles this folder alone,
// 1 also its direct sub-folders. The count is of leftovers found, taken before the removals are
// tried. If the view cannot give the leftovers, the folders below are not visited either.
int Dos::sweep_leftovers(const std::string& folder, int levels_below) {
  std::vector<RawEntry> leftovers;
  if (!view_.take_leftovers(folder, &leftovers)) return 0;
  int removed = static_cast<int>(leftovers.size());
  for (const RawEntry& entry : leftovers) {
    std::string leftover = join_host(folder, entry.name);
    if (entry.kind == EntryKind::kDirectory) {
      remove_tree(fs_, leftover);
      view_.forget_below(leftover);
    } else {
      fs_.remove_file(leftover);
    }
  }
  if (levels_below <= 0) return removed;
  // The folders below are read from the listing just taken, which the
  // start-up reads anyway; links are not followed.
  std::vector<std::string> below;
  for (const ListedEntry& entry : view_.listing(folder).entries) {
    if (entry.kind == EntryKind::kDirectory && !entry.is_link) {
      below.push_back(join_host(folder, entry.disk_name));
    }
  }
  // Runs over copied paths, because each recursive call works on the view and could disturb a
  // listing still being walked.
  for (const std::string& sub : below) removed += sweep_leftovers(sub, levels_below - 1);
  return removed;
}

// Reads the raw folders and not the view, so names DOS cannot see are included. Folders wait on a
// stack instead of in recursion: a root with A.TXT and SUB yields A.TXT and stacks SUB, whose
// B.TXT is then added as SUB\B.TXT. The final sort makes the result independent of the order of
// visits. After a failure `out` may hold part of the list, unsorted.
Outcome Dos::list_tree_files(std::string_view path, std::vector<std::string>* out) {
  start_operation();
  out->clear();
  std::string root;
  Cause why = Cause::kNone;
  if (!view_.resolve_folder(current_dir_, path, &root, &why)) return Outcome::failure(why);
  struct Pending {
    std::string host;
    std::string relative;
  };
  std::vector<Pending> folders{{root, ""}};
  while (!folders.empty()) {
    Pending folder = std::move(folders.back());
    folders.pop_back();
    std::vector<RawEntry> entries;
    if (!fs_.list_dir(folder.host, &entries)) {
      return Outcome::failure(cause_of_read_error(fs_.last_error()));
    }
    for (const RawEntry& entry : entries) {
      std::string relative = folder.relative.empty()
                                 ? entry.name
                                 : folder.relative + "\\" + entry.name;
      if (entry.kind == EntryKind::kFile) out->push_back(relative);
      if (entry.kind == EntryKind::kDirectory) {
        folders.push_back({join_host(folder.host, entry.name), relative});
      }
    }
  }
  std::sort(out->begin(), out->end());
  return Outcome::success();
}

// Walks the path part by part from the current directory and sets `host_path` only on success. An
// empty part ends the walk, so \A and A\\B are refused, but one backslash at the end is accepted,
// and an empty path gives the current directory itself.
bool Dos::resolve_any(std::string_view path, std::string* host_path) {
  std::string folder = current_dir_;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) return false;
    if (part == "..") {
      if (!view_.parent_of(folder, &folder)) return false;
    } else if (part != ".") {
      // Through the listings, as every lookup: a name DOS sees as DOS finds
      // it, any other only as it is spelled on disk.
      if (is_valid_dos_name(part) && !is_device_name(part)) {
        Place place;
        if (!view_.resolve(folder, part, &place) || !place.exists()) return false;
        folder = place.host_path();
      } else {
        std::vector<RawEntry> entries;
        if (!fs_.list_dir(folder, &entries)) return false;
        auto named = std::find_if(entries.begin(), entries.end(),
                                  [&](const RawEntry& entry) { return entry.name == part; });
        if (named == entries.end()) return false;
        folder = join_host(folder, part);
      }
    }
  }
  *host_path = folder;
  return true;
}

Outcome Dos::compare_files(std::string_view a, std::string_view b, bool* same,
                           std::string_view* unreadable) {
  start_operation();
  *same = false;
  std::string path_a, path_b;
  if (!resolve_any(a, &path_a) || !resolve_any(b, &path_b) ||
      fs_.kind(path_a, false) != EntryKind::kFile ||
      fs_.kind(path_b, false) != EntryKind::kFile) {
    return Outcome::success();
  }
  bool a_unreadable = false;
  Outcome compared = tarnwick::compare_host_files(fs_, path_a, path_b, same, &a_unreadable);
  // Points into the caller's own `a` or `b` and is valid only as long as that text. It is left
  // alone when the comparison succeeds.
  if (!compared && unreadable != nullptr) *unreadable = a_unreadable ? a : b;
  return compared;
}

Outcome Dos::extend_file(std::string_view path, int64_t keep, std::string_view text) {
  start_operation();
  Place place;
  Cause why = Cause::kNone;
  if (!view_.resolve(current_dir_, path, &place, &why)) {
    return Outcome::failure(why == Cause::kNone ? Cause::kNotFound : why);
  }
  if (place.name.empty() || (place.exists() && !place.is_file())) {
    return Outcome::failure(Cause::kNotAFile);
  }
  if (is_device_name(place.name)) return Outcome::failure(Cause::kAccessDenied);
  const std::string host = place.host_path();
  // `keep` is passed on unchecked. With 120 kept of 150 bytes, the new text starts at byte 120 and
  // the old last 30 are cut off.
  int out = fs_.open_to_extend(host, keep);
  if (out < 0) return Outcome::failure(cause_of_error(fs_.last_error()));
  // Made now, if it was not there, whatever the writing comes to.
  if (!place.exists()) view_.note_added(place.folder, place.name, EntryKind::kFile);
  Outcome outcome = Outcome::success();
  // Written byte for byte, without the line feed conversion of rewrite_text, so the caller
  // supplies its own line ends and can work out the next `keep` from the size of the text.
  if (!fs_.write(out, text.data(), text.size())) {
    outcome = Outcome::failure(cause_of_error(fs_.last_error()));
  }
  if (!fs_.close(out) && outcome) outcome = Outcome::failure(cause_of_error(fs_.last_error()));
  if (outcome) {
    keep_unsettled_file(host);
    keep_unsettled({place.folder});
  }
  return outcome;
}

}  // namespace tarnwick
