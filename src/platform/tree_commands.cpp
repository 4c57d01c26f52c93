// The whole-tree commands "xcopy SOURCE [DEST] /s /e" and "deltree /Y PATH".
//
// Both act on every entry of the tree they are given, visible to DOS or
// not, and never follow a symbolic link: xcopy copies a link as nothing
// (it makes none, so no later command can delete through one it made),
// deltree removes the link itself. Files keep their exact on-disk names,
// so two that differ only in case stay two; a folder goes into an existing
// folder of the same DOS name.
#include <algorithm>
#include <cstdint>

#include "platform/atomic_file.h"
#include "platform/command_support.h"
#include "platform/dos_names.h"
#include "platform/host_tree.h"
#include "platform/messages.h"

namespace tarnwick {
namespace {

std::vector<RawEntry> sorted_entries(RawFs& fs, const std::string& folder,
                                     bool* ok) {
  std::vector<RawEntry> entries;
  *ok = fs.list_dir(folder, &entries);
  std::sort(entries.begin(), entries.end(),
            [](const RawEntry& a, const RawEntry& b) { return a.name < b.name; });
  return entries;
}

std::string last_name(const std::string& path) { return std::string(host_base_name(path)); }

class TreeCopy {
 public:
  TreeCopy(CommandContext& context, bool recurse, bool keep_empty)
      : context_(context),
        fs_(context.dos.fs()),
        view_(context.dos.view()),
        recurse_(recurse),
        keep_empty_(keep_empty) {}

  // Copies the entries of `source` into the existing folder `target`.
  void copy_folder(const std::string& source, const std::string& target) {
    bool ok = false;
    std::vector<RawEntry> entries = sorted_entries(fs_, source, &ok);
    if (!ok) {
      fail(cause_of_read_error(fs_.last_error()), last_name(source));
      return;
    }
    for (const RawEntry& entry : entries) {
      if (failed_) return;
      std::string from = join_host(source, entry.name);
      switch (entry.kind) {
        case EntryKind::kFile: copy_file(from, target, file_name_in(target, entry.name)); break;
        case EntryKind::kDirectory:
          if (recurse_ && (keep_empty_ || holds_a_file(from))) {
            std::string name = folder_name_in(target, entry.name);
            if (make_folder(target, name)) copy_folder(from, join_host(target, name));
          }
          break;
        default: break;  // links, devices, pipes: not files to copy
      }
    }
  }

  // Copies the chosen files of one folder into `target`, as "copy" does:
  // each onto the file of its DOS name there, if there is one.
  void copy_files(const Selection& chosen, const std::string& target) {
    for (const ListedEntry& entry : chosen.entries) {
      if (failed_) return;
      const ListedEntry* existing = view_.find(target, entry.dos_name);
      copy_file(join_host(chosen.folder, entry.disk_name), target,
                existing != nullptr ? existing->disk_name : entry.disk_name);
    }
  }

  int copied() const { return copied_; }
  bool failed() const { return failed_; }

 private:
  // The name folder `name` takes in `folder`: that of an existing folder
  // of its DOS name (its own spelling first), else its own. A name DOS
  // cannot see keeps its spelling.
  std::string folder_name_in(const std::string& folder, const std::string& name) {
    if (!is_valid_dos_name(name) || is_device_name(name)) return name;
    const ListedEntry* existing = view_.find_spelled(folder, name);
    bool a_folder = existing != nullptr && existing->kind == EntryKind::kDirectory &&
                    !existing->is_link;
    return a_folder ? existing->disk_name : name;
  }

  // The name file `name` is copied under in `folder`: its own, so that a
  // disk that tells case apart keeps files that differ only in case; but
  // where the disk ignores case and already holds the file under another
  // spelling, that spelling stays.
  std::string file_name_in(const std::string& folder, const std::string& name) {
    if (!is_valid_dos_name(name) || is_device_name(name)) return name;
    const ListedEntry* existing = view_.find_spelled(folder, name);
    if (existing == nullptr || existing->disk_name == name) return name;
    std::string other_spelling = existing->disk_name;
    bool folded = fs_.kind(join_host(folder, name), false) != EntryKind::kMissing;
    return folded ? other_spelling : name;
  }

  bool holds_a_file(const std::string& folder) {
    bool ok = false;
    for (const RawEntry& entry : sorted_entries(fs_, folder, &ok)) {
      if (entry.kind == EntryKind::kFile) return true;
      if (entry.kind == EntryKind::kDirectory &&
          holds_a_file(join_host(folder, entry.name))) {
        return true;
      }
    }
    return false;
  }

  void copy_file(const std::string& from, const std::string& folder,
                 const std::string& name) {
    std::string to = join_host(folder, name);
    // A file or a link of that name is replaced (a link itself, never what
    // it points to); a folder or a device is not.
    EntryKind existing = fs_.kind(to, false);
    if (existing == EntryKind::kDirectory || existing == EntryKind::kOther) {
      context_.fail(Cause::kNotAFile, messages::kCreationError);
      failed_ = true;
      return;
    }
    bool at_source = false;
    Outcome copy = copy_file_whole(fs_, from, to, &at_source);
    if (!copy) {
      fail(copy.cause, at_source ? last_name(from) : name);
      return;
    }
    view_.note_added(folder, name, EntryKind::kFile);
    ++copied_;
  }

  bool make_folder(const std::string& parent, const std::string& name) {
    std::string path = join_host(parent, name);
    EntryKind existing = fs_.kind(path, false);
    if (existing == EntryKind::kDirectory) return true;
    if (existing != EntryKind::kMissing) {
      context_.fail(Cause::kNotAFolder, messages::kCreationError);
      failed_ = true;
      return false;
    }
    if (!fs_.make_dir(path)) {
      fail(cause_of_error(fs_.last_error()), name);
      return false;
    }
    view_.note_added(parent, name, EntryKind::kDirectory);
    return true;
  }

