// verify_bench [TARNWICK]
// `tarnwick --verify` on the demo root with a panel installed for every
// plane type (the sample panels, the sample sounds and aircraft beside
// them): it reads every installed file, kept version and backup, and must
// take under a second. The figure is the median of the rounds.
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "fs5_root.h"

namespace tarnwick::bench {
namespace {

constexpr int kRounds = 11;

void verify(const std::string& program) {
  std::printf("tarnwick --verify on the demo root, every plane type's panel installed, %d rounds\n",
              kRounds);
  ScratchFolder scratch("verify");
  fs::path root = scratch.path() / "fs5";
  fixture::make_fs5_root(root);
  run_child(root, {program});
  fixture::add_sample_panels(root);
  fixture::add_sample_sounds(root);
  fixture::add_sample_aircraft(root);
  // Each type A to L gets the first panel file of PANEL_01, then the
  // first aircraft slot and the first propeller sound.
  std::string keys = "1\n";
  for (char type = 'A'; type <= 'L'; ++type) keys += std::string(1, type) + "C1\n";
  keys += "X\n3\n1\nX\n2\n1\n1\nX\n";
  fs::path key_file = scratch.path() / "keys.txt";
  std::ofstream(key_file, std::ios::binary) << keys;
  run_child(root, {program}, key_file);
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    times.push_back(run_child(root, {program, "--verify"}));
  }
  Spread taken = spread_of(times);
  report("tarnwick --verify, seconds", format_spread("%.3f", taken), "< 1", taken.median < 1);
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  using namespace tarnwick::bench;
  std::string program = program_under_test(argc, argv);
  return run_bench("verify_bench", [&] { verify(program); });
}
