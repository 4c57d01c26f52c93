// make_fs5_root DIR [--old] [--upper]
// Makes a synthetic FS5 root in DIR for trying tarnwick out: a fresh one by
// default, or one in the old 2.1 layout (--old), with the simulator's files
// under upper-case names if asked (--upper).
#include <cstdio>
#include <cstring>

#include "fs5_root.h"

int main(int argc, char** argv) {
  using namespace tarnwick::fixture;
  const char* dir = nullptr;
  RootOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--old") == 0) {
      options.layout = Layout::kOld;
    } else if (std::strcmp(argv[i], "--upper") == 0) {
      options.upper_case_names = true;
    } else if (dir == nullptr && argv[i][0] != '-') {
      dir = argv[i];
    } else {
      dir = nullptr;
      break;
    }
  }
  if (dir == nullptr) {
    std::fprintf(stderr, "usage: make_fs5_root DIR [--old] [--upper]\n");
    return 2;
  }
  make_fs5_root(dir, options);
  std::printf("made a %s FS5 root in %s\n",
              options.layout == Layout::kOld ? "2.1-layout" : "fresh", dir);
  return 0;
}
