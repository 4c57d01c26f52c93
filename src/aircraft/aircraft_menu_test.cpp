// The aircraft installation menu through the program's entry point: the
// exact screen, the answers that leave, the answers that only redraw, and
// an "aircraft.dat" that is missing or short when the manager reads it.
#include <gtest/gtest.h>

#include "aircraft/aircraft_manager.h"
#include "aircraft_test_support.h"
#include "shell/addon_kinds.h"
#include "shell/main_loop.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::aircraft_menu;
using test::read_file;
using test::screens_of;
using test::write_file;

class AircraftMenuTest : public test::AircraftRootTest {};

TEST_F(AircraftMenuTest, AFreshFileShowsEverySlotEmpty) {
  std::vector<std::string> screens = screens_of(visit(""));
  // "", Stand By, main menu, the scan's notice, the aircraft menu, main menu.
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(screens[3], test::kReadingFolders);
  const std::string& menu = screens[4];
  EXPECT_EQ(menu, aircraft_menu({}, {}));
  // Pinned by hand, blank for blank: the first row and the shape.
  EXPECT_NE(menu.find("\n\n 1. -               21. -               41. -               61. - "
                      "            \n 2. - "),
            std::string::npos);
  size_t lines = 1;
  for (char c : menu) lines += c == '\n';
  EXPECT_EQ(lines, 25u);
}

TEST_F(AircraftMenuTest, NamesAndMarksFillAllFourColumns) {
  // Slots 1, 21, 41 and 61 share the first row, 20 and 80 the last. Twelve-character names test
  // the fields: SPITFIRE.AIR leaves two of its 14 places blank, while LONGNAME.AIR fills the last
  // column's 12 and runs up to the line end; LAST.AIR is padded there with four blanks.
  fill_slot(1, {"A.AIR"});
  fill_slot(20, {"TWENTY.AIR"});
  fill_slot(21, {"SPITFIRE.AIR"});
  fill_slot(41, {"C.AIR"});
  fill_slot(61, {"LONGNAME.AIR"});
  fill_slot(80, {"LAST.AIR"});
  write_file(aircraft_dat(), test::expected_aircraft_dat({{21, 'X'}, {80, 'X'}}));
  std::string menu = screens_of(visit(""))[4];
  EXPECT_EQ(menu, aircraft_menu({{21, 'X'}, {80, 'X'}}, {{1, "A.AIR"},
                                                        {20, "TWENTY.AIR"},
                                                        {21, "SPITFIRE.AIR"},
                                                        {41, "C.AIR"},
                                                        {61, "LONGNAME.AIR"},
                                                        {80, "LAST.AIR"}}));
  EXPECT_NE(menu.find("\n 1. - A.AIR         21. X SPITFIRE.AIR  41. - C.AIR         "
                      "61. - LONGNAME.AIR\n"),
            std::string::npos);
  EXPECT_NE(menu.find("\n20. - TWENTY.AIR    40. -               60. -               "
                      "80. X LAST.AIR    \n"),
            std::string::npos);
}

TEST_F(AircraftMenuTest, EveryFormOfXLeavesForTheMainMenu) {
  fill_slot(3, {"MYPLANE.AIR"});
  const std::string before = read_file(aircraft_dat());
  for (const char* answer : {"X", "x", "99", "Xit"}) {
    // The 3 is the main menu's choice of the Aircraft manager, not slot 3. The answer under test
    // follows, and the input ends there, so the last screen is the main menu.
    test::Session session(root(), std::string("3\n") + answer + "\n");
    run_program(session.dos, session.state);
    std::vector<std::string> screens = screens_of(session.output());
    ASSERT_EQ(screens.size(), 6u) << answer;
    EXPECT_EQ(screens[5].find("MAIN MENU") != std::string::npos, true) << answer;
    EXPECT_EQ(session.dos.current_dir(), root().string()) << answer;
    EXPECT_EQ(read_file(aircraft_dat()), before) << answer;
  }
}

TEST_F(AircraftMenuTest, RefusedAnswersRedrawWithoutTouchingTheFile) {
  fill_slot(3, {"MYPLANE.AIR"});
  fill_slot(5, {"ONLY.0AF"});  // no aircraft file: a blank slot
  const std::string before = read_file(aircraft_dat());
  const auto written = fs::last_write_time(aircraft_dat());
  // 0 and 81 lie just outside the slots and 98 just below the exit value 99; slot 5 holds textures
  // only, 12 nothing. Slot 3 does have an aircraft, so reading "3a" as 3 would install it.
  for (const char* answer : {"0", "81", "98", "5", "12", "abc", "3a"}) {
    std::vector<std::string> screens = screens_of(visit(answer));
    ASSERT_EQ(screens.size(), 7u) << answer;
    EXPECT_EQ(screens[4], screens[5]) << answer;
    EXPECT_EQ(read_file(aircraft_dat()), before) << answer;
    // Catches a rewrite with the same bytes, which the comparison of contents would let pass.
    EXPECT_EQ(fs::last_write_time(aircraft_dat()), written) << answer;
  }
}

TEST_F(AircraftMenuTest, AShortFileReadsAsNotInstalledAndIsWrittenWholeNextTime) {
  fill_slot(2, {"MYPLANE.AIR"});
  write_file(aircraft_dat(), "&\r\nX\r\n");  // start-up leaves a short file alone
  std::vector<std::string> screens = screens_of(visit("2"));
  // The menu as drawn before the installation: slot 1 shows its X though it has no aircraft, as
  // marks come from the file and names from the scan.
  EXPECT_EQ(screens[4], aircraft_menu({{1, 'X'}}, {{2, "MYPLANE.AIR"}}));
  EXPECT_EQ(read_file(aircraft_dat()), test::expected_aircraft_dat({{1, 'X'}, {2, 'X'}}));
}

TEST_F(AircraftMenuTest, AMissingFileReadsAsNotInstalledAndIsWrittenWholeNextTime) {
  fill_slot(2, {"MYPLANE.AIR"});
  fs::remove(aircraft_dat());  // gone after start-up made it
  test::Session session(root(), "2\nX\n");
  run_aircraft_manager(session.dos, session.state.aircraft, addon_kinds());
  // With no start-up or main menu before it, the menu is screen 2: the scan's clearing opens
  // screen 1 and the menu's own opens the next.
  EXPECT_EQ(screens_of(session.output())[2], aircraft_menu({}, {{2, "MYPLANE.AIR"}}));
  EXPECT_EQ(read_file(aircraft_dat()), test::expected_aircraft_dat({{2, 'X'}}));
  EXPECT_EQ(session.dos.current_dir(), root().string());
}

}  // namespace
}  // namespace tarnwick
