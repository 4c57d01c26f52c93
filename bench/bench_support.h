// What the benchmarks share: a scratch folder on the temporary disk, a
// stopwatch, the median of a set of timings, paired rounds against a
// reference, the start of a child process and its own peak memory, and one
// way of printing a figure against its floor. Figures are printed, never
// asserted.
#ifndef TARNWICK_BENCH_BENCH_SUPPORT_H_
#define TARNWICK_BENCH_BENCH_SUPPORT_H_

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/ptrace.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tarnwick::bench {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder ($TMPDIR), removed
// with everything in it when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& label) {
    std::string pattern =
        (fs::temp_directory_path() / ("tarnwick-bench-" + label + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch folder in " + pattern);
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle]
                                : (values[middle - 1] + values[middle]) / 2;
}

// Writes back every dirty page, so that no run pays for an earlier one's
// writes. Called between runs, never inside a timed span.
inline void settle_disk() { ::sync(); }

// The program a benchmark runs: its first argument, else the one built
// beside it; an absolute path.
inline std::string program_under_test(int argc, char** argv) {
  return fs::absolute(argc > 1 ? argv[1] : TARNWICK_BINARY).string();
}

// A benchmark's main: runs `body`; a failure is said on stderr after
// `name` and ends with status 1.
template <typename Body>
int run_bench(const char* name, Body body) {
  try {
    body();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, error.what());
    return 1;
  }
  return 0;
}

// "  NAME ........ FIGURE   target TARGET   PASS"
inline void report(const char* name, const std::string& figure,
                   const std::string& target, bool pass) {
  std::printf("  %-48s %-26s floor %-10s %s\n", name, figure.c_str(),
              target.c_str(), pass ? "PASS" : "MISS");
  std::fflush(stdout);
}

// "  NAME ........ FIGURE" for a figure that has no floor of its own.
inline void report_figure(const char* name, const std::string& figure) {
  std::printf("  %-48s %-26s\n", name, figure.c_str());
  std::fflush(stdout);
}

inline std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// A figure taken in rounds: its median and the lowest and highest round.
struct Spread {
  double median = 0;
  double low = 0;
  double high = 0;
};

inline Spread spread_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {median(values), values.front(), values.back()};
}

// "1.23 (1.10-1.41)", each number printed with `pattern`.
inline std::string format_spread(const char* pattern, const Spread& spread) {
  std::string text = format(pattern, spread.median);
  text += " (" + format(pattern, spread.low) + "-" + format(pattern, spread.high) + ")";
  return text;
}

// Runs `ours` and `reference` in turn, `rounds` times (ours, reference,
// ours, reference...), so that both meet the same state of a noisy
// machine, and gives the spread of the per-round ratios ours / reference
// (each a time in seconds).
inline Spread paired_ratio(int rounds, const std::function<double()>& ours,
                           const std::function<double()>& reference) {
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    double a = ours();
    double b = reference();
    ratios.push_back(a / b);
  }
  return spread_of(ratios);
}

// As paired_ratio, against several references: each round runs ours,
// then every reference in turn; the spread of each reference's ratios.
inline std::vector<Spread> paired_ratios(int rounds, const std::function<double()>& ours,
                                         const std::vector<std::function<double()>>& references) {
  std::vector<std::vector<double>> ratios(references.size());
  for (int round = 0; round < rounds; ++round) {
    double a = ours();
    for (size_t i = 0; i < references.size(); ++i) ratios[i].push_back(a / references[i]());
  }
  std::vector<Spread> spreads;
  for (const std::vector<double>& each : ratios) spreads.push_back(spread_of(each));
  return spreads;
}

// Starts `argv` (argv[0] looked up on PATH) in folder `dir` with standard
// input from `input` and standard output to `output`, and waits for it;
// the seconds from start to exit. A child that fails is an error.
inline double run_child(const fs::path& dir, std::vector<std::string> argv,
                        const fs::path& input = "/dev/null",
                        const fs::path& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0666);
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  fs::path here = fs::current_path();
  fs::current_path(dir);
  Clock::time_point start = Clock::now();
  pid_t child;
  int rc = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  fs::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  waitpid(child, &status, 0);
  double taken = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " did not end with status 0");
  }
  return taken;
}

