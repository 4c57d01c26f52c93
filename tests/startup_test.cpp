// Start-up on each kind of FS5 root: not a root, fresh, installed, the old
// 2.1 layout; the repair of the data files; a full disk in the middle of
// setting up or upgrading. A crash at any change of either is a row of the
// writing paths (writing_paths.cpp).
#include <gtest/gtest.h>

#include "fs5_root.h"
#include "platform/host_path.h"
#include "platform/messages.h"
#include "record_files.h"
#include "shell/shell_messages.h"
#include "shell/startup_check.h"
#include "test_support.h"
#include "testing/faulty_fs.h"
#include "tree_expectations.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::names_in;
using test::read_file;
using test::run_program_in;
using test::tree_of;
using test::write_file;
using Names = std::vector<std::string>;
using test::expected_after_upgrade;
using test::found_in_newfiles;
using test::expected_aircraft_dat;
using test::expected_plane_dat;
using test::numbered;
using test::set_up_tree;
using test::upper;

class StartupTest : public ::testing::Test {
 protected:
  // The tests write the simulator's files and leftovers straight into this temporary folder with
  // host calls, before or between runs of the program. The program's own work goes through the
  // folder again at the next run.
  fs::path root() const { return dir_.path(); }
  // Spelled in the upper case that a first setup makes. A test whose root already holds a
  // lower-case newfiles has to spell out its own path, because on a host that tells case apart
  // this one would not lead there.
  fs::path home() const { return dir_.path() / "NEWFILES" / "SPDATA"; }
  test::TempDir dir_;
};

TEST_F(StartupTest, OutsideAnFs5RootNothingIsCreated) {
  write_file(root() / "fs5.exe", "not it");
  fs::create_directory(root() / "fs5.com");  // a folder is not the program
  // The whole output is compared, not a part of it, so a menu or a setup notice printed after the
  // refusal would fail here too.
  EXPECT_EQ(run_program_in(root(), "X\n"),
            "\f\nStand By.  Working....\nThis is not your Flight Sim 5 directory.");
  EXPECT_EQ(names_in(root()), (Names{"fs5.com", "fs5.exe"}));
}

TEST_F(StartupTest, AFreshRootIsSetUpWithDefaultsAndBackups) {
  fixture::make_fs5_root(root());
  std::string output = run_program_in(root(), "X\n");
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
  // "begins with". What follows the notice, the menu among it, is left open.
  EXPECT_EQ(output.rfind("\f\nStand By.  Working....\nSetting up your NEWFILES directory.\n\n", 0),
            0u);
  EXPECT_EQ(tree_of(root() / "NEWFILES"), set_up_tree());
  EXPECT_EQ(read_file(home() / "PLANE.DAT"), expected_plane_dat());
  EXPECT_EQ(read_file(home() / "AIRCRAFT.DAT"), expected_aircraft_dat());
  for (const auto& file : fixture::simulator_files()) {
    EXPECT_EQ(read_file(home() / upper(file.backup)), fixture::simulator_content(file.name))
        << file.backup;
  }
  // The second start must recognise the tree as set up: no notice, and the same names as before. A
  // setup that ran again would show in the first check even if it produced an identical tree.
  EXPECT_EQ(run_program_in(root(), "X\n").find("Setting up"), std::string::npos);
  EXPECT_EQ(tree_of(root() / "NEWFILES"), set_up_tree());
}

TEST_F(StartupTest, SimulatorFilesAreFoundUnderUpperCaseNamesAndMissingOnesSkipped) {
  fixture::make_fs5_root(root(), {fixture::Layout::kFresh, /*upper_case_names=*/true});
  // Both files go before the first start, so their backups have no source. The setup has to pass
  // over them and still make the rest, not stop at the first gap.
  fs::remove(root() / "PANELS" / "JET4_S.PNL");
  fs::remove(root() / "SOUND" / "JET1.WAV");
  run_program_in(root(), "X\n");
  Names expected;
  // The expectation is the full tree less the two backups, so a further backup missing, or an
  // empty one made for a missing source, would show as a difference.
  for (const std::string& path : set_up_tree()) {
    if (path != "SPDATA/JET4_S.ORG" && path != "SPDATA/JET1.W_V") expected.push_back(path);
  }
  EXPECT_EQ(tree_of(root() / "NEWFILES"), expected);
  // The content is looked up by the fixture's lower-case name although the file on disk is in
  // upper case. Equal bytes show that the backup was taken from the file found under the other
  // spelling.
  EXPECT_EQ(read_file(home() / "CESN_S.ORG"), fixture::simulator_content("cesn_s.pnl"));
}

