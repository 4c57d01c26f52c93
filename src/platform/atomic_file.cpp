#include "platform/atomic_file.h"

#include <cerrno>
#include <string_view>

#include "platform/file_view.h"

namespace tarnwick {
namespace {

constexpr std::string_view kTempPrefix = ".tarnwick-";
constexpr std::string_view kTempSuffix = ".tmp";
unsigned temp_counter = 0;

std::string next_temp_path(const std::string& folder) {
  std::string name(kTempPrefix);
  name.append(std::to_string(++temp_counter)).append(kTempSuffix);
  return join_host(folder, name);
}

}  // namespace

bool is_temp_name(std::string_view name) {
  if (name.size() <= kTempPrefix.size() + kTempSuffix.size() ||
      name.substr(0, kTempPrefix.size()) != kTempPrefix ||
      name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) {
    return false;
  }
  std::string_view digits = name.substr(
      kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

int create_temp_in(RawFs& fs, const std::string& folder,
                   std::string* temp_path) {
  // A name left by an earlier, killed run is skipped over, not reused.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string path = next_temp_path(folder);
    int handle = fs.create_new(path);
    if (handle >= 0) {
      *temp_path = path;
      return handle;
    }
    if (fs.last_error() != EEXIST) return -1;
  }
  return -1;
}

bool link_as_temp_in(RawFs& fs, const std::string& existing, const std::string& folder,
                     std::string* temp_path) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string path = next_temp_path(folder);
    if (fs.make_hard_link(existing, path)) {
      *temp_path = path;
      return true;
    }
    if (fs.last_error() != EEXIST) return false;
  }
  return false;
}

Outcome move_to_temp_in(RawFs& fs, const std::string& path, const std::string& folder,
                        std::string* temp_path) {
  // A name left by an earlier, killed run is skipped over, as above.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string candidate = next_temp_path(folder);
    bool can = false;
    if (fs.rename_new(path, candidate, &can)) {
      *temp_path = candidate;
      return Outcome::success();
    }
    if (!can) break;
    if (fs.last_error() != EEXIST) return Outcome::failure(cause_of_error(fs.last_error()));
  }
  std::string taken;
  int handle = create_temp_in(fs, folder, &taken);
  if (handle < 0) return Outcome::failure(cause_of_error(fs.last_error()));
  fs.close(handle);
  if (!fs.rename(path, taken)) {
    Outcome moved = Outcome::failure(cause_of_error(fs.last_error()));
    fs.remove_file(taken);
    return moved;
  }
  *temp_path = taken;
  return Outcome::success();
}

bool make_temp_dir_in(RawFs& fs, const std::string& folder,
                      std::string* temp_path) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string path = next_temp_path(folder);
    if (fs.make_dir(path)) {
      *temp_path = path;
      return true;
    }
    if (fs.last_error() != EEXIST) return false;
  }
  return false;
}

namespace {

// What put_over knows of the file at `to` and of the one it puts there.
struct Modes {
  const FileMode* kept = nullptr;  // the mode of the file at `to`, if any
  bool from_has_kept_bits = false;  // the new file has kept->bits already
};

// put_in_place, knowing what is at `to` already (see Modes).
Outcome put_over(RawFs& fs, int handle, const std::string& from, const std::string& to,
                 bool durable, Modes modes) {
  auto give_up = [&](Cause cause) {
    fs.close(handle);
    return Outcome::failure(cause);
  };
  if (const FileMode* kept = modes.kept; kept != nullptr) {
    if (kept->read_only) return give_up(Cause::kAccessDenied);
    if (!modes.from_has_kept_bits && !fs.set_file_mode(handle, *kept)) {
      return give_up(cause_of_error(fs.last_error()));
    }
  }
  if (durable && !fs.sync(handle)) return give_up(cause_of_error(fs.last_error()));
  if (!fs.close(handle) || !fs.rename(from, to)) {
    return Outcome::failure(cause_of_error(fs.last_error()));
  }
  if (!durable) return Outcome::success();
  std::string to_folder = host_parent(to);
  std::string from_folder = host_parent(from);
  if (!fs.sync_dir(to_folder) || (from_folder != to_folder && !fs.sync_dir(from_folder))) {
    return Outcome::failure(cause_of_error(fs.last_error()));
  }
  return Outcome::success();
}

// commit_temp, knowing what is at `final_path` (see put_over).
Outcome commit_over(RawFs& fs, int handle, const std::string& temp_path,
                    const std::string& final_path, bool durable, Modes modes) {
  Outcome put = put_over(fs, handle, temp_path, final_path, durable, modes);
  if (!put && fs.kind(temp_path, false) != EntryKind::kMissing) {
    fs.remove_file(temp_path);
  }
  return put;
}

// The cause of a failed copy_rest, taken at once.
Cause copy_failure(RawFs& fs, bool read_failed) {
  return read_failed ? cause_of_read_error(fs.last_error()) : cause_of_error(fs.last_error());
}

enum class Named { kDone, kNotPossible };

// Copies the rest of `in` to a file without a name in the folder of
// `final_path`, where nothing is, and names it `final_path` when complete.
// kNotPossible (with nothing changed) where the host cannot, or when the
// name could not be given; `in` is then read up to some point.
Named copy_unnamed(RawFs& fs, int in, const std::string& final_path, bool* at_source,
                   Outcome* outcome) {
  int out = fs.create_unnamed(host_parent(final_path));
  if (out < 0) return Named::kNotPossible;
  bool read_failed = false;
  if (fs.copy_rest(in, out, &read_failed) < 0) {
    *outcome = Outcome::failure(copy_failure(fs, read_failed));
    *at_source = read_failed;
    fs.close(out);
    return Named::kDone;
  }
  if (!fs.link_unnamed(out, final_path)) {
    fs.close(out);
    return Named::kNotPossible;
  }
  if (!fs.close(out)) {
    // The last of it may not have been written: never left under the name.
    *outcome = Outcome::failure(cause_of_error(fs.last_error()));
    fs.remove_file(final_path);
    return Named::kDone;
  }
  *outcome = Outcome::success();
  return Named::kDone;
}

}  // namespace

