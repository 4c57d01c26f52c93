// A menu that cannot read what it shows says so before it draws: a record
// file that is there but cannot be read (no permission, a failing disk, a
// folder in its place), or a listing that home could not hold (a read-only
// NEWFILES\SPDATA). The menu then draws as it does without the file, and
// says it again on every visit that shows that state.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/aircraft_manager.h"
#include "fs5_root.h"
#include "panels/engine_type_menu.h"
#include "shell/addon_kinds.h"
#include "shell/program_state.h"
#include "sounds/engine_sound_menu.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using Call = FaultyFs::Call;

enum class Manager { kPanels, kSounds, kAircraft };

struct FailingCall {
  Call call;
  const char* name;
  int error;
};

struct Case {
  const char* what;
  Manager manager;
  std::optional<FailingCall> failing;  // on the disk under the program
  const char* folder_in_place;         // in home, instead of that file
  const char* one_visit;               // the keys of one visit
  std::string said;
  std::string shown;  // on the screen that follows the line
};

const std::string kAccessDenied = "access is denied (read-only or no permission).";
const std::string kListingNotMade = "The list was not made: NEWFILES\\SPDATA\\";

// Type A has an add-on panel and slot 1 an aircraft; the menus that could
// not read their records show neither.
const Case kCases[] = {
    {"plane.dat without permission", Manager::kPanels,
     FailingCall{Call::kOpenRead, "PLANE.DAT", EACCES}, nullptr, "X",
     "The panel record was not read: PLANE.DAT: " + kAccessDenied,
     "A.  FS5 Cessna 182 RG                   Default\n"},
    {"plane.dat on a failing disk", Manager::kPanels, FailingCall{Call::kRead, "PLANE.DAT", EIO},
     nullptr, "X", "The panel record was not read: PLANE.DAT: it could not be read.",
     "A.  FS5 Cessna 182 RG                   Default\n"},
    {"a folder named plane.dat", Manager::kPanels, std::nullopt, "PLANE.DAT", "X",
     "The panel record was not read: PLANE.DAT: it is not a file.",
     "A.  FS5 Cessna 182 RG                   Default\n"},
    {"aircraft.dat without permission", Manager::kAircraft,
     FailingCall{Call::kOpenRead, "AIRCRAFT.DAT", EACCES}, nullptr, "X\n",
     "The aircraft record was not read: AIRCRAFT.DAT: " + kAccessDenied, " 1. - HOPPER.AIR    21."},
    {"aircraft.dat on a failing disk", Manager::kAircraft,
     FailingCall{Call::kRead, "AIRCRAFT.DAT", EIO}, nullptr, "X\n",
     "The aircraft record was not read: AIRCRAFT.DAT: it could not be read.",
     " 1. - HOPPER.AIR    21."},
    {"a folder named aircraft.dat", Manager::kAircraft, std::nullopt, "AIRCRAFT.DAT", "X\n",
     "The aircraft record was not read: AIRCRAFT.DAT: it is not a file.",
     " 1. - HOPPER.AIR    21."},
    // Every list empty, as the listing left it; the next visit lists again.
    {"a read-only home: the panel folders", Manager::kPanels,
     FailingCall{Call::kCreate, "SPDATA", EACCES}, nullptr, "ACX\nX",
     kListingNotMade + "DIRLIST.LST: " + kAccessDenied,
     " 1.                     16.                     31.                     \n"},
    {"a read-only home: the slot folders", Manager::kAircraft,
     FailingCall{Call::kCreate, "SPDATA", EACCES}, nullptr, "X\n",
     kListingNotMade + "DIRLIST.LST: " + kAccessDenied, " 1. X               21."},
    {"a read-only home: a sound folder, with an older listing there", Manager::kSounds,
     FailingCall{Call::kCreate, "SPDATA", EACCES}, nullptr, "1\nX\n",
     kListingNotMade + "SOUND.LST: " + kAccessDenied,
     "\nX.  Exit to main menu.\n\nEnter your choice, and press Enter?"},
};

class UnreadScreensTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  UnreadScreensTest() {
    fixture::add_sample_panels(root());
    fixture::add_sample_sounds(root());
    fixture::add_sample_aircraft(root());
    test::run_program_in(root(), "1\nAC1\nX\nX\n");
    test::run_program_in(root(), "3\n1\nx\nX\n");
  }

  // Two visits to the manager, in one run: what they printed.
  std::string visit_twice(const Case& c, RawFs& disk) {
    std::string keys = std::string(c.one_visit) + c.one_visit;
    test::Session session(root(), keys, &disk);
    for (int visit = 0; visit < 2; ++visit) {
      switch (c.manager) {
        case Manager::kPanels:
          engine_type_menu(session.dos, session.state.panels, addon_kinds());
          break;
        case Manager::kSounds:
          engine_sound_menu(session.dos, addon_kinds());
          break;
        case Manager::kAircraft:
          run_aircraft_manager(session.dos, session.state.aircraft, addon_kinds());
          break;
      }
    }
    return session.output();
  }
};

TEST_F(UnreadScreensTest, AMenuSaysWhatItCouldNotReadBeforeItDrawsWithoutIt) {
  ASSERT_NE(test::read_file(home() / "PLANE.DAT").find("A 1 "), std::string::npos);
  ASSERT_NE(test::read_file(home() / "AIRCRAFT.DAT").find("&\r\nX\r\n"), std::string::npos);
  // An older listing that a failed one must not be taken for.
  test::write_file(home() / "SOUND.LST", "STALE.WAV\r\n");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HostFs host;
    FaultyFs disk(host);
    if (c.failing) disk.fail_calls(c.failing->call, c.failing->name, c.failing->error);
    std::string kept;
    if (c.folder_in_place != nullptr) {
      kept = test::read_file(home() / c.folder_in_place);
      fs::remove(home() / c.folder_in_place);
      fs::create_directory(home() / c.folder_in_place);
    }
    std::string output = visit_twice(c, disk);
    if (c.folder_in_place != nullptr) {
      fs::remove(home() / c.folder_in_place);
      test::write_file(home() / c.folder_in_place, kept);
    }
    // On a line of its own, then the menu's screen, on each visit.
    const std::string line = c.said + "\n\f";
    std::vector<size_t> found;
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1)) {
      EXPECT_TRUE(at == 0 || output[at - 1] == '\n') << "not on a line of its own: " << output;
      found.push_back(at);
    }
    ASSERT_EQ(found.size(), 2u) << output;
    size_t first = found.front();
    std::string next_screen = output.substr(first + line.size());
    next_screen = next_screen.substr(0, next_screen.find('\f'));
    EXPECT_NE(next_screen.find(c.shown), std::string::npos) << next_screen;
    EXPECT_EQ(output.find("STALE.WAV"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace tarnwick
