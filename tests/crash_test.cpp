// Every writing path crashed at every change in turn (the file system
// stops taking changes there, as a process that died would), then the
// program started again: nothing is lost or torn, the data files hold
// their state before or after, and the restarted program reaches its main
// menu. The disk filling at every write in turn is checked the same way,
// without a restart, and for the start-up jobs after one as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>

#include "addons/addon_engine.h"
#include "test_support.h"
#include "testing/faulty_fs.h"
#include "writing_paths.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMainMenuPrompt = "Enter Your Choice, and press Enter ?";

using test::Fault;

class WritingPathTest : public ::testing::TestWithParam<size_t> {
 protected:
  // The path's root, ready in `start`, and what it holds before and after
  // the path runs undisturbed.
  WritingPathTest()
      : start(dir.path() / "start" / "fs5"),
        baseline((test::writing_paths()[GetParam()].prepare(start),
                  test::baseline_of(test::writing_paths()[GetParam()], start, dir.path()))) {}

  test::TempDir dir;
  fs::path start;
  test::Baseline baseline;

  // Runs the path with `fault` at every point in turn; returns how many
  // points were tried.
  int64_t run_every_point(Fault fault) {
    const test::WritingPath& path = test::writing_paths()[GetParam()];
    SCOPED_TRACE(path.name);
    HostFs host;
    FaultyFs faulty(host);
    return test::at_every_fault_point(faulty, fault, [&](int64_t) {
      fs::path run = dir.path() / "run" / "fs5";
      fs::create_directories(run.parent_path());
      fs::copy(start, run, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      test::run_program_in(run, path.input, &faulty);
      bool restart = fault == Fault::kCrash;
      if (!restart) {
        test::expect_nothing_lost(run, baseline, path, /*restarted=*/false);
        // A job stopped by a full disk is finished by the next start, once
        // there is room.
        restart = path.promises_that(test::Promise::kRestartedAsUndisturbed);
      }
      if (restart) {
        std::string restarted = test::run_program_in(run, "X\n");
        EXPECT_NE(restarted.find(kMainMenuPrompt), std::string::npos) << restarted;
        test::expect_nothing_lost(run, baseline, path);
      }
      fs::remove_all(run.parent_path());
    });
  }
};

TEST_P(WritingPathTest, ACrashAtAnyChangeLosesNothing) {
  int64_t points = run_every_point(Fault::kCrash);
  std::cout << test::writing_paths()[GetParam()].name << ": " << points
            << " crash points\n";
}

TEST_P(WritingPathTest, ADiskFullFromAnyWriteLosesNothing) {
  int64_t points = run_every_point(Fault::kFullDisk);
  std::cout << test::writing_paths()[GetParam()].name << ": " << points
            << " full-disk points\n";
}

// Renames refused in one simulator folder from each one on, as Windows
// refuses a file another program holds: the run leaves every file as
// before or as after, and the next start changes nothing of that, so what
// the user was told stays true; where neither the take-back nor the finish
// could go through, the run says what is left and that the next start
// finishes it, and the next start does.
TEST_P(WritingPathTest, RefusedRenamesLeaveBeforeOrAfterAndTheNextStartAgrees) {
  const test::WritingPath& path = test::writing_paths()[GetParam()];
  SCOPED_TRACE(path.name);
  HostFs host;
  FaultyFs faulty(host);
  for (const char* folder : {"panels", "pilots", "texture", "sound"}) {
    test::refused_folder = folder;
    test::at_every_fault_point(faulty, Fault::kRefusedRenames, [&](int64_t) {
      fs::path run = dir.path() / "run" / "fs5";
      fs::create_directories(run.parent_path());
      fs::copy(start, run, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      std::string output = test::run_program_in(run, path.input, &faulty);
      const test::SimulatorTree left = test::simulator_tree(run);
      bool left_to_finish = output.find(kNotUndoneEnd) != std::string::npos;
      if (!left_to_finish) test::expect_nothing_lost(run, baseline, path, /*restarted=*/false);
      std::string restarted = test::run_program_in(run, "X\n");
      EXPECT_NE(restarted.find(kMainMenuPrompt), std::string::npos) << restarted;
      if (!left_to_finish) {
        EXPECT_EQ(test::simulator_tree(run), left);
      } else if (path.one_step) {
        EXPECT_EQ(test::simulator_tree(run), baseline.tree_after);
      }
      test::expect_nothing_lost(run, baseline, path);
      fs::remove_all(run.parent_path());
    });
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, WritingPathTest,
                         ::testing::Range<size_t>(0, test::writing_paths().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return test::test_name_of(test::writing_paths()[info.param].name);
                         });

}  // namespace
}  // namespace tarnwick
