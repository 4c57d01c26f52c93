// The whole-tree commands "xcopy SOURCE [DEST] /s /e" and "deltree /Y PATH".
//
// Both act on every entry of the tree they are given, visible to DOS or
// not, keep the on-disk names, and never follow a symbolic link: xcopy makes
// the same link in the copy, deltree removes the link itself.
#include <algorithm>
#include <cstdint>

#include "platform/atomic_file.h"
#include "platform/command_support.h"
#include "platform/dos_names.h"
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
      fail(fs_.last_error(), source);
      return;
    }
    for (const RawEntry& entry : entries) {
      if (failed_) return;
      std::string from = join_host(source, entry.name);
      std::string name = name_in(target, entry.name);
      switch (entry.kind) {
        case EntryKind::kFile: copy_file(from, target, name); break;
        case EntryKind::kDirectory:
          if (recurse_ && (keep_empty_ || holds_a_file(from))) {
            if (make_folder(target, name)) copy_folder(from, join_host(target, name));
          }
          break;
        case EntryKind::kLink:
          if (recurse_) copy_link(from, target, name);
          break;
        default: break;  // devices, pipes: not files to copy
      }
    }
  }

  // Copies the chosen files of one folder into `target`.
  void copy_files(const Selection& chosen, const std::string& target) {
    for (const ListedEntry& entry : chosen.entries) {
      if (failed_) return;
      copy_file(join_host(chosen.folder, entry.disk_name), target,
                name_in(target, entry.disk_name));
    }
  }

  int copied() const { return copied_; }
  bool failed() const { return failed_; }

 private:
  // The name `name` takes in `folder`: an existing entry's, for a name DOS
  // sees, else the name as it is.
  std::string name_in(const std::string& folder, const std::string& name) {
    if (fs_.kind(join_host(folder, name), false) != EntryKind::kMissing ||
        !is_valid_dos_name(name)) {
      return name;
    }
    const ListedEntry* existing = view_.find(folder, name);
    return existing != nullptr ? existing->disk_name : name;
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
    EntryKind existing = fs_.kind(to, false);
    if (existing == EntryKind::kDirectory) {
      context_.say(messages::kCreationError);
      failed_ = true;
      return;
    }
    int error = 0;
    if (!copy_file_whole(fs_, from, to, &error)) {
      fail(error, from);
      return;
    }
    view_.note_added(folder, name, EntryKind::kFile);
    ++copied_;
  }

  bool make_folder(const std::string& parent, const std::string& name) {
    std::string path = join_host(parent, name);
    EntryKind existing = fs_.kind(path, false);
    if (existing == EntryKind::kDirectory) return true;
    if (existing != EntryKind::kMissing || !fs_.make_dir(path)) {
      fail(existing != EntryKind::kMissing ? 0 : fs_.last_error(), path);
      return false;
    }
    view_.note_added(parent, name, EntryKind::kDirectory);
    return true;
  }

  void copy_link(const std::string& from, const std::string& folder,
                 const std::string& name) {
    std::string to = join_host(folder, name);
    if (fs_.kind(to, false) != EntryKind::kMissing) return;
    std::string target;
    if (!fs_.read_link(from, &target) || !fs_.make_link(target, to)) {
      fail(fs_.last_error(), from);
      return;
    }
    view_.note_added(folder, name, EntryKind::kLink);
  }

  void fail(int error, const std::string& path) {
    if (error == 0) {
      context_.say(messages::kCreationError);
    } else {
      context_.say_error(error, host_base_name(path));
    }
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

// True when folder `inner` is `outer` or lies below it.
bool lies_within(RawFs& fs, const std::string& inner, const std::string& outer) {
  FileIdentity outer_id;
  if (!fs.identity(outer, &outer_id)) return false;
  for (std::string at = inner;; at = host_parent(at)) {
    FileIdentity here;
    if (fs.identity(at, &here) && here == outer_id) return true;
    if (at == host_parent(at)) return false;
  }
}

// Removes everything below `folder`, then `folder` itself; goes on past
// entries it cannot remove. False when anything stayed.
bool remove_tree(RawFs& fs, const std::string& folder) {
  bool ok = false;
  bool all_gone = true;
  for (const RawEntry& entry : sorted_entries(fs, folder, &ok)) {
    std::string path = join_host(folder, entry.name);
    bool gone = entry.kind == EntryKind::kDirectory ? remove_tree(fs, path)
                                                    : fs.remove_file(path);
    all_gone = all_gone && gone;
  }
  return ok && all_gone && fs.remove_dir(folder);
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
  if (!source.names_folder && source.entries.empty()) {
    context.say(messages::kFileNotFoundNamed, operands.args[0]);
    return CommandStatus::kNothingToDo;
  }
  std::string target;
  std::string_view target_operand =
      operands.args.size() == 2 ? std::string_view(operands.args[1]) : ".";
  Place place;
  if (!view.resolve(dos.current_dir(), target_operand, &place)) {
    context.say(messages::kInvalidDirectory);
    return CommandStatus::kFailed;
  }
  if (!place.exists()) {
    if (is_device_name(place.name) || !dos.fs().make_dir(place.host_path())) {
      context.say(messages::kCreationError);
      return CommandStatus::kFailed;
    }
  } else if (!place.is_folder()) {
    context.say(messages::kCreationError);
    return CommandStatus::kFailed;
  }
  target = place.host_path();

  bool recurse = operands.has_switch("s");
  TreeCopy copy(context, recurse, operands.has_switch("e"));
  if (source.names_folder) {
    if (recurse && lies_within(dos.fs(), target, source.folder)) {
      context.say(messages::kCyclicCopy);
      return CommandStatus::kFailed;
    }
    copy.copy_folder(source.folder, target);
  } else {
    copy.copy_files(source, target);
  }
  context.say_copied(copy.copied());
  view.forget_all();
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
        context.say(messages::kRemoveCurrent, shown);
        status = CommandStatus::kFailed;
        continue;
      }
      context.say(messages::kDeleting, shown + "...");
      bool removed = place.is_folder() && !place.is_link ? remove_tree(fs, path)
                                                         : fs.remove_file(path);
      if (!removed) {
        context.say_error(fs.last_error(), shown);
        status = CommandStatus::kFailed;
      } else if (status == CommandStatus::kNothingToDo) {
        status = CommandStatus::kDone;
      }
    }
  }
  dos.view().forget_all();
  return status;
}

}  // namespace tarnwick
