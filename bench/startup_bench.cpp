// startup_bench [TARNWICK]
// The wall time of a whole run of the real program in an FS5 root that is
// already set up: start, check the root, show the main menu, read "X",
// tidy up and exit. Input comes from a file, output goes to /dev/null, as
// when the program is driven by a script. Without an argument the program
// built next to this benchmark is timed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bench_support.h"
#include "fs5_root.h"

extern char** environ;

namespace tarnwick::bench {
namespace {

// Runs `program` in the current folder with stdin from `input` and stdout
// to `output`; the seconds from start to exit.
double run_once(const std::string& program, const fs::path& input, const char* output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  Clock::time_point start = Clock::now();
  pid_t child;
  int rc = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  waitpid(child, &status, 0);
  double taken = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(program + " did not exit normally");
  }
  return taken;
}

void startup(const std::string& program) {
  constexpr int kWarmUp = 10;
  constexpr int kRuns = 200;
  ScratchFolder scratch("startup");
  fs::path root = scratch.path() / "fs5";
  fixture::make_fs5_root(root);
  fs::path input = scratch.path() / "answer.txt";
  std::ofstream(input) << "X";
  fs::path first_output = scratch.path() / "first-run.txt";
  if (chdir(root.c_str()) != 0) throw std::runtime_error("cannot enter " + root.string());

  // The first run does the one-time setup; it must end at the main menu.
  run_once(program, input, first_output.c_str());
  std::stringstream first;
  first << std::ifstream(first_output).rdbuf();
  if (first.str().find("MAIN MENU") == std::string::npos) {
    throw std::runtime_error("the first run did not reach the main menu:\n" + first.str());
  }

  for (int i = 0; i < kWarmUp; ++i) run_once(program, input, "/dev/null");
  std::vector<double> times;
  double total = 0;
  for (int i = 0; i < kRuns; ++i) {
    times.push_back(run_once(program, input, "/dev/null"));
    total += times.back();
  }
  if (chdir("/") != 0) throw std::runtime_error("cannot leave " + root.string());
  std::sort(times.begin(), times.end());
  double mean = total / kRuns;
  std::printf("start-up to the main menu and out again (%d runs)\n", kRuns);
  std::printf("  median %.2f ms, fastest %.2f ms, slowest %.2f ms\n", median(times) * 1e3,
              times.front() * 1e3, times.back() * 1e3);
  report("mean wall time per run", format("%.2f ms", mean * 1e3), "< 5 ms", mean < 0.005);
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : TARNWICK_BINARY;
  try {
    tarnwick::bench::startup(tarnwick::bench::fs::absolute(program).string());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
