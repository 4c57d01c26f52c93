/*
 * Runs one command line in the manner of the DOS command interpreter. run_command_line sets up a
 * context, run_redirected takes a "> FILE" off the line, and run_line picks the handler by the
 * command word and hands it the parsed operands. Handlers turn an operand into entries on disk
 * through select_entries, and tell the file view what they removed. Listings go out through
 * emit_line, which a redirection captures, while messages go straight to the console. The context
 * carries what outlives a handler: the first cause of failure, whether the line was refused, and
 * why a redirected file was not saved.
 */
#include "platform/interpreter.h"

#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/command_support.h"
#include "platform/dos_names.h"
#include "platform/messages.h"
#include "platform/outcome.h"

namespace tarnwick {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Takes the next blank-separated word off the front of `text`.
std::string_view take_word(std::string_view* text) {
  *text = trim(*text);
  // The word stays a view into the caller's characters, so it remains valid after the prefix is
  // cut off `text`. An empty word means the text is used up, which ends the loop in
  // parse_operands.
  size_t end = 0;
  while (end < text->size() && !is_blank((*text)[end])) ++end;
  std::string_view word = text->substr(0, end);
  text->remove_prefix(end);
  return word;
}

// Splits the words after the command word into operands and switches; a
// slash starts a switch even inside a word, as in "dir/b" or "/s/e".
Operands parse_operands(std::string_view text) {
  Operands operands;
  for (std::string_view word = take_word(&text); !word.empty();
       word = take_word(&text)) {
    while (!word.empty()) {
      // A leading slash is skipped in the search, or the piece would end before it began. "/s/e"
      // gives "/s", then "/e"; "A/b" gives the operand "A", then the switch "b".
      size_t slash = word.find('/', word.front() == '/' ? 1 : 0);
      std::string_view piece = word.substr(0, slash);
      if (piece.front() == '/') {
        // Switches are kept in lower case and without their slash, the form in which only_switches
        // and has_switch compare them.
        operands.switches.push_back(dos_lower(piece.substr(1)));
      } else {
        operands.args.emplace_back(piece);
      }
      if (slash == std::string_view::npos) break;
      word.remove_prefix(slash);
    }
  }
  return operands;
}

// Declared ahead because run_if hands the rest of its line back to run_line, which may meet
// another "if".
CommandStatus run_line(CommandContext& context, std::string_view line);

CommandStatus run_cd(CommandContext& context, const Operands& operands) {
  if (!operands.only_switches(context, {})) return CommandStatus::kFailed;
  if (operands.args.empty()) {
    // Goes through emit_line, so that "cd > FILE" puts the current folder into the file.
    context.emit_line(context.dos.current_dir());
    return CommandStatus::kDone;
  }
  if (!operands.expect_args(context, 1, 1)) return CommandStatus::kFailed;
  Dos& dos = context.dos;
  std::string folder;
  Cause why = Cause::kNone;
  if (!dos.view().resolve_folder(dos.current_dir(), operands.args[0], &folder, &why)) {
    return context.fail(why, messages::kInvalidDirectory);
  }
  dos.set_current_dir(folder);
  return CommandStatus::kDone;
}

CommandStatus run_del(CommandContext& context, const Operands& operands) {
  if (!operands.only_switches(context, {"p", "q"}) ||
      !operands.expect_args(context, 1, 1)) {
    return CommandStatus::kFailed;
  }
  // An operand that names a folder selects the plain files in it; folders inside it are left
  // alone.
  Selection chosen =
      select_entries(context.dos, operands.args[0], SelectKind::kFiles);
  if (chosen.cause != Cause::kNone) {
    context.say_cause(chosen.cause, operands.args[0]);
    return CommandStatus::kFailed;
  }
  if (chosen.entries.empty()) {
    context.say(messages::kFileNotFound);
    return CommandStatus::kNothingToDo;
  }
  CommandStatus status = CommandStatus::kDone;
  RawFs& fs = context.dos.fs();
  FileView& view = context.dos.view();
  // The entries are copies made by select_entries, so updating the view inside the loop does not
  // disturb it. One failure does not stop the loop, but it settles the status.
  for (const ListedEntry& entry : chosen.entries) {
    if (!fs.remove_file(join_host(chosen.folder, entry.disk_name))) {
      // The cause is taken at once, from the call that failed.
      context.say_error(fs.last_error(), entry.dos_name);
      status = CommandStatus::kFailed;
      view.forget_below(chosen.folder);
    } else {
      view.note_removed(chosen.folder, entry.disk_name);
    }
  }
  return status;
}

// Takes "[not] exist PATTERN COMMAND", with the command left as raw text for run_line. A "> FILE"
// has already been taken off by run_redirected, so the file is made even when the condition does
// not hold.
CommandStatus run_if(CommandContext& context, std::string_view rest) {
  std::string word = dos_lower(take_word(&rest));
  bool negate = word == "not";
  if (negate) word = dos_lower(take_word(&rest));
  std::string_view pattern = take_word(&rest);
  rest = trim(rest);
  if (word != "exist" || pattern.empty() || rest.empty()) {
    context.say(messages::kSyntaxError);
    return CommandStatus::kFailed;
  }
  // A folder does not count: "if exist" asks about files.
  Selection named = select_entries(context.dos, pattern, SelectKind::kFiles);
  if (named.cause != Cause::kNone) {
    context.say_cause(named.cause, pattern);
    return CommandStatus::kFailed;
  }
  bool exists = !named.names_folder && !named.entries.empty();
  // With "not", a file that exists gives true == true and the command is skipped; without it, a
  // missing file gives false == false and is skipped too.
  if (exists == negate) return CommandStatus::kNothingToDo;
  return run_line(context, rest);
}

CommandStatus run_dir(CommandContext& context, const Operands& operands) {
  // The switches "a", "on", "o:n" and "o" are accepted but not acted on; names come out in the
  // order of the view's listing.
  if (!operands.only_switches(context, {"b", "ad", "a:d", "a", "on", "o:n", "o"})) {
    return CommandStatus::kFailed;
  }
  // Only the bare form is supported. Going through bad_command also keeps a "> FILE" from being
  // made.
  if (!operands.has_switch("b")) return context.bad_command();
  if (!operands.expect_args(context, 0, 1)) return CommandStatus::kFailed;
  bool folders_only = operands.has_switch("ad") || operands.has_switch("a:d");
  std::string_view operand =
      operands.args.empty() ? std::string_view(".") : operands.args[0];
  Selection chosen =
      select_entries(context.dos, operand, SelectKind::kFilesAndFolders);
  if (chosen.cause != Cause::kNone) {
    context.say_cause(chosen.cause, operand);
    return CommandStatus::kFailed;
  }
  bool any = false;
  for (const ListedEntry& entry : chosen.entries) {
    if (folders_only && entry.kind != EntryKind::kDirectory) continue;
    context.emit_line(entry.dos_name);
    any = true;
  }
  if (any) return CommandStatus::kDone;
  // An empty folder lists nothing, silently; a name that matches nothing
  // is reported.
  if (chosen.names_folder) return CommandStatus::kNothingToDo;
  return context.fail(Cause::kNotFound, messages::kFileNotFound);
}

CommandStatus run_rmdir(CommandContext& context, const Operands& operands) {
  if (!operands.only_switches(context, {}) || !operands.expect_args(context, 1, 1)) {
    return CommandStatus::kFailed;
  }
  Dos& dos = context.dos;
  Place place;
  Cause why = Cause::kNone;
  if (!dos.view().resolve(dos.current_dir(), operands.args[0], &place, &why)) {
    return context.fail(why, messages::kRmdirRefused);
  }
  // A link is refused even when it leads to a folder.
  if (!place.is_folder() || place.is_link) {
    return context.fail(Cause::kNotAFolder, messages::kRmdirRefused);
  }
  std::string folder = place.host_path();
  if (holds_current_dir(dos, folder)) {
    return context.fail(Cause::kAccessDenied, messages::kRemoveCurrent, operands.args[0]);
  }
  // What a killed run left behind is no content of the folder.
  std::vector<RawEntry> entries;
  if (dos.fs().list_dir(folder, &entries)) {
    // All or nothing: the leftovers go only if every entry is a plain file with a temporary name.
    // A single other entry leaves them all in place. An empty folder passes too, with nothing to
    // remove.
    bool only_leftovers = true;
    for (const RawEntry& entry : entries) {
      only_leftovers = only_leftovers && entry.kind == EntryKind::kFile &&
                       is_temp_name(entry.name);
    }
    if (only_leftovers) {
      for (const RawEntry& entry : entries) {
        // The result is not looked at, since remove_dir below decides whether the command
        // succeeded.
        dos.fs().remove_file(join_host(folder, entry.name));
      }
    }
  }
  if (!dos.fs().remove_dir(folder)) {
    // Leftovers may already be gone although the folder stayed, so what the view holds below it
    // can no longer be relied on.
    dos.view().forget_below(folder);
    return context.fail(cause_of_error(dos.fs().last_error()), messages::kRmdirRefused);
  }
  dos.view().note_removed(place.folder, place.name);
  return CommandStatus::kDone;
}

using Handler = CommandStatus (*)(CommandContext&, const Operands&);

struct CommandEntry {
  std::string_view name;
  Handler handler;
};

// Names must be in lower case, as command_word returns them. "if" is absent because it needs the
// raw rest of the line, not parsed operands.
constexpr CommandEntry kCommands[] = {
    {"cd", run_cd},       {"chdir", run_cd},       {"copy", run_copy},
    {"del", run_del},     {"erase", run_del},      {"dir", run_dir},
    {"xcopy", run_xcopy}, {"rmdir", run_rmdir},    {"rd", run_rmdir},
    {"deltree", run_deltree},
};

// The command word of `line` (lower case) and what follows it; "" when the
// line does not start with a word that is followed by a blank, a slash, a
// backslash or a dot ("cd..", "dir/b"), or by nothing.
std::string command_word(std::string_view line, std::string_view* rest) {
  line = trim(line);
  size_t letters = 0;
  while (letters < line.size() &&
         ((line[letters] >= 'a' && line[letters] <= 'z') ||
          (line[letters] >= 'A' && line[letters] <= 'Z'))) {
    ++letters;
  }
  *rest = line.substr(letters);
  // "cd.." stops after two letters and gives "cd" with the rest ".."; "del2 X" stops before the
  // "2", which separates nothing, and gives "".
  bool separated = rest->empty() || is_blank(rest->front()) ||
                   rest->front() == '/' || rest->front() == '\\' ||
                   rest->front() == '.';
  return separated ? dos_lower(line.substr(0, letters)) : std::string();
}

const CommandEntry* find_command(std::string_view name) {
  for (const CommandEntry& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

CommandStatus run_line(CommandContext& context, std::string_view line) {
  std::string_view rest;
  std::string name = command_word(line, &rest);
  if (name == "if") return run_if(context, rest);
  const CommandEntry* command = find_command(name);
  // An empty line ends up here as well, since no table entry has an empty name.
  if (command == nullptr) return context.bad_command();
  return command->handler(context, parse_operands(rest));
}

// Runs `line`, whose output goes to `capture` (or the console), and its
// "> FILE" when it has one.
CommandStatus run_redirected(CommandContext& context, std::string_view line) {
  Dos& dos = context.dos;
  if (line.find_first_of("<|") != std::string_view::npos) {
    return context.bad_command();  // no input redirection, no pipes
  }
  size_t arrow = line.find('>');
  if (arrow == std::string_view::npos) return run_line(context, line);
  // "> FILE": the file is made (emptied) whatever the command then does;
  // words after the file name still belong to the command.
  std::string_view after = line.substr(arrow + 1);
  // For "dir/b > LIST.TXT *.PNL" the target is "LIST.TXT" and `after` keeps " *.PNL", which is
  // joined to "dir/b " again below.
  std::string_view target = take_word(&after);
  if (target.empty() || target.front() == '>' ||
      after.find('>') != std::string_view::npos) {
    return context.bad_command();  // one "> FILE" only, never ">>"
  }
  std::string command(line.substr(0, arrow));
  command.append(" ").append(after);
  std::string captured;
  context.capture = &captured;
  CommandStatus status = run_line(context, command);
  // `captured` is local while the context lives on in the caller, so the pointer must be cleared
  // before this function returns.
  context.capture = nullptr;
  // A line refused by bad_command, even behind an "if", leaves the target file untouched.
  if (context.refused_line) return status;
  // As under DOS, the file is made even when the command found nothing, so
  // no earlier listing survives under its name.
  // Listings are read back at once and never relied on after a restart.
  OutFile file = dos.open_output(target, StreamMode::kText, Durability::kVolatile);
  file.write(captured);
  if (Outcome put = file.close(); !put) {
    Cause cause = put.cause;
    // Kept apart from context.cause, which may already hold the command's own failure. A file that
    // could not be saved makes the line fail even if the command succeeded.
    context.not_saved = cause;
    if (cause == Cause::kNotFound) {
      return context.fail(cause, messages::kPathNotFound, target);
    }
    context.say_cause(cause, dos_upper(split_at_last(target).last));
    return CommandStatus::kFailed;
  }
  return status;
}

}  // namespace

// Either out pointer may be null when the caller does not need that cause.
CommandStatus run_command_line(Dos& dos, std::string_view line, Cause* cause, Cause* not_saved) {
  CommandContext context{dos, nullptr};
  CommandStatus status = run_redirected(context, line);
  if (cause != nullptr) *cause = context.cause;
  if (not_saved != nullptr) *not_saved = context.not_saved;
  return status;
}

std::string files_copied_line(size_t count) {
  char number[24];
  // The count is right-aligned in nine columns, so 5 gets eight blanks before it. A longer number
  // widens the line; 24 bytes hold the 20 digits of a 64-bit count and the terminator.
  std::snprintf(number, sizeof number, "%9zu", count);
  std::string line(number);
  line.append(messages::kFilesCopied);
  line.push_back('\n');
  return line;
}

void say_files_copied(Console& console, int count) {
  // A negative count is shown as 0; cast directly, -1 would become the largest size_t.
  console.write(files_copied_line(static_cast<size_t>(count < 0 ? 0 : count)));
}

// ---- shared support ------------------------------------------------------

void CommandContext::emit_line(std::string_view text) {
  if (capture != nullptr) {
    capture->append(text).push_back('\n');
  } else {
    dos.console().write(text);
    dos.console().write('\n');
  }
}

CommandStatus CommandContext::bad_command() {
  refused_line = true;
  return fail(Cause::kOther, messages::kBadCommand);
}

CommandStatus CommandContext::fail(Cause failure, std::string_view message,
                                   std::string_view name) {
  // The first cause is kept, while the message of each failure is still shown.
  if (cause == Cause::kNone) cause = failure;
  say(message, name);
  return CommandStatus::kFailed;
}

// Leaves context.cause alone; a failure whose cause the caller should learn must go through fail
// or say_cause.
void CommandContext::say(std::string_view message, std::string_view name) {
  Console& console = dos.console();
  console.write(message);
  console.write(name);
  console.write('\n');
}

void CommandContext::say_cause(Cause failure, std::string_view name) {
  for (const messages::CauseMessage& entry : messages::kCauseMessages) {
    if (entry.cause != failure) continue;
    // A table text that ends in a blank is completed by the name; the others stand alone and drop
    // it. No text in the table may be empty, as back() needs a character.
    bool names_file = entry.text.back() == ' ';
    fail(failure, entry.text, names_file ? name : std::string_view());
    return;
  }
  // A cause without a table entry is recorded as kOther, not as itself.
  fail(Cause::kOther, messages::kGeneralFailure, name);
}

void CommandContext::say_error(int error, std::string_view name) {
  say_cause(cause_of_error(error), name);
}

void CommandContext::say_copied(int count) { say_files_copied(dos.console(), count); }

// Both bounds are inclusive, so (1, 1) asks for exactly one operand.
bool Operands::expect_args(CommandContext& context, size_t min, size_t max) const {
  if (args.size() < min) {
    context.say(messages::kParameterMissing);
    return false;
  }
  if (args.size() > max) {
    context.say(messages::kTooManyParameters);
    return false;
  }
  return true;
}

bool Operands::has_switch(std::string_view name) const {
  for (const std::string& s : switches) {
    if (s == name) return true;
  }
  return false;
}

// Stops at the first switch not in `allowed` and shows it in upper case, as "/X" for "x". An empty
// list refuses every switch.
bool Operands::only_switches(
    CommandContext& context,
    std::initializer_list<std::string_view> allowed) const {
  for (const std::string& s : switches) {
    bool known = false;
    for (std::string_view a : allowed) known = known || s == a;
    if (!known) {
      std::string shown = "/";
      shown.append(dos_upper(s));
      context.say(messages::kInvalidSwitch, shown);
      return false;
    }
  }
  return true;
}

// Turns an operand into entries in one of three ways: a name without wildcards is resolved as a
// whole, a bare pattern is matched in the current folder, and a pattern behind a folder is matched
// in that folder. Handlers read `cause` before `entries`, since an empty selection can mean either
// no match or a failed read.
Selection select_entries(Dos& dos, std::string_view operand, SelectKind kind) {
  Selection chosen;
  FileView& view = dos.view();
  PathTail parts = split_at_last(operand);
  std::string_view folder_part = parts.folder;
  std::string_view last = parts.last;
  if (parts.has_folder && folder_part.empty()) return chosen;  // absolute
  std::string_view pattern = last;
  if (last.empty() || !has_wildcard(last)) {
    Place place;
    std::string_view whole = last.empty() ? folder_part : operand;
    Cause why = Cause::kNone;
    if (whole.empty() || !view.resolve(dos.current_dir(), whole, &place, &why)) {
      // Only a read error is passed on as a cause; an operand that does not resolve gives an empty
      // selection, which the caller reports in its own words.
      if (why == Cause::kReadError) chosen.cause = why;
      return chosen;
    }
    if (!place.is_folder()) {
      chosen.folder_found = true;
      chosen.folder = place.folder;
      // kFiles takes plain files only, while kFilesAndFolders takes whatever exists under the
      // exact name. The listing loop below is stricter and lets through only files and folders.
      bool wanted = place.is_file() ||
                    (kind == SelectKind::kFilesAndFolders && place.exists());
      if (wanted && !place.name.empty()) {
        chosen.entries.push_back(
            {dos_upper(place.name), place.name, place.kind, place.is_link});
      }
      return chosen;
    }
    // Lets callers tell an empty folder from a name that matched nothing, and lets run_if
    // disregard folders.
    chosen.names_folder = true;
    chosen.folder = place.host_path();
    pattern = "*.*";
  } else if (!parts.has_folder) {
    chosen.folder = dos.current_dir();
  } else {
    Cause why = Cause::kNone;
    if (!view.resolve_folder(dos.current_dir(), folder_part, &chosen.folder, &why)) {
      if (why == Cause::kReadError) chosen.cause = why;
      return chosen;
    }
  }
  const Listing& listing = view.listing(chosen.folder);
  chosen.folder_found = listing.ok;
  if (!listing.ok) chosen.cause = Cause::kReadError;
  for (const ListedEntry& entry : listing.entries) {
    bool kind_ok = entry.kind == EntryKind::kFile ||
                   (kind == SelectKind::kFilesAndFolders &&
                    entry.kind == EntryKind::kDirectory);
    if (kind_ok && dos_wildcard_match(pattern, entry.dos_name)) {
      chosen.entries.push_back(entry);
    }
  }
  return chosen;
}

bool holds_current_dir(Dos& dos, const std::string& folder) {
  const std::string& current = dos.current_dir();
  // The spelling is tried first, as it needs no disk access and settles the common case.
  if (host_path_within(current, folder)) return true;
  // The same folder reached by another way (a link): compared by
  // identity, from the current directory up to the FS5 root and no higher,
  // since nothing above the root is the program's to look at.
  FileIdentity target;
  if (!dos.fs().identity(folder, &target)) return false;
  const std::string& top = dos.view().top();
  // From "/FS5/A/B" with the root "/FS5", this compares "/FS5/A/B", "/FS5/A" and then "/FS5"
  // before giving up. A step whose identity cannot be read is passed over.
  for (std::string at = current;; at = host_parent(at)) {
    FileIdentity here;
    if (dos.fs().identity(at, &here) && here == target) return true;
    // The second test ends the climb at the top of the file system, which is its own parent, in
    // case the root's spelling is not met on the way.
    if (at == top || at == host_parent(at)) return false;
  }
}

}  // namespace tarnwick
