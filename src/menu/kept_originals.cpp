/*
 * Keeps a simulator file from being lost when an add-on brings one of the same name.
 * keep_originals sorts the arriving names against the simulator folder, the kept originals and the
 * list of added names, then copies or notes what is new. take_out_file later looks only at the
 * kept originals, while forget_added changes only the list. Nothing is held in memory between
 * calls: the store on disk is the shared state. keep_originals has to run before the copy, because
 * it tells an original from an add-on's file by what the simulator folder holds at that moment.
 */
#include "menu/kept_originals.h"

#include <set>

#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kStoreDir = "original";
constexpr std::string_view kAddedListExtension = ".txt";
constexpr std::string_view kNotKept =
    " was not installed: the simulator's own file could not be kept first (";

// "<to_root>\\newfiles\\spdata\\original", its folder of originals for
// `folder`, and its list of names added to `folder`.
std::string store_path(std::string_view to_root) {
  std::string path(to_root);
  path.append("\\").append(kHomeFromRoot).append("\\").append(kStoreDir);
  return path;
}
std::string originals_path(std::string_view to_root, std::string_view folder) {
  return store_path(to_root) + "\\" + std::string(folder);
}
// The list lies beside the folder of originals, not in it ("original\panels.txt" next to
// "original\panels"), so a search of the originals does not meet it.
std::string added_list_path(std::string_view to_root, std::string_view folder) {
  return originals_path(to_root, folder) + std::string(kAddedListExtension);
}

// True when the simulator file `name` of `folder` has a backup of its own.
bool has_backup(std::string_view folder, std::string_view name) {
  // The folder is compared exactly and the table has it in lower case, so callers must pass
  // "panels", not "PANELS"; only the file name is compared by DOS rules.
  for (const SimulatorBackup& file : kBackups) {
    if (file.folder == folder && dos_names_equal(file.file, name)) return true;
  }
  return false;
}

// The names of the plain files matching `pattern` (which may hold a
// folder part), upper case, read in one search.
std::set<std::string> names_matching(Dos& dos, const std::string& pattern) {
  std::set<std::string> names;
  for (auto name = dos.find_first_file(pattern); name; name = dos.find_next_file()) {
    names.insert(*name);
  }
  return names;
}

std::set<std::string> read_added(Dos& dos, const std::string& list) {
  std::set<std::string> names;
  InFile in = dos.open_input(list, StreamMode::kText);
  // The test comes after each read, so the word of a read that failed is not inserted.
  for (std::string word = in.read_word(); !in.failed(); word = in.read_word()) {
    if (is_valid_dos_name(word)) names.insert(dos_upper(word));
  }
  return names;
}

// Replaces the list whole; success when all of it reached the disk.
Outcome write_added(Dos& dos, const std::string& list, const std::set<std::string>& names) {
  OutFile out = dos.open_output(list, StreamMode::kText);
  for (const std::string& name : names) {
    out.write(name);
    out.write('\n');
  }
  if (out.close()) return Outcome::success();
  // A failed close whose outcome still reads ok becomes a write error, so it cannot pass for
  // success.
  return out.outcome().ok() ? Outcome::failure(Cause::kWriteError) : out.outcome();
}

}  // namespace

KeepResult keep_originals(Dos& dos, std::string_view to_root, std::string_view pattern,
                          std::string_view folder) {
  std::set<std::string> arriving;
  for (auto name = dos.find_first_file(pattern); name; name = dos.find_next_file()) {
    if (!has_backup(folder, *name)) arriving.insert(*name);
  }
  if (arriving.empty()) return {};
  std::string simulator_folder = std::string(to_root) + "\\" + std::string(folder);
  std::string originals = originals_path(to_root, folder);
  std::string added_list = added_list_path(to_root, folder);
  std::set<std::string> present = names_matching(dos, simulator_folder + "\\*.*");
  std::set<std::string> kept = names_matching(dos, originals + "\\*.*");
  std::set<std::string> added = read_added(dos, added_list);
  size_t noted = added.size();
  bool store_made = false;
  auto make_store = [&] {
    if (store_made) return;
    dos.make_dir(store_path(to_root));
    dos.make_dir(originals);
    store_made = true;
  };
  for (const std::string& name : arriving) {
    // A second copy would be wrong here: once an add-on has replaced ATTIT.GAU, the file in the
    // simulator folder is the add-on's, and copying it would overwrite the true original in the
    // store.
    if (kept.count(name) || added.count(name)) continue;  // known already
    if (!present.count(name)) {
      added.insert(name);
      continue;
    }
    make_store();
    Outcome copied = dos.copy_file(simulator_folder + "\\" + name, originals + "\\" + name, true);
    if (!copied) return {copied, name};
  }
  if (added.size() != noted) {
    make_store();
    // Without the note a later installation would take this add-on's file
    // for an original; better not to install it now.
    Outcome noted_down = write_added(dos, added_list, added);
    // The list belongs to no single file, so the first arriving name in sorted order stands for
    // the whole copy.
    if (!noted_down) return {noted_down, *arriving.begin()};
  }
  return {};
}

bool take_out_file(Dos& dos, std::string_view folder, std::string_view name) {
  std::string kept = originals_path("..", folder) + "\\" + dos_upper(name);
  if (!dos.find_first_file(kept)) return dos.delete_file(name) == 0;
  // Asked before the copy, after which a file of this name stands either way. If the add-on's file
  // was already gone, the original is still put back, but the result is false.
  bool was_there = dos.find_first_file(name).has_value();
  std::string line = "copy " + kept + " " + (was_there ? std::string(name) : dos_upper(name));
  if (dos.run_command(line) == CommandStatus::kDone) {
    dos.sync_file(name);
    return was_there;
  }
  return dos.delete_file(name) == 0;
}

void forget_added(Dos& dos, std::string_view folder, const std::vector<std::string>& names) {
  std::string list = added_list_path("..", folder);
  std::set<std::string> added = read_added(dos, list);
  size_t before = added.size();
  // A name left in the list would make keep_originals pass over a simulator file that later
  // appears under it.
  for (const std::string& name : names) added.erase(dos_upper(name));
  if (added.size() != before) write_added(dos, list, added);
}

void say_not_kept(Console& console, const KeepResult& result) {
  console.write(result.name);
  console.write(kNotKept);
  console.write(cause_text(result.outcome.cause));
  console.write(").\n");
}

}  // namespace tarnwick
