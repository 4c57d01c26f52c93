// session_bench [TARNWICK]
// One scripted session of the real program (first-run setup; a panel
// installed for all twelve plane types and restored; ten aircraft
// installed and removed; both sounds installed and restored) against a
// shell script that does the same file operations with one process per
// command line (session_baseline.sh), as the old program had them done;
// and the program's peak resident memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "bench_support.h"
#include "fs5_root.h"

extern char** environ;

namespace tarnwick::bench {
namespace {

constexpr int kRuns = 5;

struct RunResult {
  double seconds = 0;
  long peak_kib = 0;
};

// Runs `argv` in `dir` with stdin from `input` and stdout to /dev/null.
RunResult run_in(const fs::path& dir, std::vector<std::string> argv, const fs::path& input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  fs::path here = fs::current_path();
  fs::current_path(dir);
  Clock::time_point start = Clock::now();
  pid_t child;
  int rc = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
  fs::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
#ifdef __APPLE__
  long peak_kib = usage.ru_maxrss / 1024;  // macOS counts bytes, Linux KiB
#else
  long peak_kib = usage.ru_maxrss;
#endif
  RunResult result{seconds_since(start), peak_kib};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " did not end with status 0");
  }
  return result;
}

// The add-ons of the session: a panel with gauges, pictures, a pilot and a
// texture; ten aircraft; a propeller and a jet sound.
void add_add_ons(const fs::path& root) {
  fs::path newfiles = fixture::child_any_case(root, "newfiles");
  fs::path panel = newfiles / "NEWPANEL" / "PANEL_01";
  fixture::write_file(panel / "SAMPLE.PNL", "made-up panel\r\n");
  for (int i = 0; i < 20; ++i) {
    fixture::write_file(panel / ("G" + std::to_string(i) + ".GAU"), std::string(2000, 'g'));
  }
  for (int i = 0; i < 5; ++i) {
    fixture::write_file(panel / ("P" + std::to_string(i) + ".PIX"), std::string(8000, 'p'));
  }
  fixture::write_file(panel / "PILOT.STN", "pilot");
  fixture::write_file(panel / "SKIN.PAN", "texture");
  for (int slot = 1; slot <= 10; ++slot) {
    char name[16];
    std::snprintf(name, sizeof name, "PLANE_%02d", slot);
    fs::path folder = newfiles / "AIRCRAFT" / name;
    std::string base = "CRAFT" + std::to_string(slot);
    fixture::write_file(folder / (base + ".AIR"), std::string(4000, 'a'));
    fixture::write_file(folder / (base + ".0AF"), std::string(30000, 't'));
    fixture::write_file(folder / (base + ".1AF"), std::string(30000, 'u'));
  }
  fixture::write_file(newfiles / "SOUND_P" / "PROPLOUD.WAV", std::string(50000, 's'));
  fixture::write_file(newfiles / "SOUND_J" / "JETROAR.WAV", std::string(50000, 'j'));
}

std::string session_input() {
  std::string input = "1\n";
  for (char type = 'A'; type <= 'L'; ++type) input += std::string(1, type) + "C1\n";
  for (char type = 'A'; type <= 'L'; ++type) input += std::string(1, type) + "R";
  input += "X3\n";
  for (int pass = 0; pass < 2; ++pass) {
    for (int slot = 1; slot <= 10; ++slot) input += std::to_string(slot) + "\n";
  }
  input += "X\n2\n1\n1\n2\n2\n1\n2\n3\n2\n4\nX\n";
  return input;
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  using namespace tarnwick::bench;
  namespace fixture = tarnwick::fixture;
  std::string program = argc > 1 ? argv[1] : TARNWICK_BINARY;
  std::string script = (fs::path(TARNWICK_SOURCE_DIR) / "bench" / "session_baseline.sh").string();
  std::printf("session: setup, a panel for twelve types in and out, ten aircraft in and out, two sounds in and out\n");
  try {
    std::vector<double> ours, theirs;
    long peak_kib = 0;
    for (int run = 0; run < kRuns; ++run) {
      ScratchFolder scratch("session");
      fs::path input = scratch.path() / "input.txt";
      fs::path setup_input = scratch.path() / "setup.txt";
      std::ofstream(input, std::ios::binary) << session_input();
      std::ofstream(setup_input, std::ios::binary) << "X\n";

      fs::path root = scratch.path() / "ours";
      fixture::make_fs5_root(root);
      RunResult setup = run_in(root, {program}, setup_input);
      add_add_ons(root);
      settle_disk();
      RunResult session = run_in(root, {program}, input);
      ours.push_back(setup.seconds + session.seconds);
      peak_kib = std::max({peak_kib, setup.peak_kib, session.peak_kib});

      fs::path baseline = scratch.path() / "theirs";
      fixture::make_fs5_root(baseline);
      add_add_ons(baseline);
      settle_disk();
      theirs.push_back(run_in(baseline, {"/bin/sh", script}, "/dev/null").seconds);
    }
    double ratio = median(theirs) / median(ours);
    std::printf("  tarnwick median %.1f ms, shell script median %.1f ms\n", median(ours) * 1e3,
                median(theirs) * 1e3);
    report("shell script / tarnwick wall time", format("%.1f", ratio), ">= 20", ratio >= 20);
    report("tarnwick peak resident memory", format("%.2f MiB", peak_kib / 1024.0), "< 4 MiB",
           peak_kib < 4 * 1024);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "session_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
