/*
 * Folds host error numbers into causes and gives those causes their words. Both error functions
 * share one switch; the read variant changes only its answer for a failing disk.
 */
#include "platform/outcome.h"

#include <cerrno>

#include "platform/messages.h"

namespace tarnwick {

Cause cause_of_error(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    // Not every host defines EDQUOT, hence the guard; a used-up quota counts as a full disk.
    case EDQUOT:
#endif
      return Cause::kDiskFull;
    case EFBIG:
      return Cause::kTooLarge;
    case EACCES:
    case EPERM:
    case EROFS:
      return Cause::kAccessDenied;
    case ENOENT:
      return Cause::kNotFound;
    case EISDIR:
      return Cause::kNotAFile;
    case ENOTDIR:
      return Cause::kNotAFolder;
    case EIO:
      return Cause::kWriteError;
    default:
      return Cause::kOther;
  }
}

Cause cause_of_read_error(int error) {
  Cause cause = cause_of_error(error);
  // EIO alone maps to kWriteError above, so only it is turned; ENOENT, for example, stays
  // kNotFound.
  return cause == Cause::kWriteError ? Cause::kReadError : cause;
}

std::string_view cause_text(Cause cause) {
  switch (cause) {
    case Cause::kNone: return messages::kCauseNone;
    case Cause::kDiskFull: return messages::kCauseDiskFull;
    case Cause::kAccessDenied: return messages::kCauseAccessDenied;
    case Cause::kNotFound: return messages::kCauseNotFound;
    case Cause::kNotAFile: return messages::kCauseNotAFile;
    case Cause::kNotAFolder: return messages::kCauseNotAFolder;
    case Cause::kReadError: return messages::kCauseReadError;
    case Cause::kWriteError: return messages::kCauseWriteError;
    case Cause::kTooLarge: return messages::kCauseTooLarge;
    case Cause::kDamaged: return messages::kCauseDamaged;
    case Cause::kNoNameLeft: return messages::kCauseNoNameLeft;
    // Without a default label, a compiler can warn when a new cause has no text.
    case Cause::kOther: break;
  }
  return messages::kCauseOther;
}

}  // namespace tarnwick