  void fail(Cause cause, const std::string& name) {
    context_.say_cause(cause, dos_upper(name));
    failed_ = true;
  }

  CommandContext& context_;
  RawFs& fs_;
  FileView& view_;
  bool recurse_;
  bool keep_empty_;
  int copied_ = 0;
  bool failed_ = false;
};

// True when folder `inner` is `outer` or lies below it, by identity (the
// same folder may be reached through a link), looking no higher than
// `top`, the FS5 root: nothing above it is the program's to look at.
bool lies_within(RawFs& fs, const std::string& inner, const std::string& outer,
                 const std::string& top) {
  FileIdentity outer_id;
  if (!fs.identity(outer, &outer_id)) return false;
  for (std::string at = inner;; at = host_parent(at)) {
    FileIdentity here;
    if (fs.identity(at, &here) && here == outer_id) return true;
    if (at == top || at == host_parent(at)) return false;
  }
}

}  // namespace

CommandStatus run_xcopy(CommandContext& context, const Operands& operands) {
  if (!operands.only_switches(context, {"s", "e", "y", "-y", "i", "q"}) ||
      !operands.expect_args(context, 1, 2)) {
    return CommandStatus::kFailed;
  }
  Dos& dos = context.dos;
  FileView& view = dos.view();
  Selection source = select_entries(dos, operands.args[0], SelectKind::kFiles);
  if (source.cause != Cause::kNone) {
    context.say_cause(source.cause, operands.args[0]);
    return CommandStatus::kFailed;
  }
  if (!source.names_folder && source.entries.empty()) {
    context.say(messages::kFileNotFoundNamed, operands.args[0]);
    return CommandStatus::kNothingToDo;
  }
  std::string_view target_operand =
      operands.args.size() == 2 ? std::string_view(operands.args[1]) : ".";
  Place place;
  Cause why = Cause::kNone;
  if (!view.resolve(dos.current_dir(), target_operand, &place, &why)) {
    return context.fail(why, messages::kInvalidDirectory);
  }
  if (place.exists() && !place.is_folder()) {
    return context.fail(Cause::kNotAFolder, messages::kCreationError);
  }
  bool recurse = operands.has_switch("s");
  // A copy of a tree into itself is refused before anything is made; a
  // target that is still to be made lies where the folder holding it lies.
  std::string target = place.host_path();
  std::string lies_at = place.exists() ? target : place.folder;
  if (source.names_folder && recurse &&
      lies_within(dos.fs(), lies_at, source.folder, dos.view().top())) {
    return context.fail(Cause::kOther, messages::kCyclicCopy);
  }
  if (!place.exists()) {
    if (is_device_name(place.name)) {
      return context.fail(Cause::kAccessDenied, messages::kCreationError);
    }
    if (!dos.fs().make_dir(target)) {
      context.say_error(dos.fs().last_error(), dos_upper(place.name));
      return CommandStatus::kFailed;
    }
    view.note_added(place.folder, place.name, EntryKind::kDirectory);
  }

  TreeCopy copy(context, recurse, operands.has_switch("e"));
  if (source.names_folder) {
    copy.copy_folder(source.folder, target);
  } else {
    copy.copy_files(source, target);
  }
  context.say_copied(copy.copied());
  return copy.failed() ? CommandStatus::kFailed : CommandStatus::kDone;
}

CommandStatus run_deltree(CommandContext& context, const Operands& operands) {
  if (!operands.only_switches(context, {"y"}) ||
      !operands.expect_args(context, 1, SIZE_MAX)) {
    return CommandStatus::kFailed;
  }
  if (!operands.has_switch("y")) {
    context.say(messages::kDeltreeNeedsYes);
    return CommandStatus::kFailed;
  }
  Dos& dos = context.dos;
  RawFs& fs = dos.fs();
  CommandStatus status = CommandStatus::kNothingToDo;
  for (const std::string& operand : operands.args) {
    std::vector<Place> targets;
    if (has_wildcard(split_at_last(operand).last)) {
      Selection chosen = select_entries(dos, operand, SelectKind::kFilesAndFolders);
      for (const ListedEntry& entry : chosen.entries) {
        Place place;
        place.folder = chosen.folder;
        place.name = entry.disk_name;
        place.kind = entry.kind;
        place.is_link = entry.is_link;
        targets.push_back(place);
      }
    } else {
      Place place;
      if (dos.view().resolve(dos.current_dir(), operand, &place) &&
          place.exists() && !place.name.empty()) {
        targets.push_back(place);
      }
    }
    for (const Place& place : targets) {
      std::string path = place.host_path();
      std::string shown = dos_upper(place.name);
      if (place.is_folder() && !place.is_link && holds_current_dir(dos, path)) {
        status = context.fail(Cause::kAccessDenied, messages::kRemoveCurrent, shown);
        continue;
      }
      context.say(messages::kDeleting, shown + "...");
      Outcome removed = Outcome::success();
      if (place.is_folder() && !place.is_link) {
        removed = remove_tree(fs, path);
      } else if (!fs.remove_file(path)) {
        removed = Outcome::failure(cause_of_error(fs.last_error()));
      }
      if (removed) {
        dos.view().note_removed(place.folder, place.name);
      } else {
        dos.view().forget_below(place.folder);
      }
      if (!removed) {
        // The cause is the one met first, not whatever a later call left.
        context.say_cause(removed.cause, shown);
        status = CommandStatus::kFailed;
      } else if (status == CommandStatus::kNothingToDo) {
        status = CommandStatus::kDone;
      }
    }
  }
  return status;
}

}  // namespace tarnwick
