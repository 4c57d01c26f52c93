#include "writing_paths.h"

#include <gtest/gtest.h>

#include "addons/history.h"
#include "addons/ledger.h"
#include "fs5_root.h"
#include "platform/dos_names.h"
#include "shell/addon_kinds.h"
#include "test_support.h"
#include "tree_expectations.h"

namespace tarnwick::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSimulatorFolders[] = {"panels", "pilots", "texture", "sound"};

// A set-up root with the sample add-ons, and the simulator's own files of
// names they bring.
void set_up_with_samples(const fs::path& root) {
  fixture::make_fs5_root(root);
  run_program_in(root, "X\n");
  fixture::add_sample_panels(root);
  fixture::add_sample_sounds(root);
  fixture::add_sample_aircraft(root);
  fixture::add_sample_overwriting_addons(root);
}

// The same, with `input` run on it first (an add-on installed, say).
std::function<void(const fs::path&)> set_up_after(std::string input) {
  return [input](const fs::path& root) {
    set_up_with_samples(root);
    run_program_in(root, input);
  };
}

fs::path home_of(const fs::path& root) {
  return fixture::child_any_case(fixture::child_any_case(root, "newfiles"), "spdata");
}

// The same, with type A's panel file then dropped from the ledger (its line
// lost), while its folder's files stay there.
void set_up_with_type_a_unknown(const fs::path& root) {
  set_up_after("1\nAC1\nX\nX\n")(root);
  fs::path ledger = home_of(root) / "ORIGINAL" / "LEDGER.TXT";
  std::string lines = read_file(ledger);
  size_t type_line = lines.find(" TYPE_A ");
  type_line = lines.rfind('\n', type_line) + 1;
  lines.erase(type_line, lines.find('\n', type_line) + 1 - type_line);
  write_file(ledger, lines);
}

std::set<std::string> contents_below(const fs::path& root) {
  std::set<std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      contents.insert(comparable_bytes(entry.path()));
    }
  }
  return contents;
}

// Every file below `root` by its path there, names as on disk, and every
// folder as "PATH/" with no bytes; a hidden folder that a dead run may leave
// behind, which DOS never sees, aside.
std::map<std::string, std::string> entries_below(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string path = fs::relative(entry.path(), root).generic_string();
    if (entry.is_symlink()) continue;
    if (entry.is_regular_file()) {
      entries[path] = comparable_bytes(entry.path());
    } else if (entry.is_directory() && path.find(".tarnwick-") == std::string::npos) {
      entries[path + "/"] = "";
    }
  }
  return entries;
}

std::string upper_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The types (by index, A = 0) whose panel file in `tree` is there and is
// not the simulator's own.
std::vector<int> types_with_other_panels(const SimulatorTree& tree) {
  std::vector<int> types;
  const std::vector<fixture::SimulatorFile>& files = fixture::simulator_files();
  for (int type = 0; type < 12; ++type) {
    const fixture::SimulatorFile& own = files[static_cast<size_t>(type)];
    for (const auto& [name, bytes] : tree) {
      if (upper_case(name) == upper_case(own.folder + "/" + own.name) &&
          bytes != fixture::simulator_content(own.name)) {
        types.push_back(type);
      }
    }
  }
  return types;
}

// The record of type `type` (A = 0) in a well-formed "plane.dat": "0 Default".
std::string plane_record(const std::string& plane_dat, int type) {
  size_t at = 0;
  for (int line = 0; line < type; ++line) at = plane_dat.find("\r\n", at) + 2;
  return plane_dat.substr(at + 2, plane_dat.find("\r\n", at) - at - 2);
}

std::string data_file(const fs::path& root, const char* name) {
  fs::path home = home_of(root);
  fs::path file = fixture::child_any_case(home, name);
  return fs::exists(file) ? read_file(file) : std::string("<none>");
}

