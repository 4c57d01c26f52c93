// Installing and removing aircraft through the program's entry point: the
// files copied and deleted, the "removed " lines, the marks, texture-name
// conflicts, and what a full disk, a crash or a folder that cannot be
// entered leave behind.
#include <gtest/gtest.h>

#include <cerrno>

#include "aircraft/aircraft_install.h"
#include "aircraft/aircraft_removal.h"
#include "aircraft_test_support.h"
#include "platform/host_path.h"
#include "platform/messages.h"
#include "shell/addon_kinds.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::aircraft_content;
using test::expected_aircraft_dat;
using test::read_file;
using test::screens_of;
using Names = std::vector<std::string>;

// The interpreter's count of files copied by one copy line.
std::string copied(int files) {
  char count[16];
  std::snprintf(count, sizeof count, "%9d", files);
  return count + std::string(" file(s) copied\n");
}

// What installing a slot shows on its screen: the removal of a conflicting
// slot first, if any, then the copies of the aircraft and texture files and
// of the new "aircraft.dat" ("if exist" prints nothing for no match).
std::string install_screen(int aircraft, int textures, const std::string& removal = "") {
  return removal + (aircraft > 0 ? copied(aircraft) : "") +
         (textures > 0 ? copied(textures) : "") + copied(1);
}

class AircraftInstallTest : public test::AircraftRootTest {
 protected:
  // The screen between the menu and its redraw, after answering `answers`.
  std::string screen_after(const std::string& answers, RawFs* raw = nullptr) {
    std::vector<std::string> screens = screens_of(visit(answers, raw));
    return screens.size() > 5 ? screens[5] : "";
  }
  // Puts the files of slot `slot` where installing it would, as if it were.
  void copy_in(int slot) {
    for (const std::string& name : test::names_in(slot_folder(slot))) {
      bool aircraft = name.ends_with(".AIR");
      // Removed first: MinGW's copy_file does not overwrite.
      fs::path target = (aircraft ? pilots() : texture()) / name;
      fs::remove(target);
      fs::copy_file(slot_folder(slot) / name, target);
    }
  }
  // A session at home, for calling the operations directly.
  struct AtHome : test::Session {
    explicit AtHome(const fs::path& root, RawFs* raw = nullptr) : Session(root, "", raw) {
      EXPECT_TRUE(dos.change_dir("newfiles\\spdata"));
    }
  };
};

TEST_F(AircraftInstallTest, InstallingAndRemovingASlotLeavesEverythingAsItWas) {
  fill_slot(4, {"MYPLANE.AIR", "MYPLANE.0AF", "MYPLANE.1AF"});
  const std::string dat_before = read_file(aircraft_dat());
  const auto simulator_before = simulator_files();
  const Names slot_before = test::tree_of(slot_folder(4));

  EXPECT_EQ(screen_after("4"), install_screen(1, 2));
  EXPECT_EQ(read_file(pilots() / "MYPLANE.AIR"), aircraft_content(4, "MYPLANE.AIR"));
  EXPECT_EQ(read_file(texture() / "MYPLANE.0AF"), aircraft_content(4, "MYPLANE.0AF"));
  EXPECT_EQ(read_file(texture() / "MYPLANE.1AF"), aircraft_content(4, "MYPLANE.1AF"));
  EXPECT_EQ(read_file(aircraft_dat()), expected_aircraft_dat({{4, 'X'}}));

  EXPECT_EQ(screen_after("4"),
            "removed MYPLANE.AIR\nremoved MYPLANE.0AF\nremoved MYPLANE.1AF\n" + copied(1));
  EXPECT_EQ(read_file(aircraft_dat()), dat_before);
  EXPECT_EQ(simulator_files(), simulator_before);
  EXPECT_EQ(test::tree_of(slot_folder(4)), slot_before);
}

