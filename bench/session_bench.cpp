// session_bench [TARNWICK]
// One scripted session of the real program (first-run setup; a panel
// installed for all twelve plane types and restored; ten aircraft
// installed and removed; both sounds installed and restored) against a
// shell script that does the same file operations with one process per
// command line (session_baseline.sh), as the old program had them done;
// then the same session in-process with every flush of the disk turned off,
// against itself with them on, to show what the flushes cost; and the
// program's own peak resident memory. The script is also timed with
// `sync -f` after each command line that changes the disk (DURABLE set),
// the shell's durable floor. Rounds are paired: the two runs of a
// round alternate, and the figure is the median of the rounds' ratios.
#include <fstream>

#include "bench_support.h"
#include "fs5_root.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "testing/scripted_console_io.h"

namespace tarnwick::bench {
namespace {

constexpr int kRounds = 11;

// The host's disk with every flush turned off: what the session would cost
// if nothing had to survive a power cut.
class UnflushedHostFs : public HostFs {
 public:
  bool sync(int) override { return true; }
  bool sync_dir(const std::string&) override { return true; }
  Outcome sync_batch(const std::vector<std::string>&, const std::vector<std::string>&) override {
    return Outcome::success();
  }
};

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

// An FS5 root with the add-ons, made outside any timed span.
fs::path fresh_root(const fs::path& dir, const char* name) {
  fs::path root = dir / name;
  fixture::make_fs5_root(root);
  add_add_ons(root);
  return root;
}

// The setup and the session, in-process on `fs`; the seconds taken.
double in_process(RawFs& fs, const fs::path& root) {
  Clock::time_point start = Clock::now();
  for (const std::string& input : {std::string("X\n"), session_input()}) {
    ScriptedConsoleIo io(input);
    Console console(io);
    Dos dos(fs, console, root.string());
    ProgramState state;
    run_program(dos, state);
  }
  return seconds_since(start);
}

void session(const std::string& program, const std::string& script) {
  ScratchFolder scratch("session");
  fs::path input = scratch.path() / "input.txt";
  fs::path setup_input = scratch.path() / "setup.txt";
  std::ofstream(input, std::ios::binary) << session_input();
  std::ofstream(setup_input, std::ios::binary) << "X\n";
  int round = 0;
  auto next_folder = [&] { return scratch.path() / ("round" + std::to_string(++round)); };

  std::vector<double> ours, theirs, durable;
  std::vector<Spread> against = paired_ratios(
      kRounds,
      [&] {
        fs::path root = fresh_root(next_folder(), "ours");
        settle_disk();
        ours.push_back(run_child(root, {program}, setup_input) + run_child(root, {program}, input));
        return ours.back();
      },
      {[&] {
         fs::path root = fresh_root(next_folder(), "theirs");
         settle_disk();
         theirs.push_back(run_child(root, {"/bin/sh", script}));
         return theirs.back();
       },
       [&] {
         fs::path root = fresh_root(next_folder(), "durable");
         settle_disk();
         durable.push_back(run_child(root, {"/usr/bin/env", "DURABLE=1", "/bin/sh", script}));
         return durable.back();
       }});
  // The figures are how many times the scripts' time the program's is: the
  // inverse of each round's ratio.
  auto inverse = [](const Spread& ratio) {
    return Spread{1 / ratio.median, 1 / ratio.high, 1 / ratio.low};
  };
  Spread speedup = inverse(against[0]), durable_speedup = inverse(against[1]);

  HostFs host;
  UnflushedHostFs unflushed;
  std::vector<double> flushed_s, unflushed_s;
  Spread against_unflushed = paired_ratio(
      kRounds,
      [&] {
        fs::path root = fresh_root(next_folder(), "flushed");
        settle_disk();
        flushed_s.push_back(in_process(host, root));
        return flushed_s.back();
      },
      [&] {
        fs::path root = fresh_root(next_folder(), "unflushed");
        settle_disk();
        unflushed_s.push_back(in_process(unflushed, root));
        return unflushed_s.back();
      });
  std::printf("  in-process median %.1f ms with flushes, %.1f ms without\n",
              median(flushed_s) * 1e3, median(unflushed_s) * 1e3);

  fs::path root = fresh_root(next_folder(), "memory");
  long peak_kib = std::max(child_peak_kib(root, {program}, setup_input),
                           child_peak_kib(root, {program}, input));

  Spread ours_ms = spread_of(ours), theirs_ms = spread_of(theirs), durable_ms = spread_of(durable);
  std::printf(
      "  tarnwick median %.1f ms (%.1f-%.1f), the script %.1f ms (%.1f-%.1f), with sync -f %.1f ms "
      "(%.1f-%.1f), %d paired rounds each\n",
      ours_ms.median * 1e3, ours_ms.low * 1e3, ours_ms.high * 1e3, theirs_ms.median * 1e3,
      theirs_ms.low * 1e3, theirs_ms.high * 1e3, durable_ms.median * 1e3, durable_ms.low * 1e3,
      durable_ms.high * 1e3, kRounds);
  report("shell script / tarnwick wall time", format_spread("%.1f", speedup), ">= 15",
         speedup.median >= 15);
  report_figure("the script with sync -f after each change / tarnwick",
                format_spread("%.1f", durable_speedup));
  report("flushes on / flushes off (in-process)", format_spread("%.2f", against_unflushed),
         "<= 1.3", against_unflushed.median <= 1.3);
  report("peak resident memory, the program alone", format("%.2f MiB", peak_kib / 1024.0),
         "< 4 MiB", peak_kib < 4 * 1024);
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  using namespace tarnwick::bench;
  // "--root DIR": only make the session's FS5 root in DIR/session and
  // write its key script beside it, to profile one session by hand.
  if (argc == 3 && std::string(argv[1]) == "--root") {
    return run_bench("session_bench", [&] {
      fs::path root = fresh_root(argv[2], "session");
      std::ofstream(fs::path(argv[2]) / "session-keys.txt", std::ios::binary) << session_input();
    });
  }
  std::string program = program_under_test(argc, argv);
  std::string script = (fs::path(TARNWICK_SOURCE_DIR) / "bench" / "session_baseline.sh").string();
  std::printf("session: setup, a panel for twelve types in and out, ten aircraft in and out, two sounds in and out\n");
  return run_bench("session_bench", [&] { session(program, script); });
}
