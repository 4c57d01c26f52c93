// The panel folder scan and the PANEL SELECTION MENU through the program's
// entry point: which folders and files make entries, the screen byte for
// byte, and every kind of answer.
#include <gtest/gtest.h>

#include "panel_test_support.h"
#include "shell/main_loop.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::expected_plane_dat;
using panels_test::PanelTest;
using test::screens_of;
using test::write_file;

const std::string kScanScreen = "\nStand by, reading newpanel directory.\n";
// Each drawing of the menu starts with this text, so counting the screens that begin with it
// counts the redraws.
const std::string kMenuTitle = "\n                              PANEL SELECTION MENU\n\n\n";
const std::string kMenuFoot =
    "\n"
    " X.  Return to AIRCRAFT ENGINE TYPE MENU.\n"
    "\n"
    "Enter a number, or 'X' and press Enter?";

// Counts the screens that begin with `start`: rfind from position 0 can match only at the very
// beginning, so the text further down a screen does not count.
int count_of(const std::vector<std::string>& screens, const std::string& start) {
  int count = 0;
  for (const std::string& screen : screens) count += screen.rfind(start, 0) == 0;
  return count;
}

TEST_F(PanelTest, TheScanFindsPanelFilesOnlyInLabelledFoldersInTheirOrder) {
  add(12, "X12.PNL");  // a folder the user made
  add(3, "P3B.PNL");
  add(3, "P3A.PNL");
  add(3, "Long Name.pnl");  // not an 8.3 name: invisible
  add(5, "ONLY.GAU");       // no panel file: no entry
  // Lower-case names on disk: the label matches in any case, and the file is still shown in upper
  // case, as entry 3.
  fs::rename(panel_folder(7), newpanel() / "panel_07");
  add(7, "panel7.pnl");
  // None of these three may add an entry: 41 is past the last folder number, EXTRA is no label,
  // and the last is a plain file lying beside the folders.
  write_file(newpanel() / "PANEL_41" / "P41.PNL", "x");
  write_file(newpanel() / "EXTRA" / "EXTRA.PNL", "x");
  write_file(newpanel() / "PANEL_08.PNL", "a file, not a folder");

  std::vector<std::string> screens = screens_of(run("ACX"));
  // ASSERT stops the test here, because indexing screens 5 and 6 of a shorter vector would be
  // undefined.
  ASSERT_GE(screens.size(), 7u);
  EXPECT_EQ(screens[5], kScanScreen);
  // Rows 1 to 10 have three cells of 24 columns; from row 11 the third number would be 41 or more,
  // so the line ends after two cells. Empty entries keep their number and padding.
  EXPECT_EQ(screens[6],
            kMenuTitle +
                " 1. P3A.PNL             16.                     31.                     \n"
                " 2. P3B.PNL             17.                     32.                     \n"
                " 3. PANEL7.PNL          18.                     33.                     \n"
                " 4. X12.PNL             19.                     34.                     \n"
                " 5.                     20.                     35.                     \n"
                " 6.                     21.                     36.                     \n"
                " 7.                     22.                     37.                     \n"
                " 8.                     23.                     38.                     \n"
                " 9.                     24.                     39.                     \n"
                "10.                     25.                     40.                     \n"
                "11.                     26.                     \n"
                "12.                     27.                     \n"
                "13.                     28.                     \n"
                "14.                     29.                     \n"
                "15.                     30.                     \n" +
                kMenuFoot);
  // Entry numbers are not folder numbers.
  run("AC4\n");
  // Entry 4 was found in folder 12, and the record holds the folder.
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "12 X12.PNL"}}));
}

class SelectionAnswerTest : public PanelTest {
 protected:
  SelectionAnswerTest() {
    // Adding 100 and dropping the first digit pads to two digits (5 gives "105", then "05"), so
    // name order equals number order and entry n is the panel numbered n.
    for (int n = 1; n <= 13; ++n) add(1, "A" + std::to_string(100 + n).substr(1) + ".PNL");
  }
};

