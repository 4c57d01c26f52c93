// What the benchmarks share: a scratch folder on the temporary disk, a
// stopwatch, the median of a set of timings, and one way of printing a
// figure against its target. Figures are printed, never asserted.
#ifndef TARNWICK_BENCH_BENCH_SUPPORT_H_
#define TARNWICK_BENCH_BENCH_SUPPORT_H_

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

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

}  // namespace tarnwick::bench

#endif  // TARNWICK_BENCH_BENCH_SUPPORT_H_