// Everything the slot brought goes, the second aircraft file too.
TEST_F(AircraftInstallTest, BothAircraftFilesOfASlotAreRemoved) {
  fill_slot(6, {"TWINB.AIR", "TWINA.AIR"});
  EXPECT_EQ(screen_after("6"), install_screen(2, 0));
  EXPECT_TRUE(fs::exists(pilots() / "TWINA.AIR"));
  EXPECT_TRUE(fs::exists(pilots() / "TWINB.AIR"));
  EXPECT_EQ(screen_after("6"), "removed TWINA.AIR\nremoved TWINB.AIR\n" + copied(1));
  EXPECT_EQ(test::names_in(pilots()), Names{});
  EXPECT_EQ(marks()[6], '-');
}

TEST_F(AircraftInstallTest, EveryTextureOfTheSlotIsRemovedHoweverMany) {
  Names files = {"MANY.AIR"};
  for (int n = 1; n <= 25; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "T%02d.%daf", n, n % 3);
    files.push_back(name);
  }
  fill_slot(8, files);
  const auto simulator_before = simulator_files();
  EXPECT_EQ(screen_after("8"), install_screen(1, 25));
  std::string removal = screen_after("8");
  size_t lines = 0;
  for (size_t at = 0; (at = removal.find("removed ", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 26u);
  EXPECT_EQ(simulator_files(), simulator_before);
}

TEST_F(AircraftInstallTest, TheSampleAircraftGoInAndOutAsANewUserWouldTryThem) {
  fixture::add_sample_aircraft(root());
  const std::string dat_before = read_file(aircraft_dat());
  const auto simulator_before = simulator_files();
  // Slots 1 and 2, then 3, which shares HOPPER.0AF with 1; then all out.
  visit("1 2");
  EXPECT_EQ(marks().substr(1, 3), "XX-");
  std::vector<std::string> screens = screens_of(visit("3 2 3"));
  EXPECT_EQ(screens[5].rfind("removed HOPPER.AIR\nremoved HOPPER.0AF\nremoved HOPPER.1AF\n", 0),
            0u);
  const std::map<int, std::string> names = {
      {1, "HOPPER.AIR"}, {2, "SKYVAN.AIR"}, {3, "HOPRED.AIR"}, {4, "TWINA.AIR"}};
  EXPECT_EQ(screens[4], test::aircraft_menu({{1, 'X'}, {2, 'X'}}, names));
  EXPECT_EQ(screens[6], test::aircraft_menu({{2, 'X'}, {3, 'X'}}, names));
  EXPECT_EQ(read_file(aircraft_dat()), dat_before);
  EXPECT_EQ(simulator_files(), simulator_before);
}

struct ConflictCase {
  const char* what;
  std::map<int, char> installed;  // before slot 9 is installed
  bool nine_has_0af;
  int removed;  // the slot removed first, 0 for none
  // What its removal says, when it is not all of its files: a file that
  // another installed slot also brought stays for that slot.
  const char* removal = nullptr;
};

TEST_F(AircraftInstallTest, AnInstalledSlotSharingTheNew0afNameIsRemovedFirst) {
  const ConflictCase cases[] = {
      {"slot 3 installed", {{3, 'X'}}, true, 3},
      {"slot 3 not installed", {}, true, 0},
      {"slots 3 and 5 installed: only the lower goes, and 5 keeps its texture",
       {{3, 'X'}, {5, 'X'}}, true, 3, "removed ONE.AIR\nremoved MYPLANE.1AF\n"},
      {"only slot 5 installed", {{5, 'X'}}, true, 5},
      {"no *.0af in slot 9: no search", {{3, 'X'}}, false, 0},
  };
  fill_slot(3, {"ONE.AIR", "MYPLANE.0AF", "MYPLANE.1AF"});
  fill_slot(5, {"FIVE.AIR", "MYPLANE.0AF"});
  fill_slot(7, {"SEVEN.AIR", "SEVEN.0AF"});  // installed, but no conflict
  const std::string removal_of[] = {
      "", "", "",
      "removed ONE.AIR\nremoved MYPLANE.0AF\nremoved MYPLANE.1AF\n" + copied(1),
      "", "removed FIVE.AIR\nremoved MYPLANE.0AF\n" + copied(1)};
  for (const ConflictCase& c : cases) {
    // The slots are put in by hand, as an earlier release would have left
    // them; the start carries them over into a new ledger.
    fs::remove_all(home() / "ORIGINAL");
    fs::remove_all(slot_folder(9));
    fill_slot(9, {"NINE.AIR", c.nine_has_0af ? "MYPLANE.0AF" : "MYPLANE.1AF"});
    std::map<int, char> marks = c.installed;
    marks[7] = 'X';
    for (const auto& [slot, mark] : marks) copy_in(slot);
    test::write_file(aircraft_dat(), expected_aircraft_dat(marks));

    std::string removal = c.removal ? c.removal + copied(1) : removal_of[c.removed];
    EXPECT_EQ(screen_after("9"), install_screen(1, 1, removal)) << c.what;
    if (c.removed != 0) marks.erase(c.removed);
    marks[9] = 'X';
    EXPECT_EQ(read_file(aircraft_dat()), expected_aircraft_dat(marks)) << c.what;
    std::string texture_name = c.nine_has_0af ? "MYPLANE.0AF" : "MYPLANE.1AF";
    EXPECT_EQ(read_file(texture() / texture_name), aircraft_content(9, texture_name)) << c.what;
    for (const std::string& name : test::names_in(pilots())) fs::remove(pilots() / name);
  }
}

// Fills the disk the moment the program begins a file in home after the
// scan's listing: the new copy of "aircraft.dat".
// A disk that is full from the operation's commit on.
class DiskFullOnceCommitted : public FaultyFs {
 public:
  using FaultyFs::FaultyFs;
  bool rename(const std::string& from, const std::string& to) override {
    bool renamed = FaultyFs::rename(from, to);
    if (host_base_name(to) == "JOURNAL.TXT") fail_writes_from(1);
    return renamed;
  }
};

// The marks and the ledger are written over their own bytes, with room
// kept for them before the commit: a disk that is full from the commit on
// does not stop them.
TEST_F(AircraftInstallTest, ADiskFullOnceCommittedStillRecordsTheMarks) {
  fill_slot(4, {"MYPLANE.AIR", "MYPLANE.0AF"});
  visit("4");
  visit("4");  // in and out again: the store and its ledger stand
  HostFs host;
  DiskFullOnceCommitted full(host);
  std::string screen = screen_after("4", &full);
  EXPECT_EQ(screen.find("was not"), std::string::npos) << screen;
  EXPECT_TRUE(fs::exists(pilots() / "MYPLANE.AIR"));
  EXPECT_EQ(read_file(aircraft_dat()), expected_aircraft_dat({{4, 'X'}}));
}

// Installing slot 9 over slot 3, which shares its texture, writes both
// marks at once: no crash leaves slot 3 removed and slot 9 not installed.
TEST_F(AircraftInstallTest, ACrashAtAnyChangeLeavesAircraftDatBeforeOrAfter) {
  fill_slot(3, {"ONE.AIR", "MYPLANE.0AF"});
  fill_slot(9, {"NINE.AIR", "MYPLANE.0AF"});
  const std::string before = expected_aircraft_dat({{3, 'X'}});
  const std::string after = expected_aircraft_dat({{9, 'X'}});
  HostFs host;
  FaultyFs crashing(host);
  test::at_every_fault_point(crashing, test::Fault::kCrash, [&](int64_t) {
    // Each round starts from a settled tree: not from the journal of the
    // round before, which the next operation would finish first.
    fs::remove(home() / "ORIGINAL" / "JOURNAL.TXT");
    test::write_file(aircraft_dat(), before);
    copy_in(3);
    visit("9", &crashing);
    std::string left = read_file(aircraft_dat());
    EXPECT_TRUE(left == before || left == after) << left;
    if (!crashing.crashed()) {
      EXPECT_EQ(left, after);
    }
  });
}

// A slot folder that can be entered but not listed holds no empty slot:
// nothing is installed or marked, and the line says why.
TEST_F(AircraftInstallTest, ASlotFolderThatCannotBeListedInstallsNothingAndSaysWhy) {
  fill_slot(4, {"MYPLANE.AIR", "MYPLANE.0AF"});
  const std::string dat_before = read_file(aircraft_dat());
  const auto simulator_before = simulator_files();
  for (const auto& [error, cause] :
       {std::pair{EACCES, Cause::kAccessDenied}, std::pair{EIO, Cause::kReadError}}) {
    SCOPED_TRACE(cause_text(cause));
    HostFs host;
    FaultyFs faulty(host);
    faulty.fail_calls(FaultyFs::Call::kList, "PLANE_04", error);
    AtHome session(root(), &faulty);
    install_aircraft(session.dos, 4, addon_kinds());
    EXPECT_EQ(session.output(), "The aircraft was not installed: PLANE_04: " +
                                    std::string(cause_text(cause)) + ".\n");
    EXPECT_EQ(fs::path(session.dos.current_dir()), home());
    EXPECT_EQ(read_file(aircraft_dat()), dat_before);
    EXPECT_EQ(simulator_files(), simulator_before);
  }
}

// A removal refused before its commit (its ledger unreadable, its journal
// not written) changes nothing and leaves nothing of its own behind.
TEST_F(AircraftInstallTest, ARemovalRefusedBeforeItsCommitLeavesNothingBehind) {
  fill_slot(4, {"MYPLANE.AIR", "MYPLANE.0AF"});
  visit("4");
  const std::string dat_before = read_file(aircraft_dat());
  const auto simulator_before = simulator_files();
  const Names home_before = test::names_in(home());
  const Names store_before = test::names_in(home() / "ORIGINAL");
  struct Case {
    const char* name;
    FaultyFs::Call call;
    int error;
    const char* said;
  };
  const Case cases[] = {
      {"LEDGER.TXT", FaultyFs::Call::kOpenRead, EACCES, "LEDGER.TXT"},
      {"ORIGINAL", FaultyFs::Call::kWrite, EIO, "JOURNAL.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostFs host;
    FaultyFs refusing(host);
    refusing.fail_calls(c.call, c.name, c.error);
    EXPECT_EQ(screen_after("4", &refusing)
                  .rfind("The aircraft was not removed: " + std::string(c.said) + ": ", 0),
              0u);
    EXPECT_EQ(read_file(aircraft_dat()), dat_before);
    EXPECT_EQ(simulator_files(), simulator_before);
    EXPECT_EQ(test::names_in(home()), home_before);
    EXPECT_EQ(test::names_in(home() / "ORIGINAL"), store_before);
  }
}

TEST_F(AircraftInstallTest, AFolderThatCannotBeEnteredStopsBeforeAnythingIsChanged) {
  fill_slot(4, {"MYPLANE.AIR", "MYPLANE.0AF"});
  visit("4");
  const std::string dat_before = read_file(aircraft_dat());
  const auto simulator_before = simulator_files();
  const std::string not_entered = std::string(messages::kFolderNotEntered) + "\n";

  {  // installing a slot whose folder is not there
    AtHome session(root());
    install_aircraft(session.dos, 50, addon_kinds());
    EXPECT_EQ(session.output(), "Invalid directory\n" + not_entered);
    EXPECT_EQ(fs::path(session.dos.current_dir()), home());
  }
  {  // removing with the pilots folder gone: nothing is deleted elsewhere
    fs::rename(pilots(), root() / "pilots.away");
    AtHome session(root());
    remove_aircraft(session.dos, 4, addon_kinds());
    EXPECT_EQ(session.output(), "The aircraft was not removed: PILOTS: " +
                                    std::string(cause_text(Cause::kNotFound)) + ".\n");
    EXPECT_EQ(fs::path(session.dos.current_dir()), home());
    EXPECT_EQ(read_file(slot_folder(4) / "MYPLANE.AIR"), aircraft_content(4, "MYPLANE.AIR"));
    fs::rename(root() / "pilots.away", root() / "pilots");
  }
  EXPECT_EQ(read_file(aircraft_dat()), dat_before);
  EXPECT_EQ(simulator_files(), simulator_before);
  {  // a slot whose folder has gone still takes out what it brought
    fs::rename(slot_folder(4), root() / "plane_04.away");
    AtHome session(root());
    remove_aircraft(session.dos, 4, addon_kinds());
    EXPECT_EQ(session.output(), "removed MYPLANE.AIR\nremoved MYPLANE.0AF\n" + copied(1));
    EXPECT_EQ(test::names_in(pilots()), Names{});
  }
}

}  // namespace
}  // namespace tarnwick
