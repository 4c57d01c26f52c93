#include "platform/host_tree.h"

#include <algorithm>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_view.h"

namespace tarnwick {
namespace {

// The entries of `folder` in byte order, so that a run is repeatable.
bool sorted_entries(RawFs& fs, const std::string& folder, std::vector<RawEntry>* entries) {
  if (!fs.list_dir(folder, entries)) return false;
  std::sort(entries->begin(), entries->end(),
            [](const RawEntry& a, const RawEntry& b) { return a.name < b.name; });
  return true;
}

// Keeps the first failure of several.
void note(Outcome* first, Outcome step) {
  if (first->ok() && !step.ok()) *first = step;
}

Outcome flush_file(RawFs& fs, const std::string& path) {
  int handle = fs.open_read(path);
  if (handle < 0) return Outcome::failure(cause_of_read_error(fs.last_error()));
  bool flushed = fs.sync(handle);
  Outcome outcome =
      flushed ? Outcome::success() : Outcome::failure(cause_of_error(fs.last_error()));
  fs.close(handle);
  return outcome;
}

}  // namespace

Outcome remove_tree(RawFs& fs, const std::string& folder) {
  std::vector<RawEntry> entries;
  if (!sorted_entries(fs, folder, &entries)) {
    return Outcome::failure(cause_of_read_error(fs.last_error()));
  }
  Outcome first;
  for (const RawEntry& entry : entries) {
    std::string path = join_host(folder, entry.name);
    if (entry.kind == EntryKind::kDirectory) {
      note(&first, remove_tree(fs, path));
    } else if (!fs.remove_file(path)) {
      note(&first, Outcome::failure(cause_of_error(fs.last_error())));
    }
  }
  if (first.ok() && !fs.remove_dir(folder)) {
    first = Outcome::failure(cause_of_error(fs.last_error()));
  }
  return first;
}

Outcome flush_tree(RawFs& fs, const std::string& folder) {
  std::vector<RawEntry> entries;
  if (!fs.list_dir(folder, &entries)) {
    return Outcome::failure(cause_of_read_error(fs.last_error()));
  }
  Outcome first;
  for (const RawEntry& entry : entries) {
    std::string path = join_host(folder, entry.name);
    if (entry.kind == EntryKind::kDirectory) note(&first, flush_tree(fs, path));
    if (entry.kind == EntryKind::kFile) note(&first, flush_file(fs, path));
  }
  if (!fs.sync_dir(folder)) note(&first, Outcome::failure(cause_of_error(fs.last_error())));
  return first;
}

void sweep_temporaries(RawFs& fs, const std::string& folder, int levels) {
  std::vector<RawEntry> entries;
  if (!fs.list_dir(folder, &entries)) return;
  for (const RawEntry& entry : entries) {
    std::string path = join_host(folder, entry.name);
    if (is_temp_name(entry.name)) {
      if (entry.kind == EntryKind::kDirectory) {
        remove_tree(fs, path);
      } else {
        fs.remove_file(path);
      }
    } else if (entry.kind == EntryKind::kDirectory && levels > 0) {
      sweep_temporaries(fs, path, levels - 1);
    }
  }
}

}  // namespace tarnwick
