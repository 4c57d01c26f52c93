// A copy made whole under a hidden temporary name (atomic_file.h), to be
// renamed into place later: the add-on engine stages every file it brings
// this way, so that one barrier can put all of them on the disk before any
// simulator file changes.
#ifndef TARNWICK_PLATFORM_STAGED_COPY_H_
#define TARNWICK_PLATFORM_STAGED_COPY_H_

#include <cstdint>
#include <string>

#include "platform/outcome.h"
#include "platform/raw_fs.h"

namespace tarnwick {

struct StagedCopy {
  Outcome outcome;
  std::string path;        // the temporary's host path, when made
  int64_t size = 0;        // the bytes copied
  uint32_t crc = 0;        // their CRC-32, when asked for
  bool at_source = false;  // on failure: the source could not be read
};

// Copies the file at host path `source` whole to a new hidden temporary in
// host folder `folder`, not flushed; with `mode` (not nullptr) the copy
// takes those permission bits, as the file it will replace has them; with
// `with_crc`, the CRC-32 of the copy is read back from it, so that it is of
// the bytes that will be put in place. On failure nothing is left in
// `folder`.
StagedCopy stage_copy(RawFs& fs, const std::string& source, const std::string& folder,
                      const FileMode* mode, bool with_crc = false);

// Keeps the bytes of the file at host path `source` under a new hidden
// temporary name in host folder `folder`, for a take-back: a second name
// for the same file where the host can give one (nothing is copied, and
// the file that is later renamed over keeps them), else a copy.
StagedCopy stage_aside(RawFs& fs, const std::string& source, const std::string& folder);

// The size of the file at host path `path`, read through, and (when `crc`
// is given) the CRC-32 of its bytes; -1 when it cannot be read.
int64_t file_size_by_reading(RawFs& fs, const std::string& path, uint32_t* crc = nullptr);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_STAGED_COPY_H_
