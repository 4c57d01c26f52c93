// panels_bench: installing and then restoring a panel whose folder holds
// many gauges and pictures, for each of the twelve plane types in turn, in
// a synthetic FS5 root that the program has set up. Reports the median
// time of one install and restore pair for a folder of 500 files and of
// 5,000, and how much the tenfold folder costs (target: at most 12 times,
// that is linear, not quadratic). Figures are printed, never asserted.
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "fs5_root.h"
#include "panels/install_panel.h"
#include "panels/plane_types.h"
#include "panels/restore_panel.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"

namespace tarnwick::bench {
namespace {

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An FS5 root, set up, whose panel folder 1 holds a panel file and
// `files` gauges and pictures of 2 KiB each.
void make_root(const fs::path& root, int files) {
  fixture::make_fs5_root(root);
  {
    ScriptedConsoleIo io("X\n");
    Console console(io);
    HostFs host;
    Dos dos(host, console, root.string());
    ProgramState state;
    run_program(dos, state);
  }
  fs::path folder = root / "NEWFILES" / "NEWPANEL" / "PANEL_01";
  std::string line = "made-up panel line\r\n";
  std::string panel;
  for (int i = 0; i < 200; ++i) panel += line;
  write_bytes(folder / "BENCH.PNL", panel);
  std::string gauge(2048, 'g');
  for (int n = 0; n < files; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05d.%s", n, n % 2 == 0 ? "GAU" : "PIX");
    write_bytes(folder / name, gauge);
  }
}

// The median seconds of one install and restore pair over the twelve types.
double pair_time(int files) {
  ScratchFolder scratch("panels");
  fs::path root = scratch.path() / "fs5";
  make_root(root, files);
  settle_disk();
  ScriptedConsoleIo io("");
  Console console(io);
  HostFs host;
  Dos dos(host, console, root.string());  // the FS5 root is the top of the view
  if (dos.change_dir("newfiles\\spdata") != 0) throw std::runtime_error("no home folder");
  PanelSelection selection{"BENCH.PNL", 1};
  std::vector<double> times;
  for (const PlaneType& type : kPlaneTypes) {
    Clock::time_point start = Clock::now();
    Outcome installed = install_panel(dos, selection, type.letter);
    Outcome restored = restore_panel(dos, PanelSelection{}, type.letter);
    times.push_back(seconds_since(start));
    console.flush();
    if (!installed || !restored || !fs::exists(root / "panels") ||
        fs::exists(root / "panels" / "F00000.GAU")) {
      throw std::runtime_error("an install and restore pair did not do its work:\n" + io.output());
    }
    io.clear_output();
  }
  return median(times);
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  using namespace tarnwick::bench;
  try {
    std::printf("panel install and restore, each of the twelve plane types in turn\n");
    double small = pair_time(500);
    double large = pair_time(5000);
    report("one install and restore, 500 files", format("%.1f ms", small * 1e3), "-", true);
    report("one install and restore, 5,000 files", format("%.1f ms", large * 1e3), "-",
           true);
    double growth = large / small;
    report("5,000 files / 500 files", format("%.2f", growth), "<= 12", growth <= 12.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "panels_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
