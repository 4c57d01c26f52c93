// The result of a file operation that can fail, carrying its cause, so that
// a message can name what really went wrong ("the disk is full", not just
// "failed").
//
// The causes are the host's errors folded into what a user can act on; the
// folding from the host's error numbers happens here and nowhere else.
#ifndef TARNWICK_PLATFORM_OUTCOME_H_
#define TARNWICK_PLATFORM_OUTCOME_H_

#include <string_view>

namespace tarnwick {

enum class Cause {
  kNone,          // it worked
  kDiskFull,      // no room left: space or quota
  kTooLarge,      // the file would pass the size a file may have here
  kAccessDenied,  // read-only file or folder, or no permission
  kNotFound,      // the file or folder is not there
  kNotAFile,      // a folder (or something else) where a file was wanted
  kNotAFolder,    // a file (or nothing) where a folder was wanted
  kReadError,     // the disk failed while reading
  kWriteError,    // the disk failed while writing
  kDamaged,       // one of the program's own files is not in its form
  kNoNameLeft,    // every name a new file of its kind may have is taken
  kOther,         // anything else the host reported
};

struct Outcome {
  Cause cause = Cause::kNone;

  bool ok() const { return cause == Cause::kNone; }
  explicit operator bool() const { return ok(); }
  static Outcome success() { return {}; }
  static Outcome failure(Cause cause) { return {cause}; }
};

// The cause a host error number (RawFs::last_error) stands for; 0 gives
// kOther, since a failure without an error number is still a failure.
Cause cause_of_error(int error);

// The same for an error met while reading, where a failing disk (EIO) is a
// read error rather than a write error.
Cause cause_of_read_error(int error);

// The few words that name `cause` in a message ("the disk is full").
std::string_view cause_text(Cause cause);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_OUTCOME_H_
