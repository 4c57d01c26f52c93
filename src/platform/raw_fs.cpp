/*
 * Fallbacks for hosts that offer only the basic calls. Some do the whole job by looping over the
 * virtual primitives; the rest do nothing and answer so that the caller can manage without the
 * feature. Causes come from last_error() after the failing call.
 */
#include "platform/raw_fs.h"

#include <vector>

namespace tarnwick {

int64_t RawFs::copy_rest(int from, int to, bool* read_failed) {
  std::vector<char> buffer(1 << 20);
  int64_t total = 0;
  for (;;) {
    long got = read(from, buffer.data(), buffer.size());
    *read_failed = got < 0;
    if (got < 0) return -1;
    if (got == 0) return total;
    // A failed write leaves *read_failed false from this round's read, which tells the caller the
    // two apart.
    if (!write(to, buffer.data(), static_cast<size_t>(got))) return -1;
    total += got;
  }
}

bool RawFs::visit_dir(const std::string& dir, const EntryTaker& take) {
  std::vector<RawEntry> entries;
  // The listing is complete before the first call, so a failed one hands take nothing.
  if (!list_dir(dir, &entries)) return false;
  for (const RawEntry& entry : entries) take(entry.name, entry.kind);
  return true;
}

bool RawFs::real_path(const std::string&, std::string*) { return false; }

bool RawFs::find_name(const std::string&, std::string_view, RawEntry*) { return false; }

bool RawFs::new_file_bits(const std::string&, uint32_t*) { return false; }

bool RawFs::rename_new(const std::string&, const std::string&, bool* can) {
  *can = false;
  return false;
}

int RawFs::create_unnamed(const std::string&) { return -1; }

// Keeping 0 bytes empties the file, so the size is not needed.
int RawFs::open_to_overwrite(const std::string& path, int64_t) { return open_to_extend(path, 0); }

bool RawFs::reserve(const std::string&, int64_t) { return true; }

bool RawFs::link_unnamed(int, const std::string&) { return false; }

bool RawFs::make_hard_link(const std::string&, const std::string&) { return false; }

Outcome RawFs::sync_batch(const std::vector<std::string>& files,
                          const std::vector<std::string>& folders) {
  for (const std::string& file : files) {
    int handle = open_read(file);
    if (handle < 0) return Outcome::failure(cause_of_read_error(last_error()));
    bool synced = sync(handle);
    // Saved before close, which may set another error.
    int error = last_error();
    close(handle);
    if (!synced) return Outcome::failure(cause_of_error(error));
  }
  for (const std::string& folder : folders) {
    if (!sync_dir(folder)) return Outcome::failure(cause_of_error(last_error()));
  }
  return Outcome::success();
}

Outcome RawFs::remove_files(const std::vector<std::string>& paths, std::vector<bool>* gone) {
  Outcome first;
  if (gone != nullptr) gone->assign(paths.size(), false);
  for (size_t i = 0; i < paths.size(); ++i) {
    if (remove_file(paths[i])) {
      if (gone != nullptr) (*gone)[i] = true;
    } else if (first) {
      // Reached only while first is still success, so later failures never replace it; the loop
      // goes on regardless.
      first = Outcome::failure(cause_of_error(last_error()));
    }
  }
  return first;
}

}  // namespace tarnwick
