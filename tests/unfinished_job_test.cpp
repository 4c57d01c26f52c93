// A setup, an upgrade or a data-file repair that cannot finish: its marker
// stays, it says where and why it stopped, the program ends without a main
// menu, and the next start (with the fault gone) finishes the job.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "fs5_root.h"
#include "platform/messages.h"
#include "shell/main_loop.h"
#include "shell/shell_messages.h"
#include "test_support.h"
#include "testing/faulty_fs.h"
#include "tree_expectations.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using Call = FaultyFs::Call;
using Names = std::vector<std::string>;
using test::read_file;
using test::run_program_in;
using test::tree_of;
using test::write_file;

std::string text(std::string_view part) { return std::string(part); }

// "<job> stopped at <step>: <cause>.\n<next>"
std::string stopped(std::string_view job, const std::string& step,
                    std::string_view cause, std::string_view next) {
  return text(job) + step + ": " + text(cause) + ".\n" + text(next);
}

struct SetupFault {
  const char* label;
  std::function<void(FaultyFs&)> inject;
  std::string said;  // what the stopped setup says
};

// A setup that fails half-way keeps its marker and shows no main menu; the
// next start, with the fault gone, makes the whole tree, every backup
// included, and removes the marker.
TEST(UnfinishedSetup, KeepsItsMarkerAndTheNextStartMakesEverything) {
  const std::string next = text(shell_messages::kSetupNext);
  const SetupFault faults[] = {
      {"a full disk before NEWFILES is made",
       [](FaultyFs& fs) { fs.fail_writes_from(1); },
       stopped(shell_messages::kSetupStopped, "making folder NEWFILES",
               messages::kCauseDiskFull, next)},
      // Marker, plane.dat and aircraft.dat take a write each, then one a
      // backup: the disk fills up after the eighth backup.
      {"a disk that fills up after eight backups",
       [](FaultyFs& fs) { fs.fail_writes_from(3 + 8 + 1); },
       stopped(shell_messages::kSetupStopped, "\"copy ..\\..\\panels\\jet1_s.pnl jet1_s.org\"",
               messages::kCauseDiskFull, next)},
      // 2 for NEWFILES and its marker, 1 for spdata, 2 data files, 23
      // backups, newpanel and its 10 folders, aircraft: then 4 of 10.
      {"few free inodes",
       [](FaultyFs& fs) { fs.set_entries_left(2 + 1 + 2 + 23 + 11 + 1 + 4); },
       stopped(shell_messages::kSetupStopped, "making folder PLANE_05",
               messages::kCauseDiskFull, next)},
      {"an unreadable simulator file",
       [](FaultyFs& fs) { fs.fail_calls(Call::kOpenRead, "lear_s.pnl", EACCES); },
       stopped(shell_messages::kSetupStopped, "\"copy ..\\..\\panels\\lear_s.pnl lear_s.org\"",
               messages::kCauseAccessDenied, next)},
      {"a simulator file that fails while it is read",
       [](FaultyFs& fs) { fs.fail_calls(Call::kRead, "camel.pan", EIO); },
       stopped(shell_messages::kSetupStopped, "\"copy ..\\..\\texture\\camel.pan camel.p_n\"",
               messages::kCauseReadError, next)},
      // On an upper-case root the backups are found through the folder's
      // listing; one that cannot be read is no missing file.
      {"a simulator folder that cannot be listed",
       [](FaultyFs& fs) { fs.fail_calls(Call::kList, "PANELS", EIO); },
       stopped(shell_messages::kSetupStopped, "\"copy ..\\..\\panels\\cesn_s.pnl cesn_s.org\"",
               messages::kCauseReadError, next)},
  };
  for (const SetupFault& fault : faults) {
    SCOPED_TRACE(fault.label);
    test::TempDir dir;
    fixture::make_fs5_root(dir.path(), {fixture::Layout::kFresh, /*upper_case_names=*/true});
    HostFs host;
    FaultyFs faulty(host);
    fault.inject(faulty);
    std::string output = run_program_in(dir.path(), "X\n", &faulty);
    EXPECT_NE(output.find(fault.said), std::string::npos) << output;
    EXPECT_EQ(output.find("MAIN MENU"), std::string::npos) << output;
    EXPECT_EQ(output.find("could not be entered"), std::string::npos) << output;
    fs::path new_files = dir.path() / "NEWFILES";
    if (fs::exists(new_files)) {
      EXPECT_TRUE(fs::exists(new_files / "SETUP.TWK"));
    }
    // No hidden temporary is left behind in the root either.
    for (const std::string& name : test::names_in(dir.path())) {
      EXPECT_EQ(name.find(".tarnwick-"), std::string::npos) << name;
    }

    output = run_program_in(dir.path(), "X\n");
    EXPECT_NE(output.find("MAIN MENU"), std::string::npos) << output;
    EXPECT_EQ(tree_of(new_files), test::set_up_tree());
    for (const auto& file : fixture::simulator_files()) {
      EXPECT_EQ(read_file(new_files / "SPDATA" / test::upper(file.backup)),
                fixture::simulator_content(file.name))
          << file.backup;
    }
  }
}

