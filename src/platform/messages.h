// What the command interpreter says, in one table, so that callers and
// tests can name the exact text. Each message is printed on a line of its
// own; the ones ending in a dash or a blank are followed by a name first.
#ifndef TARNWICK_PLATFORM_MESSAGES_H_
#define TARNWICK_PLATFORM_MESSAGES_H_

#include <string_view>

#include "platform/outcome.h"

namespace tarnwick::messages {

inline constexpr std::string_view kBadCommand = "Bad command or file name";
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kFileNotFoundNamed = "File not found - ";
inline constexpr std::string_view kInvalidDirectory = "Invalid directory";
inline constexpr std::string_view kSyntaxError = "Syntax error";
inline constexpr std::string_view kInvalidSwitch = "Invalid switch - ";
inline constexpr std::string_view kParameterMissing = "Required parameter missing";
inline constexpr std::string_view kTooManyParameters = "Too many parameters";
// Follows a count right-aligned in nine columns.
inline constexpr std::string_view kFilesCopied = " file(s) copied";
inline constexpr std::string_view kCopiedOntoItself =
    "File cannot be copied onto itself";
inline constexpr std::string_view kSeveralOntoOne =
    "Cannot copy several files onto one file";
inline constexpr std::string_view kDiskFull = "Insufficient disk space";
inline constexpr std::string_view kCreationError = "File creation error";
inline constexpr std::string_view kAccessDenied = "Access denied - ";
inline constexpr std::string_view kCyclicCopy = "Cannot perform a cyclic copy";
inline constexpr std::string_view kRmdirRefused =
    "Invalid path, not directory,\nor directory not empty";
inline constexpr std::string_view kRemoveCurrent =
    "Attempt to remove current directory - ";
inline constexpr std::string_view kDeleting = "Deleting ";  // NAME "..."
inline constexpr std::string_view kDeltreeNeedsYes =
    "Deltree deletes only with /Y; nothing was deleted";
inline constexpr std::string_view kPathNotFound = "Path not found - ";
inline constexpr std::string_view kReadFault = "Read fault - ";
inline constexpr std::string_view kWriteFault = "Write fault - ";
inline constexpr std::string_view kGeneralFailure = "General failure - ";

// What the interpreter says when a file operation fails, by its cause; a
// message that ends in a dash is followed by the file's name.
struct CauseMessage {
  Cause cause;
  std::string_view text;
};
inline constexpr CauseMessage kCauseMessages[] = {
    {Cause::kDiskFull, kDiskFull},
    {Cause::kTooLarge, kWriteFault},
    {Cause::kAccessDenied, kAccessDenied},
    {Cause::kNotFound, kFileNotFoundNamed},
    {Cause::kNotAFile, kCreationError},
    {Cause::kNotAFolder, kInvalidDirectory},
    {Cause::kReadError, kReadFault},
    {Cause::kWriteError, kWriteFault},
    {Cause::kDamaged, kReadFault},
    {Cause::kOther, kGeneralFailure},
};


// The causes a failure is named by (outcome.h), written to follow a file's
// name or a short account of what was not done: "PLANE.DAT: the disk is full".
inline constexpr std::string_view kCauseNone = "no error";
inline constexpr std::string_view kCauseDiskFull = "the disk is full";
inline constexpr std::string_view kCauseAccessDenied = "access is denied (read-only or no permission)";
inline constexpr std::string_view kCauseNotFound = "it is not there";
inline constexpr std::string_view kCauseNotAFile = "it is not a file";
inline constexpr std::string_view kCauseNotAFolder = "it is not a folder";
inline constexpr std::string_view kCauseReadError = "it could not be read";
inline constexpr std::string_view kCauseWriteError = "it could not be written";
inline constexpr std::string_view kCauseOther = "the system refused it";
inline constexpr std::string_view kCauseTooLarge = "it would be larger than a file may be here";
inline constexpr std::string_view kCauseDamaged = "it is damaged (not in the form the program writes)";
inline constexpr std::string_view kCauseNoNameLeft = "no free name is left in it";

// Said by the guarded folder change when a folder cannot be entered.
inline constexpr std::string_view kFolderNotEntered =
    "That folder could not be entered; nothing more was done there.";

}  // namespace tarnwick::messages

#endif  // TARNWICK_PLATFORM_MESSAGES_H_
