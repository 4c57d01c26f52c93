/*
 * Puts each faulted call through the gates that apply to it before it reaches the wrapped file
 * system: the `fail_calls` rules, the count of changes with its crash point, and the budgets for
 * entries and bytes. The first gate that refuses sets the error, and the call goes no further. A
 * change that succeeds is then noted in the unflushed sets, which the flush calls settle and
 * `moved` keeps in step with renames. `handles_` ties calls on a handle to the path it was opened
 * with. Calls go on through `inner()`, which leaves the error as it is, so the gates clear it
 * themselves.
 */
#include "testing/faulty_fs.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/dos_names.h"
#include "platform/file_view.h"

namespace tarnwick {
namespace {

std::string last_component(const std::string& path) { return std::string(host_base_name(path)); }

// True when `path` is `folder` or lies below it.
bool is_at_or_below(const std::string& path, const std::string& folder) {
  return host_path_within(path, folder);
}

void move_paths(std::set<std::string>* paths, const std::string& from,
                const std::string& to) {
  // The matches are gathered first, because erasing a path while walking the set would invalidate
  // the loop's iterator.
  std::vector<std::string> found;
  for (const std::string& path : *paths) {
    if (is_at_or_below(path, from)) found.push_back(path);
  }
  for (const std::string& path : found) {
    paths->erase(path);
    // Swaps the prefix only: with `from` "/a/b" and `to` "/c", "/a/b/x" becomes "/c" plus "/x".
    // For `from` itself the rest is empty, which gives `to`.
    paths->insert(to + path.substr(from.size()));
  }
}

// True when a rule for `rule_name` covers `at`: its last component, or the
// folder holding it, has that name.
bool names(const std::string& rule_name, const std::string& at) {
  // Looks just one folder up: a rule for "GAMES" covers "/games/x" but not "/games/sub/x". The
  // rule's name must be in upper case already, as `fail_calls` stores it. An empty path, which
  // stands for an unknown handle or an absent second path, matches nothing.
  return !at.empty() && (rule_name == dos_upper(last_component(at)) ||
                         rule_name == dos_upper(last_component(host_parent(at))));
}

}  // namespace

void FaultyFs::fail_calls(Call call, std::string name, int error, int64_t nth) {
  rules_.push_back({call, dos_upper(name), error, nth});
}

// `handles_` and `in_place_left_` are kept, so a handle that stays open across a reset still leads
// to its path and its room.
void FaultyFs::reset() {
  fail_write_at_ = 0;
  space_left_ = -1;
  entries_left_ = -1;
  crash_at_ = 0;
  changes_ = 0;
  writes_ = 0;
  crashed_ = false;
  disk_full_ = false;
  refused_ = 0;
  set_error(0);
  rules_.clear();
  counts_.clear();
  unflushed_files_.clear();
  unflushed_folders_.clear();
  room_.clear();
}

int64_t FaultyFs::calls(Call call) const {
  auto found = counts_.find(call);
  return found == counts_.end() ? 0 : found->second;
}

std::vector<std::string> FaultyFs::unflushed_files() const {
  return {unflushed_files_.begin(), unflushed_files_.end()};
}

std::vector<std::string> FaultyFs::unflushed_folders() const {
  return {unflushed_folders_.begin(), unflushed_folders_.end()};
}

bool FaultyFs::call_allowed(Call call, const std::string& path,
                            const std::string& other_path) {
  // Counted before the rules are asked, so `calls` includes the refused ones.
  ++counts_[call];
  set_error(0);
  for (Rule& rule : rules_) {
    if (rule.call != call || (!names(rule.name, path) && !names(rule.name, other_path))) {
      continue;
    }
    // With `nth` 3, the first two matching calls raise `seen` to 1 and 2 and pass; the third and
    // later ones fail. A rule that fires ends the loop, so rules added after it do not see this
    // call.
    if (++rule.seen >= rule.nth) {
      set_error(rule.error);
      ++refused_;
      return false;
    }
  }
  return true;
}

bool FaultyFs::change_allowed() {
  ++changes_;
  // With `crash_at_` 3, changes 1 and 2 pass and the third sets `crashed_`, which then holds until
  // `reset`, whatever the count.
  if (crash_at_ > 0 && changes_ >= crash_at_) crashed_ = true;
  if (crashed_) {
    set_error(EIO);
    return false;
  }
  set_error(0);
  return true;
}

bool FaultyFs::entry_allowed() {
  // A negative budget means no limit, while 0 means that nothing is left.
  if (entries_left_ < 0) return true;
  if (entries_left_ == 0) {
    disk_full_ = true;
    set_error(ENOSPC);
    return false;
  }
  --entries_left_;
  return true;
}

// An unknown handle gives an empty string, which no rule matches.
std::string FaultyFs::path_of(int handle) const {
  auto found = handles_.find(handle);
  return found == handles_.end() ? std::string() : found->second;
}

void FaultyFs::entries_changed(const std::string& path) {
  // The folder is noted as `host_parent` spells it, and `sync_dir` settles it by that exact text.
  unflushed_folders_.insert(host_parent(path));
}

void FaultyFs::moved(const std::string& from, const std::string& to) {
  move_paths(&unflushed_files_, from, to);
  move_paths(&unflushed_folders_, from, to);
  // Open handles follow the rename too, so that later writes and flushes through them are noted
  // under the new path.
  for (auto& [handle, path] : handles_) {
    if (is_at_or_below(path, from)) path = to + path.substr(from.size());
  }
}

bool FaultyFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  if (!call_allowed(Call::kList, dir)) return false;
  return inner().list_dir(dir, out);
}

