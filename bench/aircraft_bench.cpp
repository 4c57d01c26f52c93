// tarnwick_aircraft_bench
// The Aircraft manager on a full house: all 80 slot folders filled, each
// with an aircraft file and 50 texture files of names of its own.
//  - first visit: the scan of the 80 folders and the menu, left with X;
//  - install and remove: slots 1 to N each installed and then removed
//    again, one after another, through the menu, for N = 10, 20, 40, 80,
//    to show that the time a slot does not grow with N (linear, not
//    quadratic; the conflict search is 80 lookups per install by its
//    nature).
// Everything runs in-process on the real disk under $TMPDIR; each slot mark
// is flushed to the disk (twice per install or removal), as in real use.
#include <time.h>

#include <string>
#include <vector>

#include "aircraft/aircraft_manager.h"
#include "aircraft/aircraft_state.h"
#include "bench_support.h"
#include "set_up_root.h"
#include "fs5_root.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "shell/addon_kinds.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "testing/scripted_console_io.h"

namespace tarnwick::bench {
namespace {

constexpr int kTexturesPerSlot = 50;
constexpr int kRounds = 5;

// A set-up FS5 root whose first `slots` slot folders hold an aircraft.
void make_root(const fs::path& root, int slots) {
  make_set_up_root(root);
  fs::path aircraft = root / "NEWFILES" / "AIRCRAFT";
  for (int slot = 1; slot <= slots; ++slot) {
    char folder[32], name[32];
    std::snprintf(folder, sizeof folder, "PLANE_%02d", slot);
    std::snprintf(name, sizeof name, "AIR%02d.AIR", slot);
    const std::string content(512, 'a');
    fixture::write_file(aircraft / folder / name, content);
    for (int texture = 0; texture < kTexturesPerSlot; ++texture) {
      std::snprintf(name, sizeof name, "S%02dT%02d.%dAF", slot, texture, texture % 10);
      fixture::write_file(aircraft / folder / name, content);
    }
  }
}

// The processor time of this process so far, in seconds: unlike the wall
// time it leaves out the waits for the disk flushes, so it shows how the
// work itself grows.
double cpu_seconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Timing {
  double wall = 0;
  double cpu = 0;
};

// Runs the manager from the root with `answers`; the time it took.
Timing run_manager(const fs::path& root, AircraftState& state, const std::string& answers) {
  ScriptedConsoleIo io(answers);
  Console console(io);
  HostFs host;
  Dos dos(host, console, root.string());
  Clock::time_point start = Clock::now();
  double cpu_start = cpu_seconds();
  run_aircraft_manager(dos, state, addon_kinds());
  console.flush();
  return {seconds_since(start), cpu_seconds() - cpu_start};
}

// Every slot from 1 to `slots` chosen twice in a row: installed, removed.
std::string install_and_remove_answers(int slots) {
  std::string answers;
  for (int slot = 1; slot <= slots; ++slot) {
    answers += std::to_string(slot) + "\n" + std::to_string(slot) + "\n";
  }
  return answers + "X\n";
}

void aircraft_manager() {
  std::printf("aircraft manager: 80 slots of 1 aircraft and %d texture files each,"
              " median of %d rounds\n", kTexturesPerSlot, kRounds);
  ScratchFolder scratch("aircraft");
  fs::path root = scratch.path() / "fs5";
  make_root(root, kAircraftFolderCount);

  std::vector<double> first_visits;
  for (int round = 0; round < kRounds; ++round) {
    settle_disk();
    AircraftState state;
    first_visits.push_back(run_manager(root, state, "X\n").wall);
  }
  double first_visit = median(first_visits);
  std::printf("  first visit (scan of 80 folders, menu): %.1f ms\n", first_visit * 1e3);

  // Installing and removing slots leaves the root as it was, so every
  // round starts from the same root.
  AircraftState scanned;
  run_manager(root, scanned, "X\n");
  double cpu_per_slot_at_10 = 0, cpu_per_slot_at_80 = 0;
  for (int slots : {10, 20, 40, 80}) {
    std::vector<double> walls, cpus;
    for (int round = 0; round < kRounds; ++round) {
      settle_disk();
      Timing both = run_manager(root, scanned, install_and_remove_answers(slots));
      walls.push_back(both.wall / slots);
      cpus.push_back(both.cpu / slots);
    }
    double wall_per_slot = median(walls);
    double cpu_per_slot = median(cpus);
    if (slots == 10) cpu_per_slot_at_10 = cpu_per_slot;
    if (slots == 80) cpu_per_slot_at_80 = cpu_per_slot;
    std::printf("  install and remove slots 1 to %2d: %6.1f ms in all, %5.2f ms a slot"
                " (processor %.2f ms a slot)\n",
                slots, wall_per_slot * slots * 1e3, wall_per_slot * 1e3, cpu_per_slot * 1e3);
  }
  report("first visit (scan and menu), 80 slots", format("%.1f ms", first_visit * 1e3),
         "< 500 ms", first_visit < 0.5);
  double growth = cpu_per_slot_at_80 / cpu_per_slot_at_10;
  report("processor time a slot, 80 / 10 slots", format("%.2f", growth), "<= 1.50",
         growth <= 1.5);
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  return tarnwick::bench::run_bench("tarnwick_aircraft_bench", tarnwick::bench::aircraft_manager);
}
