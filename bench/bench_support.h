// What the benchmarks share: a scratch folder on the temporary disk, a
// stopwatch, the median of a set of timings, and one way of printing a
// figure against its target. Figures are printed, never asserted.
#ifndef TARNWICK_BENCH_BENCH_SUPPORT_H_
#define TARNWICK_BENCH_BENCH_SUPPORT_H_

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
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

// "  NAME ........ FIGURE   target TARGET   PASS"
inline void report(const char* name, const std::string& figure,
                   const std::string& target, bool pass) {
  std::printf("  %-42s %-20s target %-8s %s\n", name, figure.c_str(),
              target.c_str(), pass ? "PASS" : "MISS");
  std::fflush(stdout);
}

inline std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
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
