// A scratch folder for the fuzz targets that need files: one per process,
// made on first use below the system's temporary folder.
#ifndef TARNWICK_FUZZ_FUZZ_SCRATCH_H_
#define TARNWICK_FUZZ_FUZZ_SCRATCH_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

// Removed again when the process ends normally.
struct FuzzScratch {
  FuzzScratch() {
    std::random_device seed;
    for (;;) {
      path = std::filesystem::temp_directory_path() / ("tarnwick-fuzz-" + std::to_string(seed()));
      if (std::filesystem::create_directory(path)) return;
    }
  }
  ~FuzzScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

inline const std::filesystem::path& fuzz_scratch() {
  static const FuzzScratch scratch;
  return scratch.path;
}

inline void fuzz_put(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

#endif  // TARNWICK_FUZZ_FUZZ_SCRATCH_H_
