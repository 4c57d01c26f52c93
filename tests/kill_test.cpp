// The built program killed (SIGKILL; TerminateProcess on Windows) at random
// moments of scripted sessions, then started again: nothing the user had is
// lost or torn.
//
// After each kill the program is started again and left with X, and then:
//  - "plane.dat" and "aircraft.dat" exist and are well formed;
//  - every file of the root holds content that some file held before the
//    session or holds after an undisturbed run of it (so none is torn, and
//    none is empty unless such a file was);
//  - every content the simulator's folders held before the session is
//    still somewhere in the root (in its place, or in a backup);
//  - the restarted program reached the main menu and ended with status 0.
// The seed is printed; TARNWICK_KILL_SEED runs another one, and
// TARNWICK_KILL_POINTS sets how many kills each writing path gets (30).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fs5_root.h"
#include "test_support.h"
#include "writing_paths.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kPrompt = "Enter Your Choice, and press Enter ?";

constexpr int kDefaultKillPointsPerPath = 30;

uint32_t seed_of_run() {
  const char* given = std::getenv("TARNWICK_KILL_SEED");
  return given != nullptr ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : 4242u;
}

// Starts the binary in `dir` with `input`; kills it after `delay` unless
// it ended before. Returns true when it was killed.
bool run_and_kill(const fs::path& dir, const std::string& input,
                  std::chrono::microseconds delay, double* seconds = nullptr) {
  return test::run_binary_killed_after(TARNWICK_BINARY, dir, input, delay, seconds);
}

std::string run_to_end(const fs::path& dir, const std::string& input, int* status) {
  std::string output;
  *status = test::run_binary(TARNWICK_BINARY, dir, input, "", &output);
  return output;
}

// One test a writing path, so that the paths run side by side.
class KillTest : public ::testing::TestWithParam<size_t> {};

TEST_P(KillTest, NothingIsLostOrTornWhereverTheProgramIsKilled) {
  const test::WritingPath& path = test::writing_paths()[GetParam()];
  uint32_t seed = seed_of_run();
  std::cout << "kill seed " << seed << " (TARNWICK_KILL_SEED=" << seed << " repeats it)\n";
  ::testing::Test::RecordProperty("kill_seed", std::to_string(seed));
  // Each path draws its moments from a stream of its own, so that one seed
  // repeats every path however the paths are scheduled.
  std::seed_seq streams{seed, static_cast<uint32_t>(GetParam())};
  std::mt19937 random(streams);
  const int points =
      test::count_from_environment("TARNWICK_KILL_POINTS", kDefaultKillPointsPerPath);

  test::TempDir dir;
  fs::path start = dir.path() / "start" / "fs5";
  path.prepare(start);
  test::Baseline baseline = test::baseline_of(path, start, dir.path());
  // How long the path takes undisturbed, to kill within that time.
  fs::path timing = dir.path() / "timing" / "fs5";
  fs::create_directories(timing.parent_path());
  fs::copy(start, timing, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  double duration = 0;
  run_and_kill(timing, path.input, std::chrono::seconds(30), &duration);
  std::uniform_int_distribution<long> moment(0, static_cast<long>(duration * 1e6) + 50);

  int killed = 0;
  for (int point = 0; point < points; ++point) {
    long delay = moment(random);
    SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
    fs::path run = dir.path() / "run" / "fs5";
    fs::create_directories(run.parent_path());
    fs::copy(start, run, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    killed += run_and_kill(run, path.input, std::chrono::microseconds(delay));

    int status = -1;
    std::string output = run_to_end(run, "X\n", &status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(output.find(kPrompt), std::string::npos) << output;
    test::expect_nothing_lost(run, baseline, path);
    if (::testing::Test::HasFailure()) return;
    fs::remove_all(run.parent_path());
  }
  std::cout << path.name << ": " << killed << " of " << points
            << " kill points hit a running program\n";
}

INSTANTIATE_TEST_SUITE_P(EveryPath, KillTest,
                         ::testing::Range<size_t>(0, test::writing_paths().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return test::test_name_of(test::writing_paths()[info.param].name);
                         });

}  // namespace
}  // namespace tarnwick
