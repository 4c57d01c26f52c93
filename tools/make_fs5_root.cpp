// make_fs5_root DIR [--old] [--upper]
// make_fs5_root DIR --samples [--many-sounds]
// Makes a synthetic FS5 root in DIR for trying tarnwick out: a fresh one by
// default, or one in the old 2.1 layout (--old), with the simulator's files
// under upper-case names if asked (--upper). With --samples it adds sample
// panels, sounds and aircraft to a root that tarnwick has already set up
// (--many-sounds: 120 more propeller sounds, for a long list).
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "fs5_root.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: make_fs5_root DIR [--old] [--upper]\n"
               "       make_fs5_root DIR --samples [--many-sounds]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarnwick::fixture;
  const char* dir = nullptr;
  RootOptions options;
  bool samples = false;
  bool many_sounds = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--old") == 0) {
      options.layout = Layout::kOld;
    } else if (std::strcmp(argv[i], "--upper") == 0) {
      options.upper_case_names = true;
    } else if (std::strcmp(argv[i], "--samples") == 0) {
      samples = true;
    } else if (std::strcmp(argv[i], "--many-sounds") == 0) {
      many_sounds = true;
    } else if (dir == nullptr && argv[i][0] != '-') {
      dir = argv[i];
    } else {
      return usage();
    }
  }
  if (dir == nullptr || (many_sounds && !samples)) return usage();
  if (samples) {
    std::error_code error;
    if (!std::filesystem::is_directory(child_any_case(dir, "newfiles"), error)) {
      std::fprintf(stderr, "make_fs5_root: %s has no NEWFILES tree yet; run tarnwick there once first\n", dir);
      return 2;
    }
    add_sample_panels(dir);
    add_sample_sounds(dir, many_sounds ? 120 : 0);
    add_sample_aircraft(dir);
    add_sample_overwriting_addons(dir);
    std::printf("added sample panels, sounds and aircraft to %s\n", dir);
    return 0;
  }
  make_fs5_root(dir, options);
  std::printf("made a %s FS5 root in %s\n",
              options.layout == Layout::kOld ? "2.1-layout" : "fresh", dir);
  return 0;
}
