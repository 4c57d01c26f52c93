// What the start-up jobs must leave behind, for the tests of the setup, the
// upgrade and their failures: the default data files, the tree a setup
// builds, and where an upgrade puts each file of an old tree (the data
// files themselves are built by record_files.h).
#ifndef TARNWICK_TESTS_TREE_EXPECTATIONS_H_
#define TARNWICK_TESTS_TREE_EXPECTATIONS_H_

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarnwick::test {

// `text` with a-z made A-Z.
std::string upper(std::string text);

// "PREFIX" + "STEM_01/" to "STEM_10/".
std::vector<std::string> numbered(const std::string& prefix, const std::string& stem);

// The NEWFILES tree (as test::tree_of lists it) that the first-run setup
// builds when all 23 simulator files are there.
std::vector<std::string> set_up_tree();

// Where the upgrade puts a file of the old tree: its path below the old
// "newpanel" and its path below NEWFILES, each as it is spelled on disk.
struct UpgradeMove {
  const char* from;
  const char* to;
};

// Where the upgrade puts each file of the fixture's old tree.
extern const std::vector<UpgradeMove> kUpgradeMoves;

// What the NEWFILES tree holds after the upgrade of `old_tree` as it is
// now: each of its files, by the path its row of `kUpgradeMoves` or of
// `more_moves` gives, with its content ("aircraft.dat" with the default
// one, which replaces it). A file that no row names is a test failure.
std::map<std::string, std::string> expected_after_upgrade(
    const std::filesystem::path& old_tree, const std::vector<UpgradeMove>& more_moves = {});

// The files of the NEWFILES tree below `root` that `expected` names, as they
// are now.
std::map<std::string, std::string> found_in_newfiles(
    const std::filesystem::path& root, const std::map<std::string, std::string>& expected);

// Every file of the NEWFILES tree below `root`, by its path there.
std::map<std::string, std::string> files_in_newfiles(const std::filesystem::path& root);

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTS_TREE_EXPECTATIONS_H_
