// Simulator files that an add-on overwrites are kept first and come back
// when the add-on is taken out, through the real entry point on fixture
// roots whose simulator has files of the names the add-ons bring.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <map>
#include <string>

#include "fs5_root.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// Every file below the simulator's panels, pilots and texture folders, by
// relative path (names as on disk) with its bytes; a killed copy's hidden
// temporary, which DOS cannot see, is left out.
std::map<std::string, std::string> simulator_files(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const char* folder : {"panels", "pilots", "texture"}) {
    fs::path path = fixture::child_any_case(root, folder);
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
      if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".tarnwick-")) {
        files[entry.path().lexically_relative(root).string()] = read_file(entry.path());
      }
    }
  }
  return files;
}

class KeptOriginalsTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  KeptOriginalsTest() {
    // The simulator's own files of names that add-ons bring too.
    write_file(root() / "panels" / "attit.gau", "the simulator's own attitude gauge");
    write_file(root() / "pilots" / "pilot.stn", "the simulator's own pilot");
  }
  // True when the store keeps a file holding `bytes`.
  bool kept(const std::string& bytes) const { return kept_in(root(), bytes); }
  static bool kept_in(const fs::path& root, const std::string& bytes) {
    fs::path store = root / "NEWFILES" / "SPDATA" / "ORIGINAL";
    if (!fs::exists(store)) return false;
    for (const auto& entry : fs::recursive_directory_iterator(store)) {
      if (entry.is_regular_file() && read_file(entry.path()) == bytes) return true;
    }
    return false;
  }
  // Panel folder `number` filled as add-on `tag`, with names the simulator has.
  void fill_panel_folder(int number, const std::string& tag) {
    fs::path folder = panel_folder(number);
    write_file(folder / ("P" + std::to_string(number) + ".PNL"), "panel " + tag + "\r\n");
    write_file(folder / "ATTIT.GAU", "attitude gauge of add-on " + tag);
    write_file(folder / "PILOT.STN", "pilot of add-on " + tag);
    write_file(folder / ("NEW" + tag + ".GAU"), "a gauge the simulator lacks");
  }
  std::string run(const std::string& input, RawFs* raw = nullptr) {
    return test::run_program_in(root(), input, raw);
  }
};

TEST_F(KeptOriginalsTest, APanelsGaugeAndPilotComeBackByteForByteOnRestore) {
  fill_panel_folder(1, "one");
  const auto before = simulator_files(root());
  run("1\nAC1\nX\n");
  EXPECT_EQ(read_file(root() / "panels" / "attit.gau"), "attitude gauge of add-on one");
  EXPECT_TRUE(kept("the simulator's own attitude gauge"));
  EXPECT_TRUE(kept("the simulator's own pilot"));
  // A name the simulator did not have is not kept, and goes on restore.
  EXPECT_FALSE(kept("a gauge the simulator lacks"));

  std::string output = run("1\nAR\nX\n");
  EXPECT_NE(output.find("removed ATTIT.GAU\n"), std::string::npos);
  EXPECT_NE(output.find("removed NEWONE.GAU\n"), std::string::npos);
  EXPECT_EQ(simulator_files(root()), before);
}

TEST_F(KeptOriginalsTest, AnAircraftOverTheSimulatorsOwnAirAndTextureFiles) {
  write_file(root() / "pilots" / "cessna.air", "the simulator's own aircraft");
  write_file(root() / "texture" / "cessna.0af", "the simulator's own texture");
  fs::path slot = slot_folder(2);
  write_file(slot / "CESSNA.AIR", "an add-on cessna");
  write_file(slot / "CESSNA.0AF", "an add-on cessna texture");
  write_file(slot / "CESSNA.1AF", "a texture the simulator lacks");
  const auto before = simulator_files(root());
  run("3\n2\nX\n");
  EXPECT_EQ(read_file(root() / "pilots" / "cessna.air"), "an add-on cessna");
  EXPECT_TRUE(kept("the simulator's own aircraft"));
  std::string output = run("3\n2\nX\n");
  EXPECT_NE(output.find("removed CESSNA.AIR\n"), std::string::npos);
  EXPECT_NE(output.find("removed CESSNA.1AF\n"), std::string::npos);
  EXPECT_EQ(simulator_files(root()), before);
}