// The peak resident memory, in KiB, of `argv` alone, run as run_child
// does. A child's rusage counts the pages of the process it was started
// from as well (the memory map it replaced at exec), so on Linux the
// child is stopped at its exit and the high-water mark of its own memory
// map read then (VmHWM); elsewhere, or where it cannot be traced, the
// rusage figure is all there is, an upper bound.
inline long child_peak_kib(const fs::path& dir, std::vector<std::string> argv,
                           const fs::path& input = "/dev/null") {
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start " + argv[0]);
  if (child == 0) {
    int in = open(input.c_str(), O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || chdir(dir.c_str()) != 0) {
      _exit(127);
    }
#ifdef __linux__
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
#endif
    execvp(args[0], args.data());
    _exit(127);
  }
  long peak_kib = -1;
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
#ifdef __linux__
  // Stopped at the exec (when traced): from there on, stopped once more at
  // the exit, with its memory still there to be looked at.
  if (WIFSTOPPED(status)) {
    ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    for (;;) {
      wait4(child, &status, 0, &usage);
      if (!WIFSTOPPED(status)) break;
      if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        std::ifstream proc("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(proc, line);) {
          if (line.rfind("VmHWM:", 0) == 0) peak_kib = std::stol(line.substr(6));
        }
        ptrace(PTRACE_CONT, child, nullptr, nullptr);
        continue;
      }
      // Any other stop is a signal for the child: passed on.
      ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(long{WSTOPSIG(status)}));
    }
  }
#endif
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " did not end with status 0");
  }
  if (peak_kib < 0) {
#ifdef __APPLE__
    peak_kib = usage.ru_maxrss / 1024;  // macOS counts bytes, Linux KiB
#else
    peak_kib = usage.ru_maxrss;
#endif
  }
  return peak_kib;
}

// What the benchmarks against cp share.
// Seconds taken by `cp FROM TO`, process start and exit included.
double time_cp(const fs::path& from, const fs::path& to) {
  std::string from_text = from.string(), to_text = to.string();
  char* argv[] = {const_cast<char*>("cp"), from_text.data(), to_text.data(), nullptr};
  Clock::time_point start = Clock::now();
  pid_t child;
  if (posix_spawnp(&child, "cp", nullptr, nullptr, argv, environ) != 0) {
    throw std::runtime_error("cannot start cp");
  }
  int status = 0;
  waitpid(child, &status, 0);
  double taken = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("cp failed");
  return taken;
}

// `size` bytes that no file system can store as holes or compress away.
void write_noise_file(const fs::path& path, uint64_t size) {
  std::ofstream out(path, std::ios::binary);
  std::vector<uint64_t> block(1 << 17);  // 1 MiB
  uint64_t state = 0x9e3779b97f4a7c15u;  // any odd start will do
  for (uint64_t written = 0; written < size; written += block.size() * 8) {
    for (uint64_t& word : block) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      word = state;
    }
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(std::min<uint64_t>(block.size() * 8, size - written)));
  }
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

bool same_bytes(const fs::path& a, const fs::path& b) {
  std::ifstream in_a(a, std::ios::binary), in_b(b, std::ios::binary);
  std::vector<char> block_a(1 << 20), block_b(1 << 20);
  for (;;) {
    in_a.read(block_a.data(), static_cast<std::streamsize>(block_a.size()));
    in_b.read(block_b.data(), static_cast<std::streamsize>(block_b.size()));
    if (in_a.gcount() != in_b.gcount()) return false;
    if (in_a.gcount() == 0) return true;
    if (std::memcmp(block_a.data(), block_b.data(), static_cast<size_t>(in_a.gcount())) != 0) {
      return false;
    }
  }
}

}  // namespace tarnwick::bench

#endif  // TARNWICK_BENCH_BENCH_SUPPORT_H_
