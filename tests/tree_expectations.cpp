#include "tree_expectations.h"

#include <algorithm>

#include "fs5_root.h"
#include "test_support.h"

namespace tarnwick::test {

const std::string kDefaultPlaneDat =
    "A 0 Default\r\nB 0 Default\r\nC 0 Default\r\nD 0 Default\r\n"
    "E 0 Default\r\nF 0 Default\r\nG 0 Default\r\nH 0 Default\r\n"
    "I 0 Default\r\nJ 0 Default\r\nK 0 Default\r\nL 0 Default\r\n&";

std::string aircraft_dat(const std::vector<std::string>& marks) {
  std::string text = "&\r\n";
  for (const std::string& mark : marks) text += mark + "\r\n";
  return text + "&\r\n";
}

const std::string kDefaultAircraftDat = aircraft_dat(std::vector<std::string>(80, "-"));

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> numbered(const std::string& prefix, const std::string& stem) {
  std::vector<std::string> names;
  for (int n = 1; n <= 10; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%s_%02d/", stem.c_str(), n);
    names.push_back(prefix + name);
  }
  return names;
}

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
  std::sort(data.begin(), data.end());
  tree.insert(tree.end(), data.begin(), data.end());
  return tree;
}

std::map<std::string, std::string> expected_after_upgrade(
    const std::filesystem::path& old_tree) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  if (!fs::exists(old_tree)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(old_tree)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = upper(entry.path().lexically_relative(old_tree).generic_string());
    std::string folder = relative.substr(0, relative.find('/'));
    bool moved = (folder == "SOUND_J" || folder == "SOUND_P" || folder == "SPDATA") &&
                 std::count(relative.begin(), relative.end(), '/') == 1;
    files[moved ? relative : "NEWPANEL/" + relative] = read_file(entry.path());
  }
  return files;
}

std::map<std::string, std::string> found_in_newfiles(
    const std::filesystem::path& root, const std::map<std::string, std::string>& expected) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root / "NEWFILES")) {
    if (!entry.is_regular_file()) continue;
    std::string relative = upper(entry.path().lexically_relative(root / "NEWFILES").generic_string());
    if (expected.count(relative) != 0) found[relative] = read_file(entry.path());
  }
  return found;
}

}  // namespace tarnwick::test
