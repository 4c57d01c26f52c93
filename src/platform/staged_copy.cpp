/*
 * Copies a file into a new temporary and hands back its path with the size and, on request, a
 * checksum. Each step runs only while the earlier ones succeeded, and both handles are closed
 * before the copy is read back or removed. Setting a file aside tries a link first and falls back
 * to the same copy.
 */
#include "platform/staged_copy.h"


#include "platform/atomic_file.h"
#include "platform/crc32.h"

namespace tarnwick {

StagedCopy stage_copy(RawFs& fs, const std::string& source, const std::string& folder,
                      const FileMode* mode, bool with_crc) {
  StagedCopy staged;
  int in = fs.open_read(source);
  if (in < 0) {
    staged.outcome = Outcome::failure(cause_of_read_error(fs.last_error()));
    staged.at_source = true;
    return staged;
  }
  int out = create_temp_in(fs, folder, &staged.path);
  if (out < 0) {
    staged.outcome = Outcome::failure(cause_of_error(fs.last_error()));
    staged.path.clear();
    fs.close(in);
    return staged;
  }
  bool read_failed = false;
  staged.size = fs.copy_rest(in, out, &read_failed);
  bool whole = staged.size >= 0;
  if (!whole) {
    // The error is read before the closes below, as a later call may replace it.
    staged.outcome = Outcome::failure(read_failed ? cause_of_read_error(fs.last_error())
                                                  : cause_of_error(fs.last_error()));
    staged.at_source = read_failed;
  } else if (mode != nullptr && !fs.set_file_mode(out, *mode)) {
    staged.outcome = Outcome::failure(cause_of_error(fs.last_error()));
    whole = false;
  }
  fs.close(in);
  // A close that fails may have lost the last of it.
  if (!fs.close(out) && whole) {
    staged.outcome = Outcome::failure(cause_of_error(fs.last_error()));
    whole = false;
  }
  // Runs after the close, so the bytes are read through a fresh handle. An unreadable copy gives
  // -1, which can't equal the size, as that is at least 0 here.
  if (whole && with_crc && file_size_by_reading(fs, staged.path, &staged.crc) != staged.size) {
    staged.outcome = Outcome::failure(cause_of_read_error(fs.last_error()));
    whole = false;
  }
  if (!whole) {
    fs.remove_file(staged.path);
    staged.path.clear();
  }
  return staged;
}

StagedCopy stage_aside(RawFs& fs, const std::string& source, const std::string& folder) {
  StagedCopy linked;
  // A link reads no bytes, so size and crc stay 0 in this result.
  if (link_as_temp_in(fs, source, folder, &linked.path)) return linked;
  return stage_copy(fs, source, folder, nullptr);
}

int64_t file_size_by_reading(RawFs& fs, const std::string& path, uint32_t* crc) {
  int handle = fs.open_read(path);
  if (handle < 0) return -1;
  int64_t size = 0;
  uint32_t sum = 0;
  char buffer[65536];
  for (long got; (got = fs.read(handle, buffer, sizeof buffer)) != 0; size += got) {
    if (got < 0) {
      size = -1;
      break;
    }
    if (crc != nullptr) sum = crc32_update(sum, buffer, static_cast<size_t>(got));
  }
  // After a failed read this is the sum of the bytes before the failure, so crc counts only when
  // the returned size is not -1.
  if (crc != nullptr) *crc = sum;
  fs.close(handle);
  return size;
}

}  // namespace tarnwick
