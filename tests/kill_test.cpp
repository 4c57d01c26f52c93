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
// The seed is printed; TARNWICK_KILL_SEED runs another one.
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

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kPrompt = "Enter Your Choice, and press Enter ?";
constexpr const char* kSimulatorFolders[] = {"panels", "pilots", "texture", "sound"};

struct ScriptedSession {
  const char* name;
  fixture::Layout layout;
  bool set_up_first;  // run the program once before, and add the samples
  const char* input;
  int kill_points;
};

// Every writing path a user reaches from the menus, as far as the program
// has them; each is killed at this many random moments.
const ScriptedSession kSessions[] = {
    {"first-run setup", fixture::Layout::kFresh, false, "X\n", 100},
    {"upgrade of the old layout", fixture::Layout::kOld, false, "X\n", 100},
    {"menus of a set-up root", fixture::Layout::kFresh, true, "1\nX\n2\nX\n3\nX\nX\n", 100},
};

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

// The contents of every plain file below `root`, links not followed.
std::set<std::string> contents_below(const fs::path& root) {
  std::set<std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      contents.insert(test::read_file(entry.path()));
    }
  }
  return contents;
}

std::set<std::string> simulator_contents(const fs::path& root) {
  std::set<std::string> contents;
  for (const char* folder : kSimulatorFolders) {
    fs::path path = fixture::child_any_case(root, folder);
    if (fs::is_directory(path)) contents.merge(contents_below(path));
  }
  return contents;
}

bool well_formed_plane_dat(const std::string& text) {
  std::string expected_letters;
  size_t at = 0;
  for (char letter = 'A'; letter <= 'L'; ++letter) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return false;
    std::string line = text.substr(at, end - at);
    if (line.size() < 5 || line[0] != letter || line[1] != ' ') return false;
    at = end + 2;
  }
  return text.substr(at) == "&";
}

bool well_formed_aircraft_dat(const std::string& text) {
  if (text.size() != 82 * 3) return false;
  for (int line = 0; line < 82; ++line) {
    std::string item = text.substr(static_cast<size_t>(line) * 3, 3);
    bool marker = line == 0 || line == 81;
    if (item.substr(1) != "\r\n") return false;
    if (marker ? item[0] != '&' : (item[0] != '-' && item[0] != 'X')) return false;
  }
  return true;
}

fs::path make_start(const fs::path& root, const ScriptedSession& session) {
  fixture::RootOptions options;
  options.layout = session.layout;
  fixture::make_fs5_root(root, options);
  if (session.set_up_first) {
    test::run_program_in(root, "X\n");
    fixture::add_sample_panels(root);
    fixture::add_sample_sounds(root);
    fixture::add_sample_aircraft(root);
  }
  return root;
}

TEST(KillTest, NothingIsLostOrTornWhereverTheProgramIsKilled) {
  uint32_t seed = seed_of_run();
  std::cout << "kill seed " << seed << " (TARNWICK_KILL_SEED=" << seed << " repeats it)\n";
  ::testing::Test::RecordProperty("kill_seed", std::to_string(seed));
  std::mt19937 random(seed);
  int killed_total = 0, points_total = 0;

  for (const ScriptedSession& session : kSessions) {
    SCOPED_TRACE(session.name);
    test::TempDir dir;
    fs::path start = make_start(dir.path() / "start" / "fs5", session);
    fs::path reference = dir.path() / "reference" / "fs5";
    fs::create_directories(reference.parent_path());
    fs::copy(start, reference, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    double duration = 0;
    run_and_kill(reference, session.input, std::chrono::seconds(30), &duration);
    int ignored = 0;
    run_to_end(reference, "X\n", &ignored);

    std::set<std::string> allowed = contents_below(start);
    allowed.merge(contents_below(reference));
    std::set<std::string> originals = simulator_contents(start);
    std::uniform_int_distribution<long> moment(0, static_cast<long>(duration * 1.2e6) + 50);

    for (int point = 0; point < session.kill_points; ++point) {
      long delay = moment(random);
      SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
      fs::path run = dir.path() / ("run" + std::to_string(point)) / "fs5";
      fs::create_directories(run.parent_path());
      fs::copy(start, run, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      killed_total += run_and_kill(run, session.input, std::chrono::microseconds(delay));
      ++points_total;

      int status = -1;
      std::string output = run_to_end(run, "X\n", &status);
      ASSERT_EQ(status, 0);
      ASSERT_NE(output.find(kPrompt), std::string::npos) << output;
      fs::path home = fixture::child_any_case(fixture::child_any_case(run, "newfiles"), "spdata");
      ASSERT_TRUE(well_formed_plane_dat(test::read_file(fixture::child_any_case(home, "plane.dat"))));
      ASSERT_TRUE(well_formed_aircraft_dat(test::read_file(fixture::child_any_case(home, "aircraft.dat"))));
      for (const auto& entry : fs::recursive_directory_iterator(run)) {
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        std::string name = entry.path().filename().string();
        // The data files are checked above; a killed write's hidden
        // temporary is invisible to DOS and no file of the user's.
        if (name == "PLANE.DAT" || name == "AIRCRAFT.DAT" || name.ends_with(".TWK") ||
            name.starts_with(".tarnwick-")) {
          continue;
        }
        ASSERT_TRUE(allowed.count(test::read_file(entry.path())))
            << entry.path() << " holds content no file ever held: torn?";
      }
      std::set<std::string> now = contents_below(run);
      for (const std::string& original : originals) {
        ASSERT_TRUE(now.count(original)) << "a simulator file's content is gone: " << original;
      }
      fs::remove_all(run.parent_path());
    }
  }
  std::cout << killed_total << " of " << points_total << " kill points hit a running program\n";
}

}  // namespace
}  // namespace tarnwick
