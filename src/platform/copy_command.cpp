// "copy SOURCE [DESTINATION]": one file, the files of a folder, or the
// matches of a wildcard, each put in place whole (atomic_file.h).
#include "platform/atomic_file.h"
#include "platform/command_support.h"
#include "platform/dos_names.h"
#include "platform/messages.h"

namespace tarnwick {
namespace {

// One part of a DOS destination pattern applied to a source name part:
// "?" takes the source's byte at that place, "*" the rest of the source.
std::string substitute_part(std::string_view pattern, std::string_view name) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      if (i < name.size()) out.append(name.substr(i));
      break;
    }
    if (pattern[i] == '?') {
      if (i < name.size()) out.push_back(name[i]);
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

// The name a wildcard destination ("*.org") gives to source file `name`.
std::string substitute_name(std::string_view pattern, std::string_view name) {
  size_t pattern_dot = pattern.find('.');
  size_t name_dot = name.find('.');
  std::string_view name_base = name.substr(0, name_dot);
  std::string_view name_ext =
      name_dot == std::string_view::npos ? std::string_view() : name.substr(name_dot + 1);
  std::string base = substitute_part(pattern.substr(0, pattern_dot), name_base);
  std::string ext = pattern_dot == std::string_view::npos
                        ? std::string(name_ext)
                        : substitute_part(pattern.substr(pattern_dot + 1), name_ext);
  return dos_upper(ext.empty() ? base : base + "." + ext);
}

struct Destination {
  std::string folder;        // host folder the copies go into
  std::string fixed_name;    // file mode: the one target name
  EntryKind fixed_kind = EntryKind::kMissing;  // what is there, links followed
  std::string name_pattern;  // wildcard mode: the pattern for names
  bool into_folder = false;
};

// False, with the cause in `*why`, when `operand` leads nowhere.
bool resolve_destination(Dos& dos, std::string_view operand, Destination* out,
                         Cause* why) {
  FileView& view = dos.view();
  bool trailing_slash = !operand.empty() && operand.back() == '\\';
  PathTail parts = split_at_last(operand);
  if (!trailing_slash && has_wildcard(parts.last)) {
    out->folder = dos.current_dir();
    if (parts.has_folder &&
        !view.resolve_folder(dos.current_dir(), parts.folder, &out->folder, why)) {
      return false;
    }
    out->name_pattern = std::string(parts.last);
    return true;
  }
  Place place;
  if (!view.resolve(dos.current_dir(), operand, &place, why)) return false;
  if (place.is_folder()) {
    out->folder = place.host_path();
    out->into_folder = true;
    return true;
  }
  if (trailing_slash || place.name.empty()) {
    *why = Cause::kNotAFolder;
    return false;
  }
  out->folder = place.folder;
  out->fixed_name = place.name;
  out->fixed_kind = place.kind;
  return true;
}

// The on-disk name a copy called `dos_name` takes in `folder`: the name of
// an existing entry of that DOS name, else the upper-case name itself; and
// in `*kind` what is there under it as the view sees it (links followed; a
// link that leads out of the root is no file to copy onto).
std::string name_in_folder(FileView& view, const std::string& folder,
                           const std::string& dos_name, EntryKind* kind) {
  Place place;
  if (!view.resolve(folder, dos_name, &place) || place.name.empty()) {
    *kind = EntryKind::kMissing;
    return dos_upper(dos_name);
  }
  *kind = place.kind;
  return place.name;
}

}  // namespace

CommandStatus run_copy(CommandContext& context, const Operands& operands) {
  if (!operands.only_switches(context, {"y", "-y", "v", "b", "a"}) ||
      !operands.expect_args(context, 1, 2)) {
    return CommandStatus::kFailed;
  }
  Dos& dos = context.dos;
  RawFs& fs = dos.fs();
  FileView& view = dos.view();
  const std::string& source_operand = operands.args[0];
  Selection source = select_entries(dos, source_operand, SelectKind::kFiles);
  if (source.cause != Cause::kNone) {
    context.say_cause(source.cause, source_operand);
    context.say_copied(0);
    return CommandStatus::kFailed;
  }
  if (source.entries.empty()) {
    context.say(messages::kFileNotFoundNamed, source_operand);
    context.say_copied(0);
    return CommandStatus::kNothingToDo;
  }
  Destination destination;
  std::string_view destination_operand =
      operands.args.size() == 2 ? std::string_view(operands.args[1]) : ".";
  Cause why = Cause::kNone;
  if (!resolve_destination(dos, destination_operand, &destination, &why)) {
    context.fail(why, messages::kInvalidDirectory);
    context.say_copied(0);
    return CommandStatus::kFailed;
  }
  bool many = source.names_folder ||
              has_wildcard(split_at_last(source_operand).last);
  if (many && !destination.into_folder && destination.name_pattern.empty()) {
    context.fail(Cause::kOther, messages::kSeveralOntoOne);
    context.say_copied(0);
    return CommandStatus::kFailed;
  }

  CommandStatus status = CommandStatus::kDone;
  int copied = 0;
  for (const ListedEntry& entry : source.entries) {
    // What is at the target comes from the listing, which every copy
    // before this one has been noted in.
    std::string target_name;
    EntryKind existing = destination.fixed_kind;
    if (destination.into_folder) {
      target_name = name_in_folder(view, destination.folder, entry.dos_name, &existing);
    } else if (!destination.name_pattern.empty()) {
      target_name = name_in_folder(
          view, destination.folder,
          substitute_name(destination.name_pattern, entry.dos_name), &existing);
    } else {
      target_name = destination.fixed_name;
    }
    if (!is_valid_dos_name(target_name) || is_device_name(target_name)) {
      status = context.fail(Cause::kAccessDenied, messages::kCreationError);
      break;
    }
    std::string from = join_host(source.folder, entry.disk_name);
    std::string to = join_host(destination.folder, target_name);
    if (existing == EntryKind::kDirectory || existing == EntryKind::kOther) {
      status = context.fail(Cause::kNotAFile, messages::kCreationError);
      break;
    }
    FileIdentity from_id, to_id;
    if (existing == EntryKind::kFile && fs.identity(from, &from_id) &&
        fs.identity(to, &to_id) && from_id == to_id) {
      status = context.fail(Cause::kOther, messages::kCopiedOntoItself);
      continue;
    }
    bool at_source = false;
    Outcome copy = copy_file_whole(fs, from, to, &at_source);
    if (!copy) {
      context.say_cause(copy.cause, at_source ? entry.dos_name : dos_upper(target_name));
      status = CommandStatus::kFailed;
      break;
    }
    view.note_added(destination.folder, target_name, EntryKind::kFile);
    ++copied;
  }
  context.say_copied(copied);
  return status;
}

}  // namespace tarnwick