TEST_F(KeptOriginalsTest, TwoAddOnsOverOneNameKeepTheFirstOriginalInEitherRestoreOrder) {
  for (const char* order : {"AR BR", "BR AR"}) {
    SCOPED_TRACE(order);
    fill_panel_folder(1, "one");
    fill_panel_folder(2, "two");
    const auto before = simulator_files(root());
    run("1\nAC1\nBC2\nX\n");
    EXPECT_TRUE(kept("the simulator's own attitude gauge"));
    run(std::string("1\n") + order[0] + order[1] + order[3] + order[4] + "X\n");
    EXPECT_EQ(simulator_files(root()), before);
  }
}

TEST_F(KeptOriginalsTest, BackedUpNamesAreLeftToTheirBackups) {
  fill_panel_folder(1, "one");
  fs::path folder = panel_folder(1);
  write_file(folder / "T_ATTIT.PIX", "an add-on's attitude picture");
  const auto before = simulator_files(root());
  run("1\nAC1\nX\n");
  EXPECT_FALSE(kept("an add-on's attitude picture"));
  run("1\nAR\nX\n");
  EXPECT_EQ(simulator_files(root()), before);
}

// A crash at every change of an installation in turn: each original is in
// the simulator's folder or in the store, or both, never in neither; and
// a restore after the restart gives the simulator back as it was.
TEST_F(KeptOriginalsTest, ACrashAnywhereDuringAnInstallLosesNoOriginal) {
  fill_panel_folder(1, "one");
  const auto before = simulator_files(root());
  test::TempDir copies;
  HostFs host;
  FaultyFs faulty(host);
  test::at_every_fault_point(faulty, test::Fault::kCrash, [&](int64_t change) {
    fs::path run_root = copies.path() / std::to_string(change);
    fs::copy(root(), run_root, fs::copy_options::recursive);
    test::run_program_in(run_root, "1\nAC1\nX\n", &faulty);
    for (const auto& [path, original] :
         std::map<std::string, std::string>{{"panels/attit.gau", "the simulator's own attitude gauge"},
                                            {"pilots/pilot.stn", "the simulator's own pilot"}}) {
      bool in_place = read_file(run_root / path) == original;
      bool in_store = kept_in(run_root, original);
      EXPECT_TRUE(in_place || in_store) << path;
    }
    std::string out = test::run_program_in(run_root, "1\nAR\nX\n");
    EXPECT_EQ(simulator_files(run_root), before) << out;
    fs::remove_all(run_root);
  });
}

// The disk fills at every write in turn: the gauge is never installed over
// an original that could not be kept, and once keeping is what failed, a
// line says so.
TEST_F(KeptOriginalsTest, AFullDiskWhileKeepingInstallsNothingOverTheOriginal) {
  fill_panel_folder(1, "one");
  const std::string original = "the simulator's own attitude gauge";
  const std::string said = "The panel was not installed: ATTIT.GAU: the disk is full.";
  test::TempDir copies;
  bool keeping_failed = false;
  HostFs host;
  FaultyFs full(host);
  test::at_every_fault_point(full, test::Fault::kFullDisk, [&](int64_t write) {
    fs::path run_root = copies.path() / std::to_string(write);
    fs::copy(root(), run_root, fs::copy_options::recursive);
    std::string output = test::run_program_in(run_root, "1\nAC1\nX\n", &full);
    std::string now = read_file(run_root / "panels" / "attit.gau");
    EXPECT_TRUE(now == original || kept_in(run_root, original)) << now;
    keeping_failed = keeping_failed || output.find(said) != std::string::npos;
    if (output.find(said) != std::string::npos) {
      EXPECT_EQ(now, original);
    }
    fs::remove_all(run_root);
  });
  EXPECT_TRUE(keeping_failed);
}

#ifndef _WIN32
// A simulator file an add-on covered comes back with its own permission
// bits and, where the program may give them (as the superuser), its owner.
TEST_F(KeptOriginalsTest, AFileComesBackWithItsPermissionsAndOwner) {
  fs::path gauge = root() / "panels" / "attit.gau";
  fs::permissions(gauge, fs::perms::owner_read | fs::perms::owner_write);
  bool as_root = geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(chown(gauge.c_str(), 4321, 4322), 0);
  }
  fill_panel_folder(1, "one");
  test::run_program_in(root(), "1\nAC1\nX\nX\n");
  ASSERT_EQ(read_file(gauge), "attitude gauge of add-on one");
  test::run_program_in(root(), "1\nARX\nX\n");
  ASSERT_EQ(read_file(gauge), "the simulator's own attitude gauge");
  EXPECT_EQ(fs::status(gauge).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  if (as_root) {
    struct stat st;
    ASSERT_EQ(stat(gauge.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }
}
#endif

}  // namespace
}  // namespace tarnwick
