// A power cut right after a job: what the setup, the upgrade and the
// conversion of aircraft.dat wrote is on the disk before they make anything
// irreversible (remove their marker, delete the old tree, replace the data
// file), so a cut at any later instant loses none of it. These tests flush
// a real disk, as the program does, where most tests only count flushes.
#include <gtest/gtest.h>

#include "fs5_root.h"
#include "platform/host_path.h"
#include "record_files.h"
#include "test_support.h"
#include "testing/faulty_fs.h"
#include "tree_expectations.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Notes, at the first step a start cannot take back (a marker removed, the
// first entry of the old tree deleted), what below NEWFILES was not yet on
// the disk.
class PowerCutWatch : public FaultyFs {
 public:
  PowerCutWatch(RawFs& inner, const fs::path& root)
      : FaultyFs(inner), root_(root.string()), new_files_((root / "NEWFILES").string()) {
    flush_for_real();
  }

  bool remove_file(const std::string& path) override {
    note(path);
    return FaultyFs::remove_file(path);
  }
  bool remove_dir(const std::string& path) override {
    note(path);
    return FaultyFs::remove_dir(path);
  }

  // What below NEWFILES is not on the disk now: files, then folders.
  Names unflushed_now() const {
    Names found;
    for (const std::string& path : unflushed_files()) {
      if (starts_with(path, new_files_)) found.push_back(path);
    }
    for (const std::string& path : unflushed_folders()) {
      if (starts_with(path, new_files_)) found.push_back(path + "/");
    }
    return found;
  }

  bool irreversible_step_seen = false;
  Names unflushed_at_that_step;

 private:
  void note(const std::string& path) {
    if (irreversible_step_seen) return;
    bool marker = path == join_host(new_files_, "SETUP.TWK") ||
                  path == join_host(new_files_, "UPGRADE.TWK");
    if (marker || host_path_within(path, join_host(root_, "newpanel"))) {
      irreversible_step_seen = true;
      unflushed_at_that_step = unflushed_now();
    }
  }

  std::string root_;
  std::string new_files_;
};

// Cuts the power: every file below NEWFILES whose data was not flushed
// loses it, as a file system that had not written it yet would lose it.
void cut_power(const PowerCutWatch& watch) {
  for (const std::string& path : watch.unflushed_now()) {
    if (path.back() != '/' && fs::is_regular_file(path)) fs::resize_file(path, 0);
  }
}

class PowerCutTest : public ::testing::TestWithParam<fixture::Layout> {};

TEST_P(PowerCutTest, EverythingTheJobWroteSurvivesACutAfterIt) {
  test::TempDir dir(test::Disk::kReal);
  const fs::path root = dir.path();
  fixture::make_fs5_root(root, {GetParam()});
  Files expected;
  if (GetParam() == fixture::Layout::kOld) {
    expected = test::expected_after_upgrade(root / "newpanel");
  } else {
    expected["SPDATA/PLANE.DAT"] = test::expected_plane_dat();
    for (const auto& file : fixture::simulator_files()) {
      expected["SPDATA/" + test::upper(file.backup)] = fixture::simulator_content(file.name);
    }
  }
  expected["SPDATA/AIRCRAFT.DAT"] = test::expected_aircraft_dat();

  HostFs host;
  PowerCutWatch watch(host, root);
  std::string output = test::run_program_in(root, "X\n", &watch);
  ASSERT_NE(output.find("MAIN MENU"), std::string::npos) << output;
  ASSERT_TRUE(watch.irreversible_step_seen);
  EXPECT_EQ(watch.unflushed_at_that_step, Names{});
  // The marker's going is on the disk too, before any manager could run.
  EXPECT_EQ(watch.unflushed_now(), Names{});

  cut_power(watch);
  EXPECT_EQ(test::found_in_newfiles(root, expected), expected);
  EXPECT_FALSE(fs::exists(root / "NEWFILES" / "SETUP.TWK"));
  EXPECT_FALSE(fs::exists(root / "NEWFILES" / "UPGRADE.TWK"));
}

INSTANTIATE_TEST_SUITE_P(SetupAndUpgrade, PowerCutTest,
                         ::testing::Values(fixture::Layout::kFresh, fixture::Layout::kOld),
                         [](const ::testing::TestParamInfo<fixture::Layout>& info) {
                           return info.param == fixture::Layout::kFresh ? "FreshRoot"
                                                                        : "OldLayout";
                         });

// The 40-slot aircraft.dat is replaced durably, and the screen still shows
// the copy that the conversion always showed.
TEST(PowerCut, TheConvertedAircraftDatIsOnTheDisk) {
  test::TempDir dir(test::Disk::kReal);
  fixture::make_fs5_root(dir.path());
  test::run_program_in(dir.path(), "X\n");
  const fs::path home = dir.path() / "NEWFILES" / "SPDATA";
  test::write_file(home / "AIRCRAFT.DAT", fixture::old_aircraft_dat({3}));
  HostFs host;
  PowerCutWatch watch(host, dir.path());
  std::string output = test::run_program_in(dir.path(), "X\n", &watch);
  EXPECT_NE(output.find("\nUpdating aircraft.dat.\n        1 file(s) copied\n\f"),
            std::string::npos)
      << output;
  EXPECT_EQ(watch.unflushed_now(), Names{});
  cut_power(watch);
  EXPECT_EQ(test::read_file(home / "AIRCRAFT.DAT"), test::expected_aircraft_dat({{3, 'X'}}));
  EXPECT_FALSE(fs::exists(home / "TEMP.DAT"));
}

}  // namespace
}  // namespace tarnwick