// The names the ledger of `root` holds, as "panels/NAME".
std::set<std::string> ledger_names(const fs::path& root) {
  std::set<std::string> names;
  fs::path store = fixture::child_any_case(home_of(root), "original");
  fs::path file = fixture::child_any_case(store, "ledger.txt");
  Ledger ledger;
  if (!fs::exists(file) || !parse_ledger(read_file(file), addon_kinds(), &ledger)) return names;
  for (const auto& [key, stack] : ledger.stacks) {
    names.insert(dos_lower(key_folder(key)) + "/" + std::string(key_name(key)));
  }
  return names;
}

}  // namespace

SimulatorTree simulator_tree(const fs::path& root) {
  SimulatorTree tree;
  for (const char* folder : kSimulatorFolders) {
    fs::path simulator = fixture::child_any_case(root, folder);
    if (!fs::is_directory(simulator)) continue;
    for (const auto& entry : fs::directory_iterator(simulator)) {
      std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.starts_with(".")) continue;
      tree[std::string(folder) + "/" + name] = read_file(entry.path());
    }
  }
  return tree;
}

bool WritingPath::promises_that(Promise promise) const {
  for (Promise made : promises) {
    if (made == promise) return true;
  }
  return false;
}

const std::vector<WritingPath>& writing_paths() {
  constexpr Promise kRecord = Promise::kRecordCoversSimulator;
  constexpr Promise kWholeDat = Promise::kWholeAircraftDat;
  constexpr Promise kAsUndisturbed = Promise::kRestartedAsUndisturbed;
  constexpr Promise kOldTreeWhole = Promise::kOldTreeMovedWhole;
  // The panel selection lists SKYHAWK (1), SKYHAWK2 (2), CLASSIC (3) and
  // OVERLAY (4); the propeller list PROPLOUD (1) and PROPSOFT (2).
  static const std::vector<WritingPath> paths = {
      {"first-run setup", [](const fs::path& root) { fixture::make_fs5_root(root); }, "X\n",
       true, {kAsUndisturbed}},
      {"upgrade of the old layout",
       [](const fs::path& root) {
         fixture::RootOptions old;
         old.layout = fixture::Layout::kOld;
         fixture::make_fs5_root(root, old);
       },
       "X\n", false, {kAsUndisturbed, kOldTreeWhole}},
      {"40-slot aircraft.dat conversion",
       [](const fs::path& root) {
         set_up_with_samples(root);
         write_file(home_of(root) / "AIRCRAFT.DAT", fixture::old_aircraft_dat({3}));
       },
       "X\n"},
      {"data-file repair",
       [](const fs::path& root) {
         set_up_with_samples(root);
         fs::remove(home_of(root) / "PLANE.DAT");
         fs::remove(home_of(root) / "AIRCRAFT.DAT");
       },
       "X\n"},
      {"panel installation", set_up_with_samples, "1\nAC3\nX\nX\n", true, {kRecord}},
      {"panel restore", set_up_after("1\nAC3\nX\nX\n"), "1\nARX\nX\n", true, {kRecord}},
      {"panel restore of a type the ledger lacks", set_up_with_type_a_unknown, "1\nARX\nX\n",
       true, {kRecord}},
      {"panel change over an add-on", set_up_after("1\nAC1\nX\nX\n"), "1\nAC3\nX\nX\n", true,
       {kRecord}},
      {"panel keeping originals", set_up_with_samples, "1\nBC4\nX\nX\n", true, {kRecord}},
      {"panel putting originals back", set_up_after("1\nBC4\nX\nX\n"), "1\nBRX\nX\n", true,
       {kRecord}},
      {"aircraft installation", set_up_with_samples, "3\n1\nX\nX\n", true, {kWholeDat}},
      {"aircraft removal", set_up_after("3\n1\nX\nX\n"), "3\n1\nX\nX\n", true, {kWholeDat}},
      {"aircraft conflict install", set_up_after("3\n1\nX\nX\n"), "3\n3\nX\nX\n", true,
       {kWholeDat}},
      {"aircraft keeping and putting back", set_up_with_samples, "3\n6\n6\nX\nX\n", false,
       {kWholeDat}},
      {"sound installation", set_up_with_samples, "2\n1\n1\nX\n"},
      {"sound restore", set_up_after("2\n1\n1\n2\n2\n1\nX\n"), "2\n3\nX\n"},
      {"jet sound restore", set_up_after("2\n1\n1\n2\n2\n1\nX\n"), "2\n4\nX\n"},
  };
  return paths;
}

