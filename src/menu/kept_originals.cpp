#include "menu/kept_originals.h"

#include <set>
#include <vector>

#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kStoreDir = "original";
constexpr std::string_view kNotKept =
    " was not installed: the simulator's own file could not be kept first (";

// "<to_root>\\newfiles\\spdata\\original", and its folder for `folder`.
std::string store_path(std::string_view to_root) {
  std::string path(to_root);
  path.append("\\").append(kHomeFromRoot).append("\\").append(kStoreDir);
  return path;
}
std::string store_path(std::string_view to_root, std::string_view folder) {
  return store_path(to_root) + "\\" + std::string(folder);
}

// True when the simulator file `name` of `folder` has a backup of its own.
bool has_backup(std::string_view folder, std::string_view name) {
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

}  // namespace

KeepResult keep_originals(Dos& dos, std::string_view to_root, std::string_view pattern,
                          std::string_view folder) {
  std::vector<std::string> arriving;
  for (auto name = dos.find_first_file(pattern); name; name = dos.find_next_file()) {
    if (!has_backup(folder, *name)) arriving.push_back(*name);
  }
  if (arriving.empty()) return {};
  std::string simulator_folder = std::string(to_root) + "\\" + std::string(folder);
  std::set<std::string> present = names_matching(dos, simulator_folder + "\\*.*");
  std::string store = store_path(to_root, folder);
  std::set<std::string> kept = names_matching(dos, store + "\\*.*");
  bool store_made = false;
  for (const std::string& name : arriving) {
    if (!present.count(name) || kept.count(name)) continue;
    // The same bytes arriving again (a folder installed for a second type,
    // or once more for the same one) replace nothing: what is there is the
    // add-on's own copy, not an original.
    std::string there = simulator_folder + "\\" + name;
    if (dos.same_contents(name, there)) continue;
    if (!store_made) {
      dos.make_dir(store_path(to_root));
      dos.make_dir(store);
      store_made = true;
    }
    Outcome copied = dos.copy_file(there, store + "\\" + name, true);
    if (!copied) return {copied, name};
    kept.insert(name);
  }
  return {};
}

bool take_out_file(Dos& dos, std::string_view folder, std::string_view name,
                   std::string_view add_on_folder) {
  std::string kept = store_path("..", folder) + "\\" + dos_upper(name);
  bool is_kept = dos.find_first_file(kept).has_value();
  if (!dos.find_first_file(name)) {
    if (is_kept) dos.run_command("copy " + kept + " " + dos_upper(name));
    return false;
  }
  // Only the add-on's own copy goes: a file of other bytes is the
  // simulator's own (an installation cut short before it replaced it) or
  // another add-on's, and neither is this add-on's to take.
  std::string own_copy = std::string(add_on_folder) + "\\" + std::string(name);
  if (!dos.same_contents(name, own_copy)) return false;
  if (is_kept && dos.run_command("copy " + kept + " " + std::string(name)) == CommandStatus::kDone) {
    dos.sync_file(name);
    return true;
  }
  return dos.delete_file(name) == 0;
}

void say_not_kept(Console& console, const KeepResult& result) {
  console.write(result.name);
  console.write(kNotKept);
  console.write(cause_text(result.outcome.cause));
  console.write(").\n");
}

}  // namespace tarnwick