bool FaultyFs::listing_would_fail(const std::string& dir) const {
  for (const Rule& rule : rules_) {
    // Asks what the next listing would meet without counting it: with `nth` 2 and one listing
    // seen, 1 + 1 reaches 2, so it would fail.
    if (rule.call == Call::kList && names(rule.name, dir) && rule.seen + 1 >= rule.nth) {
      return true;
    }
  }
  return false;
}

bool FaultyFs::find_name(const std::string& dir, std::string_view name, RawEntry* out) {
  if (listing_would_fail(dir)) {
    set_error(EIO);
    return false;
  }
  return inner().find_name(dir, name, out);
}

bool FaultyFs::set_file_mode(int handle, const FileMode& mode) {
  // There is no `Call` kind for this, so no rule can refuse it; only the crash point can.
  if (!change_allowed() || !inner().set_file_mode(handle, mode)) return false;
  unflushed_files_.insert(path_of(handle));
  return true;
}

int FaultyFs::open_read(const std::string& path) {
  if (!call_allowed(Call::kOpenRead, path)) return -1;
  int handle = inner().open_read(path);
  if (handle >= 0) handles_[handle] = path;
  return handle;
}

int FaultyFs::create_new(const std::string& path) {
  // The order matters: a call that a rule refuses is not counted as a change, and one lost to the
  // crash takes no entry from the budget.
  if (!call_allowed(Call::kCreate, path) || !change_allowed() || !entry_allowed()) {
    return -1;
  }
  int handle = inner().create_new(path);
  if (handle >= 0) {
    handles_[handle] = path;
    unflushed_files_.insert(path);
    entries_changed(path);
  }
  return handle;
}

// Counted as making a file: it may make one, and it cuts one short.
int FaultyFs::open_to_extend(const std::string& path, int64_t keep) {
  if (!call_allowed(Call::kCreate, path) || !change_allowed()) return -1;
  int handle = inner().open_to_extend(path, keep);
  if (handle >= 0) {
    handles_[handle] = path;
    unflushed_files_.insert(path);
    entries_changed(path);
  }
  return handle;
}

int FaultyFs::open_to_overwrite(const std::string& path, int64_t size) {
  if (!call_allowed(Call::kCreate, path) || !change_allowed()) return -1;
  // The size is asked of the host directly, not through `inner()`, and before the file is opened.
  // A file that cannot be measured counts as having no room. With 100 bytes on disk and 300
  // reserved, the rewrite gets 300 bytes free of the space budget.
  std::error_code error;
  auto was = std::filesystem::file_size(path, error);
  int64_t room = error ? 0 : static_cast<int64_t>(was);
  if (auto reserved = room_.find(path); reserved != room_.end()) {
    room = std::max(room, reserved->second);
  }
  int handle = inner().open_to_overwrite(path, size);
  if (handle >= 0) {
    handles_[handle] = path;
    in_place_left_[handle] = room;
    unflushed_files_.insert(path);
    entries_changed(path);
  }
  return handle;
}

bool FaultyFs::reserve(const std::string& path, int64_t size) {
  ++writes_;
  std::error_code error;
  auto was = std::filesystem::file_size(path, error);
  // Only growth is charged: reserving 300 bytes for a file of 100 takes 200 from the budget. A
  // size the file already has takes nothing and cannot fail for lack of space, though it still
  // counts as a write.
  int64_t more = size - (error ? 0 : static_cast<int64_t>(was));
  if (more > 0) {
    bool over_budget = space_left_ >= 0 && more > space_left_;
    if ((fail_write_at_ > 0 && writes_ >= fail_write_at_) || over_budget) {
      disk_full_ = true;
      set_error(ENOSPC);
      return false;
    }
    if (space_left_ >= 0) space_left_ -= more;
  }
  if (!inner().reserve(path, size)) return false;
  // A smaller reservation later does not lower the room already noted.
  room_[path] = std::max(room_[path], size);
  return true;
}