bool well_formed_plane_dat(const std::string& text) {
  size_t at = 0;
  for (char letter = 'A'; letter <= 'L'; ++letter) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return false;
    std::string line = text.substr(at, end - at);
    if (line.size() < 5 || line[0] != letter || line[1] != ' ') return false;
    at = end + 2;
  }
  return text.substr(at) == "&";
}

bool well_formed_aircraft_dat(const std::string& text) {
  if (text.size() != 82 * 3) return false;
  for (size_t line = 0; line < 82; ++line) {
    std::string item = text.substr(line * 3, 3);
    bool marker = line == 0 || line == 81;
    if (item.substr(1) != "\r\n") return false;
    if (marker ? item[0] != '&' : (item[0] != '-' && item[0] != 'X')) return false;
  }
  return true;
}

Baseline baseline_of(const WritingPath& path, const fs::path& start, const fs::path& scratch) {
  Baseline baseline;
  fs::path reference = scratch / "reference" / "fs5";
  fs::create_directories(reference.parent_path());
  fs::copy(start, reference, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  run_program_in(reference, path.input);
  run_program_in(reference, "X\n");
  baseline.contents = contents_below(start);
  baseline.contents.merge(contents_below(reference));
  for (const char* folder : kSimulatorFolders) {
    fs::path simulator = fixture::child_any_case(start, folder);
    if (fs::is_directory(simulator)) baseline.originals.merge(contents_below(simulator));
  }
  baseline.tree_before = simulator_tree(start);
  if (fs::is_directory(home_of(start))) baseline.kept_before = contents_below(home_of(start));
  baseline.tree_after = simulator_tree(reference);
  baseline.undisturbed = entries_below(reference);
  if (path.promises_that(Promise::kOldTreeMovedWhole)) {
    baseline.old_tree_moved = expected_after_upgrade(fixture::child_any_case(start, "newpanel"));
  }
  for (const fs::path& root : {start, reference}) {
    baseline.plane_dat.insert(data_file(root, "plane.dat"));
    baseline.aircraft_dat.insert(data_file(root, "aircraft.dat"));
  }
  fs::remove_all(reference.parent_path());
  return baseline;
}

void expect_nothing_lost(const fs::path& root, const Baseline& baseline,
                         const WritingPath& path, bool restarted) {
  std::string plane = data_file(root, "plane.dat");
  std::string aircraft = data_file(root, "aircraft.dat");
  // A data file is well formed, or as it was before (missing before a
  // first-run setup that could not finish, or still in the 40-slot form),
  // or a whole copy of a file that was there (the old tree's, while an
  // unfinished upgrade waits for the next start).
  EXPECT_TRUE(well_formed_plane_dat(plane) || baseline.plane_dat.count(plane) ||
              baseline.contents.count(plane))
      << plane;
  EXPECT_TRUE(well_formed_aircraft_dat(aircraft) || baseline.aircraft_dat.count(aircraft) ||
              baseline.contents.count(aircraft))
      << aircraft;
  SimulatorTree tree = simulator_tree(root);
  if (path.promises_that(Promise::kRecordCoversSimulator) && well_formed_plane_dat(plane)) {
    for (int type : types_with_other_panels(tree)) {
      EXPECT_NE(plane_record(plane, type), "0 Default")
          << "plane.dat names less than the simulator holds: type "
          << static_cast<char>('A' + type) << "\n" << plane;
    }
  }
  if (path.promises_that(Promise::kWholeAircraftDat)) {
    EXPECT_TRUE(well_formed_aircraft_dat(aircraft)) << "aircraft.dat is not whole:\n" << aircraft;
  }
  if (restarted && path.promises_that(Promise::kRestartedAsUndisturbed)) {
    EXPECT_EQ(entries_below(root), baseline.undisturbed)
        << "the restarted tree differs from the undisturbed one";
  }
  if (restarted && path.promises_that(Promise::kOldTreeMovedWhole)) {
    EXPECT_EQ(found_in_newfiles(root, baseline.old_tree_moved), baseline.old_tree_moved)
        << "a file of the old tree is not where the upgrade puts it";
  }
  if (path.one_step) {
    EXPECT_TRUE(baseline.plane_dat.count(plane)) << "plane.dat neither before nor after:\n" << plane;
    EXPECT_TRUE(baseline.aircraft_dat.count(aircraft)) << "aircraft.dat neither before nor after";
    EXPECT_TRUE(tree == baseline.tree_before || tree == baseline.tree_after)
        << "the simulator's folders are a mix of before and after";
  }
  // An add-on's file in a simulator folder is one the ledger knows (a file
  // as it was before or after the path, or put back from a backup or the
  // store, is no add-on's of this path).
  std::set<std::string> known = ledger_names(root);
  for (const auto& [name, bytes] : tree) {
    auto before = baseline.tree_before.find(name);
    auto after = baseline.tree_after.find(name);
    if (before != baseline.tree_before.end() && before->second == bytes) continue;
    if (after != baseline.tree_after.end() && after->second == bytes) continue;
    if (baseline.kept_before.count(bytes)) continue;  // the simulator's own, put back
    std::string folder = name.substr(0, name.find('/'));
    std::string upper = name.substr(name.find('/') + 1);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(known.count(folder + "/" + upper)) << name << " is unknown to the ledger";
  }
  bool journal_stands = fs::exists(home_of(root) / "ORIGINAL" / "JOURNAL.TXT");
  std::set<std::string> now;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    std::string name = entry.path().filename().string();
    std::string bytes = read_file(entry.path());
    now.insert(bytes);
    // The history is whole once a start has settled what was cut short:
    // every line in its form, none torn.
    if (restarted && name == "HISTORY.TXT") {
      for (const std::string& line : history_lines(bytes)) {
        EXPECT_TRUE(is_history_line(line.substr(0, line.size() - 1))) << line;
      }
      EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "a torn line in the history";
    }
    // The data files are checked above; a killed write's hidden temporary
    // is invisible to DOS and no file of the user's; markers and listings
    // are the program's own.
    if (name == "PLANE.DAT" || name == "AIRCRAFT.DAT" || name.ends_with(".TWK") ||
        name.ends_with(".TXT") || name.starts_with(".tarnwick-")) {
      continue;
    }
    // A record file's working copy left by a crash is whole, if not current.
    if (name == "PLANE.TMP") {
      EXPECT_TRUE(well_formed_plane_dat(bytes)) << entry.path();
      continue;
    }
    // What an operation kept for taking it back, while its journal stands.
    if (journal_stands && name.ends_with(".OLD")) continue;
    // The ledger's working copy and its last good copy are whole ledgers.
    if (name == "LEDGER.TMP" || name == "LEDGER.BAK") {
      Ledger ledger;
      EXPECT_TRUE(parse_ledger(bytes, addon_kinds(), &ledger)) << entry.path();
      continue;
    }
    if (name == "AIRCRAFT.TMP") {
      EXPECT_TRUE(well_formed_aircraft_dat(bytes)) << entry.path();
      continue;
    }
    EXPECT_TRUE(baseline.contents.count(bytes))
        << entry.path() << " holds bytes no file ever held: torn?";
  }
  for (const std::string& original : baseline.originals) {
    EXPECT_TRUE(now.count(original)) << "a simulator file's bytes are gone: " << original;
  }
}

}  // namespace tarnwick::test
