// Byte-for-byte comparison of two host files, read in chunks to the end of
// both: the one loop behind the DOS-level comparison (Dos::compare_files)
// and the add-on engine's check that a file brought in again is already
// there as it is.
#ifndef TARNWICK_PLATFORM_FILE_COMPARE_H_
#define TARNWICK_PLATFORM_FILE_COMPARE_H_

#include <string>

#include "platform/outcome.h"
#include "platform/raw_fs.h"

namespace tarnwick {

// Compares the files at host paths `a` and `b`; `*same` is true only when
// both were read whole and hold the same bytes. Fails, with the cause,
// when either cannot be opened or read; `*a_unreadable` (when given) then
// says whether it was `a` rather than `b`.
Outcome compare_host_files(RawFs& fs, const std::string& a, const std::string& b, bool* same,
                           bool* a_unreadable = nullptr);

// Whether the files at host paths `a` and `b` can both be read whole and
// hold the same bytes.
bool same_bytes(RawFs& fs, const std::string& a, const std::string& b);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_FILE_COMPARE_H_