long FaultyFs::read(int handle, char* buffer, size_t size) {
  if (!call_allowed(Call::kRead, path_of(handle))) return -1;
  return inner().read(handle, buffer, size);
}

bool FaultyFs::write(int handle, const char* buffer, size_t size) {
  ++writes_;
  if (!call_allowed(Call::kWrite, path_of(handle))) return false;
  // A write that fits whole into the room left skips both the byte budget and the `fail_write_at_`
  // check, though `writes_` has counted it. One that does not fit goes the ordinary way below and
  // is charged in full.
  if (auto in_place = in_place_left_.find(handle);
      in_place != in_place_left_.end() && static_cast<int64_t>(size) <= in_place->second) {
    in_place->second -= static_cast<int64_t>(size);
    if (!change_allowed() || !inner().write(handle, buffer, size)) return false;
    unflushed_files_.insert(path_of(handle));
    return true;
  }
  bool over_budget =
      space_left_ >= 0 && static_cast<int64_t>(size) > space_left_;
  // Checked before `change_allowed`, so a write that the full disk refuses is not counted as a
  // change.
  if ((fail_write_at_ > 0 && writes_ >= fail_write_at_) || over_budget) {
    disk_full_ = true;
    set_error(ENOSPC);
    return false;
  }
  if (!change_allowed()) return false;
  if (space_left_ >= 0) space_left_ -= static_cast<int64_t>(size);
  if (!inner().write(handle, buffer, size)) return false;
  unflushed_files_.insert(path_of(handle));
  return true;
}

bool FaultyFs::sync(int handle) {
  set_error(0);
  // When a real flush fails, the file stays listed as unflushed.
  if (real_flushes_ && !ForwardingFs::sync(handle)) return false;
  unflushed_files_.erase(path_of(handle));
  return true;
}

bool FaultyFs::close(int handle) {
  // Forgotten whether or not the close succeeds. Room left behind here would pass to another file
  // if the host gave out the same handle number again.
  handles_.erase(handle);
  in_place_left_.erase(handle);
  return ForwardingFs::close(handle);
}

bool FaultyFs::sync_dir(const std::string& dir) {
  set_error(0);
  if (real_flushes_ && !ForwardingFs::sync_dir(dir)) return false;
  unflushed_folders_.erase(dir);
  return true;
}

bool FaultyFs::rename(const std::string& from, const std::string& to) {
  if (!call_allowed(Call::kRename, from, to) || !change_allowed() ||
      !inner().rename(from, to)) {
    return false;
  }
  // The replaced file's unflushed data is gone with it. This must come before `moved`, which may
  // note `to` again on behalf of `from`; the other way round, that note would be lost.
  unflushed_files_.erase(to);
  moved(from, to);
  entries_changed(from);
  entries_changed(to);
  return true;
}

bool FaultyFs::remove_file(const std::string& path) {
  if (!call_allowed(Call::kRemove, path) || !change_allowed() ||
      !inner().remove_file(path)) {
    return false;
  }
  unflushed_files_.erase(path);
  entries_changed(path);
  return true;
}

bool FaultyFs::remove_dir(const std::string& path) {
  if (!call_allowed(Call::kRemove, path) || !change_allowed() ||
      !inner().remove_dir(path)) {
    return false;
  }
  // The removed folder has no entries left to flush; its removal is now a change in the folder
  // above.
  unflushed_folders_.erase(path);
  entries_changed(path);
  return true;
}

bool FaultyFs::make_dir(const std::string& path) {
  if (!call_allowed(Call::kMakeDir, path) || !change_allowed() || !entry_allowed() ||
      !inner().make_dir(path)) {
    return false;
  }
  entries_changed(path);
  return true;
}

bool FaultyFs::make_hard_link(const std::string& existing, const std::string& path) {
  if (!change_allowed() || !entry_allowed() || !inner().make_hard_link(existing, path)) {
    return false;
  }
  // Only the folder that gets the new name changes; the one holding `existing` does not.
  entries_changed(path);
  return true;
}

bool FaultyFs::make_link(const std::string& target, const std::string& path) {
  if (!change_allowed() || !entry_allowed() || !inner().make_link(target, path)) {
    return false;
  }
  entries_changed(path);
  return true;
}

}  // namespace tarnwick