TEST_F(SelectionAnswerTest, AnswersOutOfRangeOrOnEmptyEntriesRedrawAndXChangesNothing) {
  struct Case {
    const char* answers;
    // Menus drawn in the run: 2 when the first answer is refused and the X after it leaves, 1 when
    // the first answer already ends the menu.
    int menus;
    std::string a_record;  // empty: plane.dat unchanged
  };
  // 20 is within 1 to 40 but only 13 entries are filled, so it is refused like 0 and 41.
  const Case cases[] = {
      {"0 X", 2, ""},  {"41 X", 2, ""}, {"abc X", 2, ""}, {"20 X", 2, ""},
      {"-5 X", 2, ""}, {"99", 1, ""},   {"X", 1, ""},     {"xit", 1, ""},
      {"123", 1, "1 A12.PNL"},  // the first two digits count
      {"05", 1, "1 A05.PNL"},
  };
  const auto simulator_before = simulator_now();
  for (const Case& c : cases) {
    set_plane_dat(expected_plane_dat());
    std::vector<std::string> screens = screens_of(run(std::string("AC") + c.answers + "\n"));
    EXPECT_EQ(count_of(screens, kMenuTitle), c.menus) << c.answers;
    if (c.a_record.empty()) {
      EXPECT_EQ(plane_dat_now(), expected_plane_dat()) << c.answers;
      EXPECT_EQ(simulator_now(), simulator_before) << c.answers;
    } else {
      EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', c.a_record}})) << c.answers;
    }
    // Takes an installed panel out again. Resetting plane.dat at the top of the loop rewrites only
    // the record, not the simulator's files.
    run("AR");
  }
}

TEST_F(SelectionAnswerTest, XKeepsTheSelectionAndASecondChangeScansNoMore) {
  // One run for all three types, since the table lives in the program's state: A takes entry 3, B
  // leaves with X, C takes entry 4. That draws three menus after a single scan.
  test::Session session(root(), "1\nAC3\nBCX\nCC4\n");
  run_program(session.dos, session.state);
  std::vector<std::string> screens = screens_of(session.output());
  EXPECT_EQ(count_of(screens, kScanScreen), 1);
  EXPECT_EQ(count_of(screens, kMenuTitle), 3);
  EXPECT_EQ(session.state.panels.selected_panel.file_name, "A04.PNL");
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "1 A03.PNL"}, {'C', "1 A04.PNL"}}));

  // C's choice replaced the selection above, so that run cannot show what X does to it. Here X is
  // the last answer, and A's choice must still stand.
  test::Session again(root(), "1\nAC3\nBCX\n");
  run_program(again.dos, again.state);
  EXPECT_EQ(again.state.panels.selected_panel.file_name, "A03.PNL");
  EXPECT_EQ(again.state.panels.selected_panel.folder, 1);
}

TEST_F(PanelTest, PanelFilesBeyondTheFortiethAreLeftOut) {
  // 30 files in folder 2 and 15 in folder 9 make 45, five more than the table holds. Folder 9
  // fills entries 31 to 40 with I01 to I10, and I11 to I15 find no room.
  for (int n = 1; n <= 30; ++n) add(2, "B" + std::to_string(100 + n).substr(1) + ".PNL");
  for (int n = 1; n <= 15; ++n) add(9, "I" + std::to_string(100 + n).substr(1) + ".PNL");
  std::vector<std::string> screens = screens_of(run("AC40\n"));
  ASSERT_GE(screens.size(), 7u);
  // Row 10 is the last with three cells, so it shows entry 40, the end of the table.
  EXPECT_NE(screens[6].find("10. B10.PNL             25. B25.PNL             40. I10.PNL             \n"),
            std::string::npos);
  EXPECT_EQ(screens[6].find("I11.PNL"), std::string::npos);
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "9 I10.PNL"}}));
}

}  // namespace
}  // namespace tarnwick
