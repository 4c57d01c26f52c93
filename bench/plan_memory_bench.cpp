// plan_memory_bench [TARNWICK]
// The peak resident memory of the real program (the program alone, from
// its start to its exit) installing a panel whose folder holds 100,000
// files, and restoring it again: what an operation holds for each file it
// moves, printed per file of the panel.
#include <fstream>

#include "bench_support.h"
#include "panel_root.h"

namespace tarnwick::bench {
namespace {

constexpr int kFiles = 100000;
constexpr double kFloorBytesAFile = 512;

void plan_memory(const std::string& program) {
  std::printf("plan memory: a panel of %d files installed and restored, the program alone\n",
              kFiles);
  PanelRoot panels(kFiles, 0, 64);
  fs::path install = panels.root() / ".." / "install.txt";
  fs::path restore = panels.root() / ".." / "restore.txt";
  std::ofstream(install, std::ios::binary) << "1\nAC1\nX\nX\n";
  std::ofstream(restore, std::ios::binary) << "1\nAR\nX\nX\n";
  fs::path first = panels.root() / "panels" / panels.names().front();
  long installing = child_peak_kib(panels.root(), {program}, install);
  if (!fs::exists(first)) throw std::runtime_error("the install did not happen");
  long restoring = child_peak_kib(panels.root(), {program}, restore);
  if (fs::exists(first)) throw std::runtime_error("the restore did not happen");
  for (auto [what, kib] : {std::pair{"install", installing}, std::pair{"restore", restoring}}) {
    double per_file = static_cast<double>(kib) * 1024 / kFiles;
    char name[96];
    std::snprintf(name, sizeof name, "peak resident memory, %s of %d files, a file", what, kFiles);
    report(name, format("%.0f bytes", per_file) + format(" (%.1f MiB)", kib / 1024.0),
           format("<= %.0f bytes", kFloorBytesAFile), per_file <= kFloorBytesAFile);
  }
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  using namespace tarnwick::bench;
  std::string program = program_under_test(argc, argv);
  return run_bench("plan_memory_bench", [&] { plan_memory(program); });
}
