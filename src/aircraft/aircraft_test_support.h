// What the Aircraft manager's tests share: an FS5 root that a first run has
// set up, slot folders filled with made-up aircraft files, the expected
// "aircraft.dat" and menu screen, and runs of the whole program.
#ifndef TARNWICK_AIRCRAFT_AIRCRAFT_TEST_SUPPORT_H_
#define TARNWICK_AIRCRAFT_AIRCRAFT_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fs5_root.h"
#include "record_files.h"
#include "test_support.h"

namespace tarnwick::test {

// The aircraft menu as it must look, given the marks and the scan's names
// (a slot not named shows a blank entry).
inline std::string aircraft_menu(const std::map<int, char>& marks,
                                 const std::map<int, std::string>& names) {
  std::string screen = "                           AIRCRAFT INSTALLATION MENU\n\n";
  for (int row = 1; row <= 20; ++row) {
    for (int column = 0; column < 4; ++column) {
      int slot = row + 20 * column;
      auto mark = marks.find(slot);
      auto name = names.find(slot);
      char cell[40];
      std::snprintf(cell, sizeof cell, "%2d. %c %-*s", slot,
                    mark == marks.end() ? '-' : mark->second, column == 3 ? 12 : 14,
                    name == names.end() ? " " : name->second.c_str());
      screen += cell;
    }
    screen += "\n";
  }
  return screen + "\nX.  Exit to main menu.\nEnter a number, or 'X', and press Enter?";
}

inline const std::string kReadingFolders = "\nStand by, Reading aircraft directory.\n";

// The made-up content of aircraft file `name` of slot `slot`.
inline std::string aircraft_content(int slot, const std::string& name) {
  return "made-up aircraft file " + name + " of slot " + std::to_string(slot) + "\r\n\x1a\xff";
}

// An FS5 root with its NEWFILES tree set up by a first run.
class AircraftRootTest : public ::testing::Test, public SetUpRoot {
 protected:
  fs::path aircraft_dat() const { return home() / "AIRCRAFT.DAT"; }
  fs::path pilots() const { return sim("pilots"); }
  fs::path texture() const { return sim("texture"); }

  // Puts made-up files of these names into the slot folder (made if need be).
  void fill_slot(int slot, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      write_file(slot_folder(slot) / name, aircraft_content(slot, name));
    }
  }

  // The marks of "aircraft.dat", item N at index N.
  std::string marks() const {
    std::string items;
    for (char c : read_file(aircraft_dat())) {
      if (c != '\r' && c != '\n') items += c;
    }
    return items;
  }

  // Runs the program: main-menu choice 3, `answers` in the aircraft menu,
  // then X out of the manager and X out of the program.
  std::string visit(const std::string& answers, RawFs* raw = nullptr) {
    return run_program_in(root(), "3\n" + answers + "\nX\nX\n", raw);
  }

  // The files of the simulator's pilots and texture folders, with contents.
  std::map<std::string, std::string> simulator_files() const {
    std::map<std::string, std::string> files;
    for (const fs::path& folder : {pilots(), texture()}) {
      for (const std::string& name : names_in(folder)) {
        files[folder.filename().string() + "/" + name] = read_file(folder / name);
      }
    }
    return files;
  }
};

}  // namespace tarnwick::test

#endif  // TARNWICK_AIRCRAFT_AIRCRAFT_TEST_SUPPORT_H_
