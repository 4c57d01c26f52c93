// The upgrade of old trees that hold what DOS cannot see: names of DOS
// devices, symbolic links, names that differ only in case, and very many
// files. Each upgrade finishes in one start, and nothing is lost or deleted
// through a link.
#include <gtest/gtest.h>

#include "fs5_root.h"
#include "record_files.h"
#include "test_support.h"
#include "testing/faulty_fs.h"
#include "tree_expectations.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::run_program_in;
using test::write_file;
using Names = std::vector<std::string>;

class OldTreeTest : public ::testing::Test {
 protected:
  OldTreeTest() { fixture::make_fs5_root(root(), {fixture::Layout::kOld}); }
  fs::path root() const { return dir_.path() / "fs5"; }
  fs::path old_tree() const { return root() / "newpanel"; }
  fs::path new_files() const { return root() / "NEWFILES"; }

  // Runs the program twice: the first start must upgrade the tree and show
  // the main menu, the second must find it installed.
  void expect_upgraded_in_one_start() {
    std::string output = run_program_in(root(), "X\n");
    EXPECT_NE(output.find("Updatding"), std::string::npos);
    EXPECT_NE(output.find("MAIN MENU"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(old_tree()));
    EXPECT_FALSE(fs::exists(new_files() / "UPGRADE.TWK"));
    output = run_program_in(root(), "X\n");
    EXPECT_EQ(output.find("Updatding"), std::string::npos) << output;
  }

  test::TempDir dir_;
};

// Files of the old tree that DOS cannot move or tell apart, and where the
// upgrade leaves them. What DOS cannot see in a data folder (a device name,
// a name that is not 8.3, a sub-folder) stays where the whole-tree copy put
// it, with its folder; a panel folder arrives whole, case twins and all.
enum class Needs { kAnyHost, kCaseTwins, kDeviceNames };
struct OddFile {
  test::UpgradeMove move;
  Needs needs;
};
const OddFile kOddFiles[] = {
    {{"panel_01/DEMO1.PNL", "NEWPANEL/panel_01/DEMO1.PNL"}, Needs::kCaseTwins},
    {{"panel_01/aux.gau", "NEWPANEL/panel_01/aux.gau"}, Needs::kDeviceNames},
    {{"sound_j/con.wav", "NEWPANEL/sound_j/con.wav"}, Needs::kDeviceNames},
    {{"spdata/NUL", "NEWPANEL/spdata/NUL"}, Needs::kDeviceNames},
    {{"panel_02/Long Panel Name.pnl", "NEWPANEL/panel_02/Long Panel Name.pnl"}, Needs::kAnyHost},
    {{"spdata/upgrade notes.txt", "NEWPANEL/spdata/upgrade notes.txt"}, Needs::kAnyHost},
    {{"panel_03/gauges/T_EXTRA.GAU", "NEWPANEL/panel_03/gauges/T_EXTRA.GAU"}, Needs::kAnyHost},
    {{"sound_p/more/PROP2.WAV", "NEWPANEL/sound_p/more/PROP2.WAV"}, Needs::kAnyHost},
};

TEST_F(OldTreeTest, EveryOldFileArrivesWhereItsRowSaysInOneStart) {
  std::vector<test::UpgradeMove> odd_moves;
  for (const OddFile& odd : kOddFiles) {
    if ((odd.needs == Needs::kCaseTwins && !test::host_tells_case_apart()) ||
        (odd.needs == Needs::kDeviceNames && !test::host_makes_device_named_files())) {
      continue;
    }
    write_file(old_tree() / odd.move.from, std::string("odd file ") + odd.move.from);
    odd_moves.push_back(odd.move);
  }
  auto expected = test::expected_after_upgrade(old_tree(), odd_moves);
  expect_upgraded_in_one_start();
  EXPECT_EQ(test::files_in_newfiles(root()), expected);
}

TEST_F(OldTreeTest, NothingIsDeletedThroughALinkInTheOldTree) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  // sound_p points at the simulator's own sound folder, sound_j out of the
  // root altogether.
  fs::path outside = dir_.path() / "elsewhere";
  write_file(outside / "mine.wav", "not the simulator's");
  fs::remove_all(old_tree() / "sound_p");
  fs::remove_all(old_tree() / "sound_j");
  fs::create_directory_symlink(root() / "sound", old_tree() / "sound_p");
  fs::create_directory_symlink(outside, old_tree() / "sound_j");
  fs::create_symlink(outside / "mine.wav", old_tree() / "panel_01" / "link.pnl");
  const Names sounds = test::names_in(root() / "sound");
  expect_upgraded_in_one_start();
  EXPECT_EQ(test::names_in(root() / "sound"), sounds);
  EXPECT_EQ(read_file(root() / "sound" / "prop.wav"), fixture::simulator_content("prop.wav"));
  EXPECT_EQ(read_file(root() / "sound" / "jet1.wav"), fixture::simulator_content("jet1.wav"));
  EXPECT_EQ(test::names_in(outside), Names{"mine.wav"});
  EXPECT_EQ(read_file(outside / "mine.wav"), "not the simulator's");
  // The links were copied as nothing.
  for (const auto& entry : fs::recursive_directory_iterator(new_files())) {
    EXPECT_FALSE(entry.is_symlink()) << entry.path();
  }
}