// Remembers the names that files were put in place under, in order.
class CommitLog : public FaultyFs {
 public:
  using FaultyFs::FaultyFs;
  bool rename(const std::string& from, const std::string& to) override {
    // The name is noted before the call is passed on, so the list holds the attempts in order,
    // whether or not the rename succeeds. The folder part is dropped to let tests compare bare
    // file names.
    committed.emplace_back(host_base_name(to));
    return FaultyFs::rename(from, to);
  }
  Names committed;
};

TEST_F(StartupTest, MissingDataFilesAreWrittenAgainPlaneDatFirst) {
  fixture::make_fs5_root(root());
  run_program_in(root(), "X\n");
  fs::remove(home() / "PLANE.DAT");
  fs::remove(home() / "AIRCRAFT.DAT");
  HostFs host;
  CommitLog log(host);
  run_program_in(root(), "X\n", &log);
  // Comparing the complete list checks two things at once: the order of the two files, and that
  // this start put no other file in place by a rename.
  EXPECT_EQ(log.committed, (Names{"PLANE.DAT", "AIRCRAFT.DAT"}));
  EXPECT_EQ(read_file(home() / "PLANE.DAT"), expected_plane_dat());
  EXPECT_EQ(read_file(home() / "AIRCRAFT.DAT"), expected_aircraft_dat());

  fs::remove(home() / "AIRCRAFT.DAT");
  // Now one record is missing and the other holds a choice that differs from the defaults. The
  // repair must write the missing one and leave this one byte for byte; writing both as a pair
  // would lose the recorded panel of A.
  write_file(home() / "PLANE.DAT", "A 3 MINE.PNL\r\n&");
  run_program_in(root(), "X\n");
  EXPECT_EQ(read_file(home() / "PLANE.DAT"), "A 3 MINE.PNL\r\n&");
  EXPECT_EQ(read_file(home() / "AIRCRAFT.DAT"), expected_aircraft_dat());
}

TEST_F(StartupTest, TheFortySlotAircraftDatIsConvertedToEightySlots) {
  fixture::make_fs5_root(root());
  run_program_in(root(), "X\n");
  // Slot 40 is the last one of the old form, so a conversion that stopped one slot short would
  // lose its mark, while slot 3 stands for the ordinary case.
  write_file(home() / "AIRCRAFT.DAT", fixture::old_aircraft_dat({3, 40}));
  std::string output = run_program_in(root(), "X\n");
  EXPECT_NE(output.find("Stand By.  Working....\nUpdating aircraft.dat.\n"), std::string::npos);
  EXPECT_EQ(read_file(home() / "AIRCRAFT.DAT"), expected_aircraft_dat({{3, 'X'}, {40, 'X'}}));
  EXPECT_FALSE(fs::exists(home() / "TEMP.DAT"));
}

TEST_F(StartupTest, OtherAircraftDatFormsAreLeftAlone) {
  fixture::make_fs5_root(root());
  run_program_in(root(), "X\n");
  const std::string cases[] = {
      expected_aircraft_dat({{41, 'X'}}),  // the 80-slot form, slot 41 marked
      "&\r\n-\r\n&\r\n",     // too short to tell: fewer than 42 marks
      "",                    // empty
  };
  // The cases share one root. Each turn overwrites AIRCRAFT.DAT first, so no case depends on what
  // the one before it left.
  for (const std::string& content : cases) {
    write_file(home() / "AIRCRAFT.DAT", content);
    std::string output = run_program_in(root(), "X\n");
    EXPECT_EQ(output.find("Updating"), std::string::npos);
    // The empty case matters here: a file of no bytes is present, so it must not be filled with
    // defaults the way a deleted one is.
    EXPECT_EQ(read_file(home() / "AIRCRAFT.DAT"), content);
  }
}

TEST_F(StartupTest, AFullDiskLeavesTheFortySlotFileAsItWas) {
  fixture::make_fs5_root(root());
  run_program_in(root(), "X\n");
  const std::string old_form = fixture::old_aircraft_dat({3});
  write_file(home() / "AIRCRAFT.DAT", old_form);
  HostFs host;
  FaultyFs full(host);
  // The old file was written through the host before this, so the fault meets the conversion and
  // not the preparation.
  full.fail_writes_from(1);
  std::string output = run_program_in(root(), "X\n", &full);
  EXPECT_NE(output.find("aircraft.dat was not updated"), std::string::npos);
  EXPECT_EQ(read_file(home() / "AIRCRAFT.DAT"), old_form);
  EXPECT_EQ(names_in(home()).size(), 25u);  // no temp.dat, nothing new
}