// The upgrade stopped by a fault names its real cause, keeps the old tree
// and its marker, and shows no main menu; the next start finishes it.
TEST(UnfinishedUpgrade, NamesTheCauseKeepsTheOldTreeAndIsFinishedNextTime) {
  const std::string next = text(shell_messages::kUpgradeNext);
  const SetupFault faults[] = {
      {"a sound that cannot be read",
       [](FaultyFs& fs) { fs.fail_calls(Call::kRead, "jetloud.wav", EIO); },
       stopped(shell_messages::kUpgradeStopped, "\"xcopy ..\\..\\newpanel /s /e\"",
               messages::kCauseReadError, next)},
      {"a new folder that cannot be made",
       [](FaultyFs& fs) { fs.fail_calls(Call::kMakeDir, "SOUND_P", EACCES); },
       stopped(shell_messages::kUpgradeStopped, "making folder SOUND_P",
               messages::kCauseAccessDenied, next)},
      // The copy lists panel_01 first; the check lists it again.
      {"an old folder that cannot be read for the check",
       [](FaultyFs& fs) { fs.fail_calls(Call::kList, "panel_01", EIO, 2); },
       stopped(shell_messages::kUpgradeStopped, "checking NEWPANEL",
               messages::kCauseReadError, next)},
      {"an old file that cannot be removed",
       [](FaultyFs& fs) { fs.fail_calls(Call::kRemove, "demo1.gau", EIO); },
       stopped(shell_messages::kUpgradeStopped, "\"deltree /Y newpanel\"",
               messages::kCauseWriteError, next)},
  };
  for (const SetupFault& fault : faults) {
    SCOPED_TRACE(fault.label);
    test::TempDir dir;
    fixture::make_fs5_root(dir.path(), {fixture::Layout::kOld});
    auto expected = test::expected_after_upgrade(dir.path() / "newpanel");
    HostFs host;
    FaultyFs faulty(host);
    fault.inject(faulty);
    std::string output = run_program_in(dir.path(), "X\n", &faulty);
    EXPECT_NE(output.find(fault.said), std::string::npos) << output;
    EXPECT_EQ(output.find("MAIN MENU"), std::string::npos) << output;
    EXPECT_EQ(output.find("Make room"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(dir.path() / "NEWFILES" / "UPGRADE.TWK"));
    EXPECT_TRUE(fs::exists(dir.path() / "newpanel"));

    output = run_program_in(dir.path(), "X\n");
    EXPECT_NE(output.find("MAIN MENU"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir.path() / "newpanel"));
    EXPECT_FALSE(fs::exists(dir.path() / "NEWFILES" / "UPGRADE.TWK"));
    EXPECT_EQ(test::found_in_newfiles(dir.path(), expected), expected);
  }
}

// A missing data file that cannot be made, or an aircraft.dat that cannot
// be read or converted, is named with its cause; the program then ends
// rather than open managers that need it.
TEST(FailedRepair, SaysWhichFileAndWhyAndEnds) {
  struct Case {
    const char* label;
    std::function<void(const fs::path& home)> prepare;
    std::function<void(FaultyFs&)> inject;
    std::string said;
  };
  const std::string ends = text(shell_messages::kCannotGoOn);
  const Case cases[] = {
      {"plane.dat on a full disk", [](const fs::path& home) { fs::remove(home / "PLANE.DAT"); },
       [](FaultyFs& fs) { fs.fail_writes_from(1); },
       "PLANE.DAT" + text(shell_messages::kCouldNotMake) + text(messages::kCauseDiskFull) +
           ".\n" + ends},
      {"aircraft.dat in a read-only spdata",
       [](const fs::path& home) { fs::remove(home / "AIRCRAFT.DAT"); },
       [](FaultyFs& fs) { fs.fail_calls(Call::kCreate, "SPDATA", EROFS); },
       "AIRCRAFT.DAT" + text(shell_messages::kCouldNotMake) +
           text(messages::kCauseAccessDenied) + ".\n" + ends},
      {"a 40-slot aircraft.dat that fails half-way through its reading",
       [](const fs::path& home) {
         write_file(home / "AIRCRAFT.DAT", fixture::old_aircraft_dat({3}));
       },
       // The conversion works from what the form check read, in one pass.
       [](FaultyFs& fs) { fs.fail_calls(Call::kRead, "AIRCRAFT.DAT", EIO, 2); },
       "AIRCRAFT.DAT" + text(shell_messages::kCouldNotRead) + text(messages::kCauseReadError) +
           ".\n" + ends},
      {"a 40-slot aircraft.dat on a full disk",
       [](const fs::path& home) {
         write_file(home / "AIRCRAFT.DAT", fixture::old_aircraft_dat({3}));
       },
       [](FaultyFs& fs) { fs.fail_writes_from(1); },
       text(shell_messages::kNotUpdated) + text(messages::kCauseDiskFull) + ".\n" + ends},
      // Nobody can tell whether a marker stands there.
      {"a NEWFILES that cannot be read",
       [](const fs::path&) {},
       [](FaultyFs& fs) { fs.fail_calls(Call::kList, "NEWFILES", EIO); },
       "NEWFILES" + text(shell_messages::kCouldNotRead) + text(messages::kCauseReadError) +
           ".\n" + ends},
      {"an aircraft.dat that cannot be read",
       [](const fs::path&) {},
       [](FaultyFs& fs) { fs.fail_calls(Call::kRead, "AIRCRAFT.DAT", EIO); },
       "AIRCRAFT.DAT" + text(shell_messages::kCouldNotRead) + text(messages::kCauseReadError) +
           ".\n" + ends},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    fixture::make_fs5_root(dir.path());
    run_program_in(dir.path(), "X\n");
    fs::path home = dir.path() / "NEWFILES" / "SPDATA";
    c.prepare(home);
    const Names before = tree_of(home);
    const std::string aircraft_before = read_file(home / "AIRCRAFT.DAT");
    HostFs host;
    FaultyFs faulty(host);
    c.inject(faulty);
    test::Session session(dir.path(), "X\n", &faulty);
    run_program(session.dos, session.state);
    std::string output = session.output();
    EXPECT_NE(output.find(c.said), std::string::npos) << output;
    EXPECT_EQ(output.find("MAIN MENU"), std::string::npos) << output;
    EXPECT_EQ(session.dos.current_dir(), dir.str());
    EXPECT_EQ(tree_of(home), before);  // nothing half-made, nothing lost
    EXPECT_EQ(read_file(home / "AIRCRAFT.DAT"), aircraft_before);
  }
}

// A killed run leaves its hidden temporaries; the next start removes them
// from every folder the program writes into (home and the store of kept
// originals below it, the simulator's folders, the folders of newfiles),
// and nothing else.
TEST(Leftovers, TheProgramsOwnTemporariesAreSweptAtStartUp) {
  test::TempDir dir;
  const fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root);
  run_program_in(root, "X\n");
  const fs::path home = root / "NEWFILES" / "SPDATA";
  const fs::path swept[] = {
      home / ".tarnwick-7.tmp",
      root / "panels" / ".tarnwick-12.tmp",
      root / ".tarnwick-3.tmp" / "SETUP.TWK",  // a folder being made
      root / "NEWFILES" / "SOUND_P" / ".tarnwick-4.tmp",
      home / "ORIGINAL" / ".tarnwick-8.tmp",
      home / "ORIGINAL" / "PILOTS" / ".tarnwick-2.tmp",
      home / "ORIGINAL" / "PANELS" / "DEEPER" / ".tarnwick-6.tmp",
      root / "NEWFILES" / "NEWPANEL" / ".tarnwick-9.tmp",
      root / "NEWFILES" / "AIRCRAFT" / ".tarnwick-11.tmp",
  };
  for (const fs::path& leftover : swept) write_file(leftover, "half a file");
  // Not the program's own: other hidden names stay.
  write_file(home / ".tarnwick-x.tmp", "someone else's");
  write_file(root / ".tarnwick-5.tmpx", "someone else's");
  write_file(home / ".keep", "someone else's");
  write_file(home / "ORIGINAL" / "PILOTS" / ".keep", "someone else's");
  // Nor anything a link leads to.
  const fs::path outside = dir.path() / "outside";
  write_file(outside / ".tarnwick-1.tmp", "outside the root");
  if (test::host_makes_links()) fs::create_directory_symlink(outside, home / "ORIGINAL" / "LINKED");
  run_program_in(root, "X\n");
  EXPECT_EQ(test::names_in(root),
            (Names{".tarnwick-5.tmpx", "NEWFILES", "fs5.com", "panels", "pilots", "sound",
                   "texture"}));
  for (const fs::path& leftover : swept) EXPECT_FALSE(fs::exists(leftover)) << leftover;
  EXPECT_TRUE(fs::exists(home / ".tarnwick-x.tmp"));
  EXPECT_TRUE(fs::exists(home / ".keep"));
  EXPECT_TRUE(fs::exists(home / "ORIGINAL" / "PILOTS" / ".keep"));
  EXPECT_TRUE(fs::exists(outside / ".tarnwick-1.tmp"));
}

