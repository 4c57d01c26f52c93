// What the start-up jobs must leave behind, for the tests of the setup, the
// upgrade and their failures: the default data files, the tree a setup
// builds, and where an upgrade puts each file of an old tree.
#ifndef TARNWICK_TESTS_TREE_EXPECTATIONS_H_
#define TARNWICK_TESTS_TREE_EXPECTATIONS_H_

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarnwick::test {

extern const std::string kDefaultPlaneDat;
extern const std::string kDefaultAircraftDat;

// "aircraft.dat" with these slot marks between its two "&" lines.
std::string aircraft_dat(const std::vector<std::string>& marks);

// `text` with a-z made A-Z.
std::string upper(std::string text);

// "PREFIX" + "STEM_01/" to "STEM_10/".
std::vector<std::string> numbered(const std::string& prefix, const std::string& stem);

// The NEWFILES tree (as test::tree_of lists it) that the first-run setup
// builds when all 23 simulator files are there.
std::vector<std::string> set_up_tree();

// Every plain file below the old tree, with its content, keyed by where the
// upgrade puts it in the NEWFILES tree (upper case: DOS names are equal so).
std::map<std::string, std::string> expected_after_upgrade(
    const std::filesystem::path& old_tree);

// The files of the NEWFILES tree below `root` that `expected` names, as they
// are now.
std::map<std::string, std::string> found_in_newfiles(
    const std::filesystem::path& root, const std::map<std::string, std::string>& expected);

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTS_TREE_EXPECTATIONS_H_
