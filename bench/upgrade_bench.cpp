// The upgrade of an old-layout tree whose sound folder holds many files,
// timed in-process on a scratch folder:
//  1. the check of what arrived alone (every old file found again in the
//     NEWFILES tree and compared), for 1,000 and for 10,000 sound files;
//  2. the whole upgrade at start-up, for the same two sizes.
// The cost must grow with the number of files, not with its square: the
// figure is the time per file at 10,000 against the time per file at 1,000.
//  3. the whole upgrade of 10,000 sound files against `cp -a` of the old
//     tree into its new place, `mv` of a folder there, `sync -f` of the new
//     tree (the same durability: all of it on the disk before the old tree
//     goes) and `rm -rf` of the old tree, in paired rounds.
#include <fstream>

#include "bench_support.h"
#include "fs5_root.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/upgrade_tree.h"
#include "testing/scripted_session.h"

namespace tarnwick::bench {
namespace {

struct Session : ScriptedSession {
  using ScriptedSession::ScriptedSession;
  ProgramState state;
};

void write_small(const fs::path& path, int number) {
  std::ofstream(path, std::ios::binary) << "made-up sound " << number << "\r\n";
}

std::string sound_name(int number, bool upper) {
  char name[32];
  std::snprintf(name, sizeof name, upper ? "S%05d.WAV" : "s%05d.wav", number);
  return name;
}

// An FS5 root of the old layout whose sound_p holds `count` more sounds.
fs::path make_old_root(const fs::path& dir, int count) {
  fs::path root = dir / "fs5";
  fixture::make_fs5_root(root, {fixture::Layout::kOld});
  for (int i = 0; i < count; ++i) {
    write_small(root / "newpanel" / "sound_p" / sound_name(i, false), i);
  }
  return root;
}

// Runs the program once in `root`; what it printed.
std::string run_in(const fs::path& root) {
  Session session(root, "X\n");
  run_program(session.dos, session.state);
  session.console.flush();
  return session.io.output();
}

// Seconds taken by the check alone, on a root that an upgrade has brought
// over and whose old tree has then been made again as it was: every old
// file is found in its new place.
double time_check(int count) {
  ScratchFolder scratch("check");
  fs::path root = make_old_root(scratch.path(), count);
  run_in(root);
  make_old_root(scratch.path(), count);
  settle_disk();
  Session session(root);
  Clock::time_point start = Clock::now();
  std::string missing;
  Outcome checked = check_old_tree_arrived(session.dos, &missing);
  double taken = seconds_since(start);
  if (!checked.ok()) throw std::runtime_error("the check did not see " + missing + " arrive");
  return taken;
}

// Seconds taken by a whole start of the program that upgrades the tree.
double time_upgrade(int count) {
  ScratchFolder scratch("upgrade");
  fs::path root = make_old_root(scratch.path(), count);
  settle_disk();
  Clock::time_point start = Clock::now();
  std::string output = run_in(root);
  double taken = seconds_since(start);
  if (fs::exists(root / "newpanel") ||
      !fs::exists(root / "NEWFILES" / "SOUND_P" / sound_name(count - 1, true))) {
    throw std::runtime_error("the upgrade did not finish:\n" + output);
  }
  return taken;
}

// Seconds taken by the shell's tools for what the upgrade does to the old
// tree of `root`.
double time_tools(const fs::path& root) {
  return run_child(root, {"cp", "-a", "newpanel", "NEWFILES"}) +
         run_child(root, {"mv", "NEWFILES/sound_p", "NEWFILES/SOUND_P"}) +
         run_child(root, {"sync", "-f", "NEWFILES"}) + run_child(root, {"rm", "-rf", "newpanel"});
}

void report_against_tools() {
  constexpr int kRounds = 3;
  constexpr int kFiles = 10000;
  int round = 0;
  Spread ratio = paired_ratio(
      kRounds, [&] { return time_upgrade(kFiles); },
      [&] {
        ScratchFolder scratch("tools" + std::to_string(++round));
        fs::path root = make_old_root(scratch.path(), kFiles);
        settle_disk();
        return time_tools(root);
      });
  std::printf("whole upgrade of %d sound files against cp -a, mv, sync -f, rm -rf (%d paired rounds)\n",
              kFiles, kRounds);
  report("upgrade / cp -a, mv, sync -f and rm -rf", format_spread("%.2f", ratio), "<= 2",
         ratio.median <= 2);
}

void report_pair(const char* what, double (*timed)(int)) {
  constexpr int kSmall = 1000;
  constexpr int kLarge = 10000;
  double small = timed(kSmall);
  double large = timed(kLarge);
  double growth = (large / kLarge) / (small / kSmall);
  std::printf("%s\n", what);
  std::printf("  %d sound files %.3f s, %d sound files %.3f s\n", kSmall, small, kLarge, large);
  std::string label = std::string(what) + ": per file, 10,000 / 1,000";
  report(label.c_str(), format("%.2f", growth), "<= 2.00", growth <= 2.0);
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  using namespace tarnwick::bench;
  return run_bench("tarnwick_upgrade_bench", [] {
    report_pair("check of what arrived", time_check);
    report_pair("whole upgrade at start-up", time_upgrade);
    report_against_tools();
  });
}