// Only an upgrade writes below the panel folders (it copies the old tree
// there, at every depth): a start that finds it unfinished removes what a
// killed one left there before it finishes the job, links not followed.
TEST(Leftovers, AnUnfinishedUpgradeLeavesNoneBelowThePanelFolders) {
  test::TempDir dir;
  const fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root, {fixture::Layout::kOld});
  HostFs host;
  FaultyFs faulty(host);
  faulty.fail_calls(Call::kRead, "jetloud.wav", EIO);  // stops the copy of the old tree
  run_program_in(root, "X\n", &faulty);
  const fs::path panels = root / "NEWFILES" / "NEWPANEL";
  ASSERT_TRUE(fs::exists(root / "NEWFILES" / "UPGRADE.TWK"));
  // The copy stopped in sound_j, after the panel folders (on-disk names).
  const fs::path swept[] = {
      panels / "panel_01" / ".tarnwick-9.tmp",
      panels / "panel_01" / "DEEPER" / ".tarnwick-12.tmp",
      panels / "panel_11" / ".tarnwick-10.tmp",
      panels / "sound_j" / ".tarnwick-13.tmp",
  };
  for (const fs::path& leftover : swept) write_file(leftover, "half a file");
  write_file(panels / "panel_01" / ".keep", "someone else's");
  const fs::path outside = dir.path() / "outside";
  write_file(outside / ".tarnwick-1.tmp", "outside the root");
  if (test::host_makes_links()) fs::create_directory_symlink(outside, panels / "panel_02" / "LINK");

  std::string output = run_program_in(root, "X\n");
  EXPECT_NE(output.find("MAIN MENU"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(root / "NEWFILES" / "UPGRADE.TWK"));
  for (const fs::path& leftover : swept) EXPECT_FALSE(fs::exists(leftover)) << leftover;
  EXPECT_TRUE(fs::exists(panels / "panel_01" / ".keep"));
  EXPECT_TRUE(fs::exists(outside / ".tarnwick-1.tmp"));
}

}  // namespace
}  // namespace tarnwick
