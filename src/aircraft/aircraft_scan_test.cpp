// The scan of the slot folders: which folders count, which file names are
// recorded, that it runs once per run, and a listed folder that is gone by
// the time the scan gets to it.
#include <gtest/gtest.h>

#include "aircraft/aircraft_scan.h"
#include "aircraft_test_support.h"
#include "platform/host_path.h"
#include "shell/main_loop.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::screens_of;

class AircraftScanTest : public test::AircraftRootTest {
 protected:
  // Scans from home in a session of its own; the names found, and what
  // the scan printed in `*printed` (when given).
  std::array<std::string, 81> scan(RawFs* raw = nullptr, std::string* printed = nullptr) {
    test::Session session(root(), "", raw);
    EXPECT_TRUE(session.dos.change_dir("newfiles\\spdata"));
    scan_aircraft_folders(session.dos, session.state.aircraft);
    EXPECT_EQ(fs::path(session.dos.current_dir()), home());
    if (printed != nullptr) *printed = session.output();
    return session.state.aircraft.aircraft_names;
  }
  fs::path aircraft_folder() const { return root() / "NEWFILES" / "AIRCRAFT"; }
};

TEST_F(AircraftScanTest, OnlyListedSlotFoldersWithAnAircraftFileAreNamed) {
  fill_slot(3, {"MYPLANE.AIR", "MYPLANE.0AF"});
  fill_slot(12, {"ZED.AIR", "ALPHA.AIR"});  // the first in name order counts
  fill_slot(5, {"ONLY.0AF", "ONLY.1AF"});   // textures only
  test::write_file(aircraft_folder() / "plane_07" / "lower.air", "x");
  for (const char* other : {"PLANE_81", "PLANE_7", "PLANE_00", "PLANES", "EXTRA"}) {
    test::write_file(aircraft_folder() / other / "STRAY.AIR", "x");
  }
  test::write_file(aircraft_folder() / "PLANE_09", "a file, not a folder");
  std::array<std::string, 81> expected;
  expected.fill(" ");
  expected[3] = "MYPLANE.AIR";
  expected[7] = "LOWER.AIR";
  expected[12] = "ALPHA.AIR";
  EXPECT_EQ(scan(), expected);

  // The menu takes only those three.
  std::vector<std::string> screens = screens_of(visit("5 9 81 12"));
  // "", Stand By, main menu, notice, four menus (three refused answers),
  // the installation of 12, the menu again, main menu.
  ASSERT_EQ(screens.size(), 11u);
  EXPECT_EQ(screens[4], test::aircraft_menu({}, {{3, "MYPLANE.AIR"},
                                                 {7, "LOWER.AIR"},
                                                 {12, "ALPHA.AIR"}}));
  EXPECT_EQ(marks()[12], 'X');
}

TEST_F(AircraftScanTest, TheFoldersAreScannedOnTheFirstVisitOfARunOnly) {
  fill_slot(3, {"MYPLANE.AIR"});
  test::Session session(root(), "3\nX\n3\nX\nX\n");
  run_program(session.dos, session.state);
  std::vector<std::string> screens = screens_of(session.output());
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_EQ(screens[3], test::kReadingFolders);
  EXPECT_EQ(screens[5].find("MAIN MENU") != std::string::npos, true);
  EXPECT_EQ(screens[6], screens[4]);  // straight to the menu
  EXPECT_EQ(session.state.aircraft.aircraft_names[0], " ");
}

TEST_F(AircraftScanTest, TheScanOfANewRunSeesFoldersFilledMeanwhile) {
  visit("");
  fill_slot(3, {"MYPLANE.AIR"});
  EXPECT_EQ(screens_of(visit(""))[4], test::aircraft_menu({}, {{3, "MYPLANE.AIR"}}));
}

// Takes slot folder plane_05 away right after the listing named it.
class FolderGoneAfterListing : public FaultyFs {
 public:
  FolderGoneAfterListing(RawFs& inner, fs::path folder)
      : FaultyFs(inner), folder_(std::move(folder)) {}
  bool rename(const std::string& from, const std::string& to) override {
    bool done = FaultyFs::rename(from, to);
    if (host_base_name(to) == "DIRLIST.LST") fs::remove_all(folder_);
    return done;
  }

 private:
  fs::path folder_;
};

// A listed folder that cannot be entered stays blank, and the scan says
// nothing about it: it only reads.
TEST_F(AircraftScanTest, AListedFolderThatCannotBeEnteredStaysBlankSilently) {
  fill_slot(5, {"GONE.AIR"});
  fill_slot(6, {"SIX.AIR"});
  // What a scan searching home by mistake would find.
  test::write_file(home() / "STRAY.AIR", "x");
  HostFs host;
  FolderGoneAfterListing vanishing(host, slot_folder(5));
  std::string printed;
  std::array<std::string, 81> names = scan(&vanishing, &printed);
  EXPECT_EQ(names[5], " ");
  EXPECT_EQ(names[6], "SIX.AIR");
  for (const std::string& name : names) EXPECT_NE(name, "STRAY.AIR");
  EXPECT_EQ(printed, "\f" + test::kReadingFolders);
}

}  // namespace
}  // namespace tarnwick