Outcome put_in_place(RawFs& fs, int handle, const std::string& from,
                     const std::string& to, bool durable) {
  FileMode kept;
  bool there = fs.file_mode(to, &kept);
  return put_over(fs, handle, from, to, durable, {there ? &kept : nullptr});
}

Outcome commit_temp(RawFs& fs, int handle, const std::string& temp_path,
                    const std::string& final_path, bool durable) {
  FileMode kept;
  bool there = fs.file_mode(final_path, &kept);
  return commit_over(fs, handle, temp_path, final_path, durable, {there ? &kept : nullptr});
}

Outcome replace_durably(RawFs& fs, const std::string& from, const std::string& to) {
  int handle = fs.open_read(from);
  if (handle < 0) return Outcome::failure(cause_of_read_error(fs.last_error()));
  return put_in_place(fs, handle, from, to, true);
}

void abandon_temp(RawFs& fs, int handle, const std::string& temp_path) {
  fs.close(handle);
  fs.remove_file(temp_path);
}

Outcome copy_file_whole(RawFs& fs, const std::string& source,
                        const std::string& final_path, bool* at_source) {
  *at_source = true;
  int in = fs.open_read(source);
  if (in < 0) return Outcome::failure(cause_of_read_error(fs.last_error()));
  *at_source = false;
  // What is at the target is looked at once, before any byte is copied: a
  // read-only one is refused, another gives the copy its mode.
  FileMode target;
  bool target_there = fs.file_mode(final_path, &target);
  if (target_there && target.read_only) {
    fs.close(in);
    return Outcome::failure(Cause::kAccessDenied);
  }
  if (!target_there) {
    // A new name: where the host can, the file appears whole in one step.
    Outcome copied;
    Named named = copy_unnamed(fs, in, final_path, at_source, &copied);
    fs.close(in);
    if (named == Named::kDone) return copied;
    in = fs.open_read(source);
    if (in < 0) {
      *at_source = true;
      return Outcome::failure(cause_of_read_error(fs.last_error()));
    }
  }
  std::string folder = host_parent(final_path);
  std::string temp_path;
  int out = create_temp_in(fs, folder, &temp_path);
  if (out < 0) {
    Outcome failed = Outcome::failure(cause_of_error(fs.last_error()));
    fs.close(in);
    return failed;
  }
  bool read_failed = false;
  bool copied = fs.copy_rest(in, out, &read_failed) >= 0;
  Cause cause = copy_failure(fs, read_failed);
  fs.close(in);
  if (!copied) {
    *at_source = read_failed;
    abandon_temp(fs, out, temp_path);
    return Outcome::failure(cause);
  }
  // A new file mostly has the bits of the one it replaces already (0644,
  // say): they are then not set again.
  Modes modes{target_there ? &target : nullptr};
  uint32_t new_bits = 0;
  modes.from_has_kept_bits =
      target_there && fs.new_file_bits(folder, &new_bits) && new_bits == target.bits;
  return commit_over(fs, out, temp_path, final_path, false, modes);
}

}  // namespace tarnwick
