// listing_memory_bench [TARNWICK]
// The peak resident memory of the real program restoring a panel of 500
// files (the program alone, from its start to its exit) when the
// simulator's panel folder holds 20,000 other entries, against the same
// restore when it holds none: the difference is what the listings of that
// folder (and whatever else grows with it) cost, printed per entry.
#include <fstream>

#include "bench_support.h"
#include "fs5_root.h"

namespace tarnwick::bench {
namespace {

constexpr int kPanelFiles = 500;
constexpr int kOtherEntries = 20000;

void write_input(const fs::path& path, const std::string& keys) {
  std::ofstream(path, std::ios::binary) << keys;
}

// A set-up FS5 root with a panel of `kPanelFiles` files installed for the
// first plane type, and `others` entries of its own in the simulator's
// panel folder; the peak memory, in KiB, of the run that restores it.
long restore_peak_kib(const std::string& program, const fs::path& dir, int others) {
  fs::path root = dir / "fs5";
  fixture::make_fs5_root(root);
  fs::path setup = dir / "setup.txt", install = dir / "install.txt", restore = dir / "restore.txt";
  write_input(setup, "X\n");
  write_input(install, "1\nAC1\nX\nX\n");
  write_input(restore, "1\nAR\nX\nX\n");
  run_child(root, {program}, setup);
  fs::path panel = fixture::child_any_case(root, "newfiles") / "NEWPANEL" / "PANEL_01";
  fixture::write_file(panel / "BENCH.PNL", "made-up panel\r\n");
  std::string gauge(2048, 'g');
  for (int n = 0; n < kPanelFiles; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05d.GAU", n);
    fixture::write_file(panel / name, gauge);
  }
  fs::path panels = fixture::child_any_case(root, "panels");
  for (int n = 0; n < others; ++n) {
    fixture::write_file(panels / ("X" + std::to_string(n) + ".DAT"), "x");
  }
  run_child(root, {program}, install);
  if (!fs::exists(panels / "F00000.GAU")) throw std::runtime_error("the install did not happen");
  long peak = child_peak_kib(root, {program}, restore);
  if (fs::exists(panels / "F00000.GAU")) throw std::runtime_error("the restore did not happen");
  return peak;
}

void listing_memory(const std::string& program) {
  ScratchFolder scratch("listing-memory");
  fs::create_directories(scratch.path() / "empty");
  fs::create_directories(scratch.path() / "crowded");
  long empty = restore_peak_kib(program, scratch.path() / "empty", 0);
  long crowded = restore_peak_kib(program, scratch.path() / "crowded", kOtherEntries);
  double per_entry = static_cast<double>(crowded - empty) * 1024 / kOtherEntries;
  std::printf("  restore of %d files: peak %.2f MiB in an empty folder, %.2f MiB in one of %d entries\n",
              kPanelFiles, empty / 1024.0, crowded / 1024.0, kOtherEntries);
  report("peak resident memory, restore 500 in 20,000 entries", format("%.2f MiB", crowded / 1024.0),
         "< 4 MiB", crowded < 4 * 1024);
  report("the same, more than in an empty folder, an entry", format("%.0f bytes", per_entry),
         "<= 64 bytes", per_entry <= 64);
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  using namespace tarnwick::bench;
  std::string program = program_under_test(argc, argv);
  std::printf("listing memory: a panel restored beside many entries, the program alone\n");
  return run_bench("listing_memory_bench", [&] { listing_memory(program); });
}
