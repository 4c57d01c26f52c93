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

// Gathers the plain files below `folder` and the folders at and below it,
// each folder after those below it.
Outcome gather_tree(RawFs& fs, const std::string& folder, std::vector<std::string>* files,
                    std::vector<std::string>* folders) {
  std::vector<RawEntry> entries;
  if (!fs.list_dir(folder, &entries)) {
    return Outcome::failure(cause_of_read_error(fs.last_error()));
  }
  Outcome first;
  for (const RawEntry& entry : entries) {
    std::string path = join_host(folder, entry.name);
    if (entry.kind == EntryKind::kDirectory) note(&first, gather_tree(fs, path, files, folders));
    if (entry.kind == EntryKind::kFile) files->push_back(std::move(path));
  }
  folders->push_back(folder);
  return first;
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
  std::vector<std::string> files, folders;
  Outcome gathered = gather_tree(fs, folder, &files, &folders);
  // What could be gathered is flushed even when a folder could not be read.
  Outcome flushed = fs.sync_batch(files, folders);
  return gathered ? flushed : gathered;
}

}  // namespace tarnwick
