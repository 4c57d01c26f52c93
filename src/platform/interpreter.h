// The built-in DOS command interpreter.
//
// It runs the command lines the program hands it, in the program itself:
// no shell and no outside program is started. It knows these commands, with
// DOS's own meaning (letter case and extra blanks do not matter):
//   cd PATH                      the program's own current directory moves
//   copy SOURCE [DESTINATION]    one file, a folder's files or a wildcard's
//                                matches, to a file or into a folder
//   del PATTERN                  never asks, also not for *.*
//   if [not] exist PATTERN LINE  LINE runs when a plain file matches
//   dir /b [/ad] [/on] [PATH]    bare names in name order, "> FILE" to save
//   xcopy SOURCE [DEST] /s /e    a whole tree into the current folder
//   rmdir PATH                   an empty folder that is not the current one
//   deltree /Y PATH              a whole tree, links removed, never followed
// No path leads above the FS5 root, and no name DOS cannot see (not 8.3, a
// device name such as AUX) is ever matched, made or removed, except by the
// whole-tree commands, which take every entry of their tree as it is.
// Anything else prints "Bad command or file name" and changes nothing.
// Messages go to the console, worded as in messages.h.
//
// Every copy is put in place whole or not at all (atomic_file.h); a copy onto
// the same file, by any spelling, changes nothing. A failure is reported
// with its real cause (a full disk, a read-only file, a read error...).
#ifndef TARNWICK_PLATFORM_INTERPRETER_H_
#define TARNWICK_PLATFORM_INTERPRETER_H_

#include <string>
#include <string_view>

#include "platform/dos.h"

namespace tarnwick {

// Runs `line`; when it fails, `*cause` (when given) names what stopped it,
// and when its "> FILE" could not be written, `*not_saved` (when given)
// names why.
CommandStatus run_command_line(Dos& dos, std::string_view line, Cause* cause = nullptr,
                               Cause* not_saved = nullptr);

// "        3 file(s) copied\n", the line with which a copy ends.
std::string files_copied_line(size_t count);
// Writes that line.
void say_files_copied(Console& console, int count);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_INTERPRETER_H_