TEST_F(OldTreeTest, FilesThatDifferOnlyInCaseBothArrive) {
  if (!test::host_tells_case_apart()) GTEST_SKIP() << test::kNoCaseTwins;
  write_file(old_tree() / "panel_01" / "DEMO1.PNL", "the other demo1");
  expect_upgraded_in_one_start();
  fs::path panel = new_files() / "NEWPANEL" / "panel_01";
  EXPECT_EQ(test::names_in(panel), (Names{"DEMO1.PNL", "demo1.gau", "demo1.pnl"}));
  EXPECT_EQ(read_file(panel / "DEMO1.PNL"), "the other demo1");
  EXPECT_EQ(read_file(panel / "demo1.pnl"), "made-up panel demo1\r\nline two\r\n");
}

// The check of what arrived reads each folder once, not once for each of
// its files, so its cost grows with the number of files.
TEST_F(OldTreeTest, TheCheckReadsEachFolderOnce) {
  constexpr int kSounds = 400;
  for (int i = 0; i < kSounds; ++i) {
    write_file(old_tree() / "sound_p" / ("p" + std::to_string(i) + ".wav"), std::to_string(i));
  }
  HostFs host;
  FaultyFs counting(host);
  std::string output = run_program_in(root(), "X\n", &counting);
  EXPECT_NE(output.find("MAIN MENU"), std::string::npos) << output;
  EXPECT_EQ(test::names_in(new_files() / "SOUND_P").size(), kSounds + 1u);
  // The whole start lists some 130 folders, however many sounds there are.
  EXPECT_LT(counting.calls(FaultyFs::Call::kList), kSounds / 2);
}

// A panel the old release installed, restored in the very start that
// upgrades its tree: the upgrade carries the install into the ledger
// first, so the restore takes out what the old release brought, and the
// status report then finds nothing that disagrees.
TEST_F(OldTreeTest, APanelTheOldReleaseInstalledIsRestoredInTheStartThatUpgrades) {
  write_file(old_tree() / "spdata" / "plane.dat", test::expected_plane_dat({{'A', "1 DEMO1.PNL"}}));
  fs::path panels = fixture::child_any_case(root(), "panels");
  write_file(panels / "DEMO1.GAU", "made-up gauge demo1");
  write_file(panels / "cesn_s.pnl", "made-up panel demo1\r\nline two\r\n");
  std::string output = run_program_in(root(), "1\nARX\nX\n");
  EXPECT_NE(output.find("Updatding"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(panels / "DEMO1.GAU"));
  EXPECT_EQ(read_file(panels / "cesn_s.pnl"), fixture::simulator_content("cesn_s.pnl"));
  EXPECT_EQ(read_file(new_files() / "SPDATA" / "PLANE.DAT"), test::expected_plane_dat());
}

}  // namespace
}  // namespace tarnwick