TEST_F(StartupTest, ListingFilesGoFromNewfilesButNotFromHome) {
  fixture::make_fs5_root(root());
  run_program_in(root(), "X\n");
  write_file(root() / "NEWFILES" / "old.lst", "x");
  write_file(home() / "DIRLIST.LST", "x");
  // The check is called by itself instead of through a whole run, so its outcome and the folder it
  // leaves the session in can be read directly, with no menu coming after it.
  test::Session session(root());
  EXPECT_EQ(startup_check(session.dos), StartupOutcome::kGoOn);
  EXPECT_EQ(session.dos.current_dir(), root().string());
  EXPECT_FALSE(fs::exists(root() / "NEWFILES" / "old.lst"));
  EXPECT_TRUE(fs::exists(home() / "DIRLIST.LST"));
}

TEST_F(StartupTest, NewfilesWithoutSpdataGetsANewOneAndStaysInTheRoot) {
  fixture::make_fs5_root(root());
  fs::create_directories(root() / "newfiles" / "newpanel");
  // A decoy: a record's name one folder too high. It must neither count as the record nor be
  // overwritten when the real one is written in SPDATA.
  write_file(root() / "newfiles" / "plane.dat", "not home");
  test::Session session(root(), "X\n");
  EXPECT_EQ(startup_check(session.dos), StartupOutcome::kGoOn);
  EXPECT_EQ(session.dos.current_dir(), root().string());
  EXPECT_NE(session.output().find("Making the missing NEWFILES\\SPDATA directory."),
            std::string::npos);
  // The folder that was there keeps its lower-case name and the new one inside it is made in upper
  // case, hence the mixed path.
  fs::path made = root() / "newfiles" / "SPDATA";
  EXPECT_EQ(read_file(made / "PLANE.DAT"), expected_plane_dat());
  EXPECT_EQ(read_file(made / "AIRCRAFT.DAT"), expected_aircraft_dat());
  EXPECT_EQ(read_file(root() / "newfiles" / "plane.dat"), "not home");
}

// A file named "newfiles" keeps the tree from being built: the setup and
// the upgrade stop at the root, say why, and the program ends there.
TEST_F(StartupTest, ATreeThatCannotBeMadeStopsTheJobAtTheRootAndSaysWhy) {
  struct Case {
    fixture::Layout layout;
    std::string said;
  };
  const Case cases[] = {
      {fixture::Layout::kFresh,
       std::string(shell_messages::kSetupStopped) + "making folder NEWFILES: " +
           std::string(messages::kCauseNotAFolder) + ".\n" + std::string(shell_messages::kSetupNext)},
      {fixture::Layout::kOld,
       std::string(shell_messages::kUpgradeStopped) + "making folder NEWFILES: " +
           std::string(messages::kCauseNotAFolder) + ".\n" +
           std::string(shell_messages::kUpgradeNext)},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // Every case gets a folder of its own, because the blocking file and the layout of one would
    // spoil the next.
    fixture::make_fs5_root(dir.path(), {c.layout});
    write_file(dir.path() / "newfiles", "a file, not a folder");
    const Names before = tree_of(dir.path());
    test::Session session(dir.path(), "X\n");
    EXPECT_EQ(startup_check(session.dos), StartupOutcome::kEndProgram);
    EXPECT_EQ(session.dos.current_dir(), dir.str());
    std::string output = session.output();
    EXPECT_NE(output.find(c.said), std::string::npos) << output;
    // The cause is to be named once, at the step that failed. A second complaint about entering
    // the folder that was not made would mean that the job had gone on past the failure.
    EXPECT_EQ(output.find("could not be entered"), std::string::npos) << output;
    EXPECT_EQ(tree_of(dir.path()), before);
  }
}

// ---- the upgrade of the old layout -----------------------------------------

