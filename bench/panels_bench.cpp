// panels_bench: a panel whose folder holds many gauges and pictures,
// installed and restored in-process in a synthetic FS5 root that the
// program has set up, one plane type after another, with the listings
// forgotten before each operation as a wait for the user forgets them.
// Rounds are paired (the two runs of a round alternate) and a figure is
// the median of the rounds' ratios, with the lowest and highest:
//  - install and restore of 500 files against `cp` and `rm` of the same
//    files (one process each, the files named on the command line), and
//    against the durable floors (durable_floors.h);
//  - the restore of 500 files when the simulator's panel folder holds
//    20,000 other entries, against the same restore when it holds none;
//  - the restore of 5,000 files against the restore of 500: linear, not
//    quadratic.
#include <cstdio>

#include "bench_support.h"
#include "durable_floors.h"
#include "panel_root.h"

namespace tarnwick::bench {
namespace {

constexpr int kRounds = 11;

// Seconds taken by `cp` of the files into an empty folder and `rm` of them.
double cp_and_rm(const PanelRoot& panels, const fs::path& target) {
  fs::create_directories(target);
  std::vector<std::string> cp{"cp"}, rm{"rm"};
  for (const std::string& name : panels.names()) {
    cp.push_back((panels.folder() / name).string());
    rm.push_back(name);
  }
  cp.push_back(target.string());
  return run_child(target, cp) + run_child(target, rm);
}

void panels() {
  std::printf("panel install and restore, in-process, %d paired rounds each\n", kRounds);
  PanelRoot small(500, 0);
  ScratchFolder reference("cp");
  std::vector<fs::path> sources;
  for (const std::string& name : small.names()) sources.push_back(small.folder() / name);
  std::vector<std::vector<double>> times(4);
  auto kept = [&](size_t which, double taken) {
    times[which].push_back(taken);
    return taken;
  };
  std::vector<Spread> against = paired_ratios(
      kRounds, [&] { return kept(0, small.install() + small.restore()); },
      {[&] { return kept(1, cp_and_rm(small, reference.path() / "panels")); },
       [&] { return kept(2, durable_program(sources, reference.path() / "durable")); },
       [&] { return kept(3, durable_shell(sources, reference.path() / "shell")); }});
  std::printf(
      "  median ms: tarnwick %.1f, cp and rm %.1f, durable program %.1f, durable shell %.1f\n",
      median(times[0]) * 1e3, median(times[1]) * 1e3, median(times[2]) * 1e3,
      median(times[3]) * 1e3);
  report("install and restore 500 / cp and rm of them", format_spread("%.2f", against[0]), "<= 2.5",
         against[0].median <= 2.5);
  report("the same / the minimal durable program", format_spread("%.2f", against[1]), "<= 1.2",
         against[1].median <= 1.2);
  report_figure("the same / cp, sync -f, rm, sync -f", format_spread("%.2f", against[2]));

  PanelRoot crowded(500, 20000);
  std::vector<double> crowded_s, empty_s;
  Spread full_folder = paired_ratio(
      kRounds,
      [&] {
        crowded.install();
        crowded_s.push_back(crowded.restore());
        return crowded_s.back();
      },
      [&] {
        small.install();
        empty_s.push_back(small.restore());
        return empty_s.back();
      });
  std::printf("  median ms: restore 500 beside 20,000 entries %.1f, in an empty folder %.1f\n",
              median(crowded_s) * 1e3, median(empty_s) * 1e3);
  report("restore 500, 20,000-entry folder / empty", format_spread("%.2f", full_folder),
         "<= 2", full_folder.median <= 2);

  PanelRoot large(5000, 0);
  Spread growth = paired_ratio(
      kRounds,
      [&] {
        large.install();
        return large.restore();
      },
      [&] {
        small.install();
        return small.restore();
      });
  report("restore 5,000 files / 500 files", format_spread("%.2f", growth), "<= 11",
         growth.median <= 11);
}

}  // namespace
}  // namespace tarnwick::bench

int main() { return tarnwick::bench::run_bench("panels_bench", tarnwick::bench::panels); }
