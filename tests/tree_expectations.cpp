/*
 * Works out what NEWFILES should hold after a setup or an upgrade, from naming rules, the
 * fixture's file list and a table of moves, and reads what it does hold. For an upgrade the order
 * counts: expected_after_upgrade takes its contents from the old tree, which a finished upgrade
 * removes, so it is called first. After the run found_in_newfiles picks the same paths out of the
 * new tree, and the test compares the two maps.
 */
#include "tree_expectations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fs5_root.h"
#include "record_files.h"
#include "test_support.h"

namespace tarnwick::test {

std::string upper(std::string text) {
  // toupper is undefined for a negative char, hence the step through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> numbered(const std::string& prefix, const std::string& stem) {
  std::vector<std::string> names;
  // numbered("AIRCRAFT/", "PLANE") runs from "AIRCRAFT/PLANE_01/" to "AIRCRAFT/PLANE_10/". The two
  // digits keep this order sorted, and the final slash marks a folder as tree_of does.
  for (int n = 1; n <= 10; ++n) names.push_back(prefix + numbered_name(stem, n) + "/");
  return names;
}

// Built in the byte order tree_of returns, because tests compare the two lists directly; a new
// entry has to go in at its sorted place. With 23 backups it has 50 entries: 25 folders, 2 data
// files and the backups.
std::vector<std::string> set_up_tree() {
  std::vector<std::string> tree = {"AIRCRAFT/"};
  for (const std::string& f : numbered("AIRCRAFT/", "PLANE")) tree.push_back(f);
  tree.push_back("NEWPANEL/");
  for (const std::string& f : numbered("NEWPANEL/", "PANEL")) tree.push_back(f);
  tree.insert(tree.end(), {"SOUND_J/", "SOUND_P/", "SPDATA/"});
  std::vector<std::string> data = {"SPDATA/AIRCRAFT.DAT", "SPDATA/PLANE.DAT"};
  for (const auto& file : fixture::simulator_files()) {
    data.push_back("SPDATA/" + upper(file.backup));
  }
  // Puts PLANE.DAT among the backups, where its name falls, whatever order the fixture lists them
  // in.
  std::sort(data.begin(), data.end());
  tree.insert(tree.end(), data.begin(), data.end());
  return tree;
}

// The panel folders arrive whole with the copy of the old tree, names as
// they were; what DOS can see in the three data folders is copied on, under
// upper-case names as DOS makes them.
const std::vector<UpgradeMove> kUpgradeMoves = {
    {"panel_01/demo1.gau", "NEWPANEL/panel_01/demo1.gau"},
    {"panel_01/demo1.pnl", "NEWPANEL/panel_01/demo1.pnl"},
    {"sound_j/jetloud.wav", "SOUND_J/JETLOUD.WAV"},
    {"sound_p/propsoft.wav", "SOUND_P/PROPSOFT.WAV"},
    {"spdata/aircraft.dat", "SPDATA/AIRCRAFT.DAT"},
    {"spdata/plane.dat", "SPDATA/PLANE.DAT"},
    {"spdata/camel.p_n", "SPDATA/CAMEL.P_N"},
    {"spdata/cessna.p_n", "SPDATA/CESSNA.P_N"},
    {"spdata/lear.p_n", "SPDATA/LEAR.P_N"},
    {"spdata/sg232.p_n", "SPDATA/SG232.P_N"},
    {"spdata/cesn_s.org", "SPDATA/CESN_S.ORG"},
    {"spdata/jet1_s.org", "SPDATA/JET1_S.ORG"},
    {"spdata/jet2_s.org", "SPDATA/JET2_S.ORG"},
    {"spdata/jet3_s.org", "SPDATA/JET3_S.ORG"},
    {"spdata/jet4_s.org", "SPDATA/JET4_S.ORG"},
    {"spdata/lear_s.org", "SPDATA/LEAR_S.ORG"},
    {"spdata/recip1_s.org", "SPDATA/RECIP1_S.ORG"},
    {"spdata/recip2_s.org", "SPDATA/RECIP2_S.ORG"},
    {"spdata/recip3_s.org", "SPDATA/RECIP3_S.ORG"},
    {"spdata/recip4_s.org", "SPDATA/RECIP4_S.ORG"},
    {"spdata/schw_s.org", "SPDATA/SCHW_S.ORG"},
    {"spdata/sopw_s.org", "SPDATA/SOPW_S.ORG"},
    {"spdata/jet1.w_v", "SPDATA/JET1.W_V"},
    {"spdata/prop.w_v", "SPDATA/PROP.W_V"},
    {"spdata/lr_ghead.p_x", "SPDATA/LR_GHEAD.P_X"},
    {"spdata/r_attit2.p_x", "SPDATA/R_ATTIT2.P_X"},
    {"spdata/r_sattit.p_x", "SPDATA/R_SATTIT.P_X"},
    {"spdata/t_attit.p_x", "SPDATA/T_ATTIT.P_X"},
    {"spdata/t_attit2.p_x", "SPDATA/T_ATTIT2.P_X"},
};

std::map<std::string, std::string> expected_after_upgrade(
    const std::filesystem::path& old_tree, const std::vector<UpgradeMove>& more_moves) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> where;
  // `more_moves` comes second, so a row there replaces the row of kUpgradeMoves with the same
  // `from`.
  for (const auto* moves : {&kUpgradeMoves, &more_moves}) {
    for (const UpgradeMove& move : *moves) where[move.from] = move.to;
  }
  std::map<std::string, std::string> files;
  // No old tree means nothing to expect; the iterator below would throw on a missing folder.
  if (!fs::exists(old_tree)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(old_tree)) {
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    // Written with "/" on every platform so that it matches the table, in which case counts as
    // well.
    std::string from = entry.path().lexically_relative(old_tree).generic_string();
    auto found = where.find(from);
    if (found == where.end()) {
      // Does not end the test, so one run reports every file without a row.
      ADD_FAILURE() << "no row says where the upgrade puts " << from;
      continue;
    }
    files[found->second] = read_file(entry.path());
  }
  // Done only if the old tree had the file; a plain assignment would add an entry to the map when
  // it had not.
  if (files.count("SPDATA/AIRCRAFT.DAT") != 0) files["SPDATA/AIRCRAFT.DAT"] = expected_aircraft_dat();
  return files;
}

// Files the upgrade adds beyond `expected` are left out and cannot upset a comparison. One that is
// missing is simply absent from the result, so comparing it with `expected` still fails.
std::map<std::string, std::string> found_in_newfiles(
    const std::filesystem::path& root, const std::map<std::string, std::string>& expected) {
  std::map<std::string, std::string> found;
  for (auto& [path, content] : files_in_newfiles(root)) {
    if (expected.count(path) != 0) found[path] = content;
  }
  return found;
}

// Folders and links are left out, so an empty folder does not show here; tree_of lists those.
// Throws when there is no NEWFILES.
std::map<std::string, std::string> files_in_newfiles(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root / "NEWFILES")) {
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    // The key keeps the case found on disk, so panel_01 and PANEL_01 are different paths to the
    // maps compared.
    found[entry.path().lexically_relative(root / "NEWFILES").generic_string()] =
        read_file(entry.path());
  }
  return found;
}

}  // namespace tarnwick::test
