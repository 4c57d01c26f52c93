// startup_bench [TARNWICK]
// A whole run of the real program in an FS5 root that is already set up:
// start, check the root, show the main menu, read "X", tidy up and exit,
// with input from a file and output to /dev/null, as when a script drives
// it. Against /bin/true in paired rounds (the two alternate, and each
// round's ratio counts), and its own peak resident memory. Without an
// argument the program built next to this benchmark is run.
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bench_support.h"
#include "fs5_root.h"

namespace tarnwick::bench {
namespace {

void startup(const std::string& program) {
  constexpr int kWarmUp = 10;
  constexpr int kRounds = 200;
  ScratchFolder scratch("startup");
  fs::path root = scratch.path() / "fs5";
  fixture::make_fs5_root(root);
  fs::path input = scratch.path() / "answer.txt";
  std::ofstream(input) << "X";
  fs::path first_output = scratch.path() / "first-run.txt";

  // The first run does the one-time setup; it must end at the main menu.
  run_child(root, {program}, input, first_output);
  std::stringstream first;
  first << std::ifstream(first_output).rdbuf();
  if (first.str().find("MAIN MENU") == std::string::npos) {
    throw std::runtime_error("the first run did not reach the main menu:\n" + first.str());
  }

  for (int i = 0; i < kWarmUp; ++i) run_child(root, {program}, input);
  std::vector<double> ours;
  Spread ratio = paired_ratio(
      kRounds,
      [&] {
        ours.push_back(run_child(root, {program}, input));
        return ours.back();
      },
      [&] { return run_child(root, {"/bin/true"}, input); });
  long peak_kib = child_peak_kib(root, {program}, input);
  std::printf("start-up to the main menu and out again (%d rounds against /bin/true)\n",
              kRounds);
  Spread ours_ms = spread_of(ours);
  std::printf("  tarnwick median %.2f ms (%.2f-%.2f)\n", ours_ms.median * 1e3, ours_ms.low * 1e3,
              ours_ms.high * 1e3);
  report("start, main menu, X / /bin/true", format_spread("%.2f", ratio), "<= 1.5",
         ratio.median <= 1.5);
  report("peak resident memory, the program alone", format("%.2f MiB", peak_kib / 1024.0),
         "< 1.5 MiB", peak_kib < 1536);
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  using namespace tarnwick::bench;
  std::string program = program_under_test(argc, argv);
  return run_bench("startup_bench", [&] { startup(program); });
}