TEST_F(StartupTest, TheOldLayoutIsMovedIntoNewfilesAndRemoved) {
  fixture::make_fs5_root(root(), {fixture::Layout::kOld});
  // Must be worked out before the run: it reads the old tree, which the upgrade removes.
  auto expected = expected_after_upgrade(root() / "newpanel");
  std::string output = run_program_in(root(), "X\n");
  EXPECT_NE(output.find("Stand By.  Working....\n"
                        "Updatding TARNWICK v2.1 to TARNWICK v3.0\n\n"),
            std::string::npos);
  // The spelling of the notice is matched as the program prints it. Its place before the menu
  // shows that the tree is moved before a manager can be used.
  EXPECT_LT(output.find("Updatding"), output.find("MAIN MENU"));
  EXPECT_FALSE(fs::exists(root() / "newpanel"));
  EXPECT_EQ(found_in_newfiles(root(), expected), expected);
  Names panels = {"NEWPANEL/"};
  for (const std::string& f : numbered("NEWPANEL/", "panel")) panels.push_back(f);
  // The list has to be in the order of the tree listing. Position 0 is NEWPANEL/ itself and
  // position 1 the first numbered folder, so the two demo files go in at position 2, right behind
  // the folder they are in.
  panels.insert(panels.begin() + 2, {"NEWPANEL/panel_01/demo1.gau", "NEWPANEL/panel_01/demo1.pnl"});
  Names tree = tree_of(root() / "NEWFILES");
  Names panel_part;
  for (const std::string& p : tree) {
    if (p.rfind("NEWPANEL/", 0) == 0) panel_part.push_back(p);
  }
  EXPECT_EQ(panel_part, panels);  // the panel folders and nothing else
  EXPECT_EQ(names_in(root() / "NEWFILES" / "AIRCRAFT").size(), 10u);
  EXPECT_EQ(names_in(root() / "NEWFILES"),
            (Names{"AIRCRAFT", "NEWPANEL", "SOUND_J", "SOUND_P", "SPDATA"}));
  EXPECT_EQ(names_in(root() / "NEWFILES" / "SOUND_J"), Names{"JETLOUD.WAV"});
  // The next start takes the tree as installed.
  output = run_program_in(root(), "X\n");
  EXPECT_EQ(output.find("Updatding"), std::string::npos);
  EXPECT_EQ(output.find("Setting up"), std::string::npos);
}

TEST_F(StartupTest, AnOldTreeWithoutPlaneDatGetsOneAtTheNextStart) {
  fixture::make_fs5_root(root(), {fixture::Layout::kOld});
  fs::remove(root() / "newpanel" / "spdata" / "plane.dat");
  run_program_in(root(), "X\n");
  // The upgrade moves what it finds and does not make up a missing record. That is left to the
  // repair in the following start, which sees an installed tree with a data file gone.
  EXPECT_FALSE(fs::exists(home() / "PLANE.DAT"));
  run_program_in(root(), "X\n");
  EXPECT_EQ(read_file(home() / "PLANE.DAT"), expected_plane_dat());
}

TEST_F(StartupTest, AFullDiskDuringTheUpgradeKeepsTheOldTreeUntilItCanFinish) {
  fixture::make_fs5_root(root(), {fixture::Layout::kOld});
  // The file takes 1 << 20 = 1048576 bytes and the disk below has 512 * 1024 = 524288 left, so the
  // copying cannot complete, whatever order the files are taken in.
  write_file(root() / "newpanel" / "panel_02" / "big.pix", std::string(1 << 20, 'p'));
  const std::vector<test::UpgradeMove> big = {{"panel_02/big.pix", "NEWPANEL/panel_02/big.pix"}};
  auto expected = expected_after_upgrade(root() / "newpanel", big);
  auto old_tree = tree_of(root() / "newpanel");
  HostFs host;
  FaultyFs small_disk(host);
  small_disk.set_space_left(512 * 1024);
  std::string output = run_program_in(root(), "X\n", &small_disk);
  // Guards the premise: if the disk had not filled up, the checks below would say nothing about a
  // cut-short upgrade, so the test stops here.
  ASSERT_TRUE(small_disk.disk_full());
  EXPECT_NE(output.find(std::string(shell_messages::kUpgradeStopped) +
                        "\"xcopy ..\\..\\newpanel /s /e\": " +
                        std::string(messages::kCauseDiskFull) + ".\n" +
                        std::string(shell_messages::kUpgradeNext)),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("MAIN MENU"), std::string::npos);  // no manager may run
  EXPECT_EQ(tree_of(root() / "newpanel"), old_tree);
  // The expectation is worked out afresh from the old tree and must equal the one from before the
  // run, which backs up the comparison of names above.
  EXPECT_EQ(expected_after_upgrade(root() / "newpanel", big), expected);
  // With room on the disk again, the next start finishes the upgrade.
  output = run_program_in(root(), "X\n");
  EXPECT_NE(output.find("Updatding"), std::string::npos);
  EXPECT_FALSE(fs::exists(root() / "newpanel"));
  EXPECT_EQ(found_in_newfiles(root(), expected), expected);
  // Once the upgrade has finished, this file must not stay behind in NEWFILES.
  EXPECT_FALSE(fs::exists(root() / "NEWFILES" / "UPGRADE.TWK"));
}

}  // namespace
}  // namespace tarnwick
