// What the Panel manager's tests share: an FS5 root that the program has
// set up, with helpers to fill panel folders, to write and read
// "plane.dat", and to run the whole program straight into the Panel
// manager (main menu answer 1) with scripted keys.
#ifndef TARNWICK_PANELS_PANEL_TEST_SUPPORT_H_
#define TARNWICK_PANELS_PANEL_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fs5_root.h"
#include "record_files.h"
#include "test_support.h"

namespace tarnwick::panels_test {

namespace fs = std::filesystem;
using test::expected_plane_dat;
using test::read_file;
using test::write_file;
using Names = std::vector<std::string>;

// The bytes of every file below `folder` by relative path, names as on disk.
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string relative = entry.path().lexically_relative(folder).string();
    files[relative] = entry.is_regular_file() ? read_file(entry.path()) : "<folder>";
  }
  return files;
}

class PanelTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  fs::path newpanel() const { return root() / "NEWFILES" / "NEWPANEL"; }
  fs::path sim_file(const char* folder, const char* name) const {
    return fixture::child_any_case(sim(folder), name);
  }

  void add(int folder, const std::string& name, const std::string& content = "") {
    write_file(panel_folder(folder) / name, content.empty() ? "made-up " + name : content);
  }
  // A panel set: its panel file and made-up files of the other names.
  void add_set(int folder, const Names& names) {
    for (const std::string& name : names) add(folder, name);
  }

  std::string plane_dat_now() const { return read_file(home() / "PLANE.DAT"); }
  void set_plane_dat(const std::string& content) const {
    write_file(home() / "PLANE.DAT", content);
  }

  // Runs the program with `keys` after the main menu's "1".
  std::string run(const std::string& keys, RawFs* raw = nullptr) const {
    return test::run_program_in(root(), "1\n" + keys, raw);
  }

  // The simulator's three folders that panels change, file by file.
  std::map<std::string, std::string> simulator_now() const {
    std::map<std::string, std::string> all;
    for (const char* folder : {"panels", "pilots", "texture"}) {
      for (const auto& [name, bytes] : snapshot(sim(folder))) {
        all[std::string(folder) + "/" + name] = bytes;
      }
    }
    return all;
  }
};

}  // namespace tarnwick::panels_test

#endif  // TARNWICK_PANELS_PANEL_TEST_SUPPORT_H_
