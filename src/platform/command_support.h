// What the interpreter's commands share: the parsed operands, where output
// goes, and the selection of entries an operand names.
#ifndef TARNWICK_PLATFORM_COMMAND_SUPPORT_H_
#define TARNWICK_PLATFORM_COMMAND_SUPPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "platform/file_view.h"

namespace tarnwick {

struct CommandContext {
  Dos& dos;
  std::string* capture;  // the redirected output, or nullptr for the console
  bool refused_line = false;  // the line was no command at all
  Cause cause = Cause::kNone;  // what stopped the command, once something did
  Cause not_saved = Cause::kNone;  // why its "> FILE" could not be written

  // Says "Bad command or file name" and marks the line as refused, so that
  // not even its "> FILE" is made.
  CommandStatus bad_command();

  // A line of the command's output proper (what "> FILE" captures).
  void emit_line(std::string_view text);
  // A message: always to the console, on a line of its own.
  void say(std::string_view message, std::string_view name = {});
  // Says `message` (and `name`) for a failure of `cause`, which the command
  // then reports; returns kFailed.
  CommandStatus fail(Cause cause, std::string_view message, std::string_view name = {});
  // Says what a failure of `cause` means for file `name`, in the words of
  // the messages table, and notes the cause.
  void say_cause(Cause cause, std::string_view name);
  // The same for a host error number.
  void say_error(int error, std::string_view name);
  // "        3 file(s) copied".
  void say_copied(int count);
};

struct Operands {
  std::vector<std::string> args;      // as written
  std::vector<std::string> switches;  // lower case, without the slash
  bool has_switch(std::string_view name) const;
  // True when there are `min` to `max` operands; else says which is wrong.
  bool expect_args(CommandContext& context, size_t min, size_t max) const;
  // Says "Invalid switch" for the first switch not in `allowed`.
  bool only_switches(CommandContext& context,
                     std::initializer_list<std::string_view> allowed) const;
};

// What an operand names: a folder and the visible entries chosen in it.
struct Selection {
  bool folder_found = false;  // false: the folder part does not exist
  Cause cause = Cause::kNone;  // kReadError: a folder could not be read
  bool names_folder = false;  // the operand itself is an existing folder
  std::string folder;         // host path of the folder searched
  std::vector<ListedEntry> entries;  // in DOS order
};

enum class SelectKind { kFiles, kFilesAndFolders };

// Resolves `operand`: a wildcard picks the matching entries of its folder;
// a folder (or a trailing backslash) picks all of the folder's entries; a
// plain name picks that entry if it exists.
Selection select_entries(Dos& dos, std::string_view operand, SelectKind kind);

// True when host folder `folder` is the current directory or holds it.
bool holds_current_dir(Dos& dos, const std::string& folder);

CommandStatus run_copy(CommandContext& context, const Operands& operands);
CommandStatus run_xcopy(CommandContext& context, const Operands& operands);
CommandStatus run_deltree(CommandContext& context, const Operands& operands);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_COMMAND_SUPPORT_H_
