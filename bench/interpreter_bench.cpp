// The built-in interpreter's "copy", timed in-process on a scratch folder:
//  1. one 256 MiB file, against the host's own `cp` of the same file;
//  2. 1,000 small files by one wildcard into a folder that already holds
//     20,000 entries, against the same into an empty folder: the cost of a
//     copy must not grow with the size of the folder it lands in.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "testing/scripted_session.h"
#include "bench_support.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "testing/scripted_console_io.h"

extern char** environ;

namespace tarnwick::bench {
namespace {

// Seconds taken by one `copy` command line; false output means it failed.
double time_copy(const fs::path& dir, const std::string& line,
                 const std::string& expect_in_output) {
  ScriptedSession session(dir);
  Clock::time_point start = Clock::now();
  session.dos.run_command(line);
  double taken = seconds_since(start);
  std::string output = session.output();
  if (output.find(expect_in_output) == std::string::npos) {
    throw std::runtime_error("\"" + line + "\" printed: " + output);
  }
  return taken;
}


void big_file_against_cp() {
  constexpr uint64_t kSize = uint64_t{256} << 20;
  constexpr int kRounds = 7;
  ScratchFolder scratch("big");
  const fs::path& dir = scratch.path();
  write_noise_file(dir / "big.bin", kSize);
  // Both tools read a source that is wholly in the page cache, and each run
  // starts with no dirty pages left over; the order alternates by round.
  std::vector<double> ours, theirs;
  for (int round = 0; round < kRounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      bool interpreter_turn = (round + turn) % 2 == 0;
      fs::remove(dir / (interpreter_turn ? "COPY.BIN" : "cp.bin"));
      settle_disk();
      if (interpreter_turn) {
        ours.push_back(time_copy(dir, "copy big.bin copy.bin", "1 file(s) copied"));
      } else {
        theirs.push_back(time_cp(dir / "big.bin", dir / "cp.bin"));
      }
    }
  }
  if (!same_bytes(dir / "big.bin", dir / "COPY.BIN") || !same_bytes(dir / "big.bin", dir / "cp.bin")) {
    throw std::runtime_error("a copy of big.bin differs from it");
  }
  double ratio = median(ours) / median(theirs);
  std::printf("copy of one 256 MiB file (median of %d runs each)\n", kRounds);
  std::printf("  interpreter %.1f ms, cp %.1f ms\n", median(ours) * 1e3, median(theirs) * 1e3);
  report("interpreter / cp wall time", format("%.2f", ratio), "<= 1.20", ratio <= 1.2);
}

void make_empty_files(const fs::path& folder, const char* pattern, int count) {
  fs::create_directory(folder);
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, pattern, i);
    int fd = open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) throw std::runtime_error("cannot make " + (folder / name).string());
    close(fd);
  }
}

void small_files_into_full_folder() {
  constexpr int kFiles = 1000;
  constexpr int kPresent = 20000;
  constexpr int kRounds = 5;
  ScratchFolder scratch("many");
  const fs::path& dir = scratch.path();
  fs::create_directory(dir / "SRC");
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", i);
    std::ofstream(dir / "SRC" / name, std::ios::binary) << std::string(512, 'a' + i % 26);
  }
  // The copies (F0000.DAT ...) land in an empty folder, or among 20,000
  // names that all sort after them, or all before them: a folder's
  // listing is kept in name order, and the copies are put in at the front
  // of it, or at its end.
  struct Case {
    const char* label;
    const char* folder;
    const char* present_pattern;  // nullptr: the folder starts empty
    std::vector<double> times;
  };
  std::vector<Case> cases = {
      {"empty folder", "EMPTY", nullptr, {}},
      {"20,000 entries, copies sort first", "FIRST", "G%05d.OLD", {}},
      {"20,000 entries, copies sort last", "LAST", "E%05d.OLD", {}},
  };
  for (Case& c : cases) {
    if (c.present_pattern == nullptr) {
      fs::create_directory(dir / c.folder);
    } else {
      make_empty_files(dir / c.folder, c.present_pattern, kPresent);
    }
  }
  const std::string expected = std::to_string(kFiles) + " file(s) copied";
  for (int round = 0; round < kRounds; ++round) {
    for (size_t turn = 0; turn < cases.size(); ++turn) {
      Case& c = cases[(round + turn) % cases.size()];
      for (int i = 0; i < kFiles; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%04d.DAT", i);
        fs::remove(dir / c.folder / name);
      }
      settle_disk();
      c.times.push_back(time_copy(dir, std::string("copy src\\*.dat ") + c.folder, expected));
    }
  }
  std::printf("copy of %d small files by one wildcard (median of %d runs each)\n", kFiles, kRounds);
  double base = median(cases[0].times);
  std::printf("  %-42s %.1f ms\n", cases[0].label, base * 1e3);
  for (size_t i = 1; i < cases.size(); ++i) {
    double taken = median(cases[i].times);
    double ratio = taken / base;
    std::string label = std::string(cases[i].label) + " / empty";
    report(label.c_str(), format("%.2f", ratio) + format(" (%.1f ms)", taken * 1e3), "<= 2.00",
           ratio <= 2.0);
  }
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  return tarnwick::bench::run_bench("tarnwick_bench", [] {
    tarnwick::bench::big_file_against_cp();
    tarnwick::bench::small_files_into_full_folder();
  });
}
