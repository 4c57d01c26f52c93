// Sample sounds for the demo root and the tests: made-up bytes, not sound,
// under 8.3 names, each naming itself and holding a few bytes that a text
// copy would change, so an installed sound shows where it came from.
#include <cstdio>

#include "fs5_root.h"

namespace tarnwick::fixture {
namespace fs = std::filesystem;
namespace {

struct SampleSound {
  const char* folder;  // inside NEWFILES
  const char* name;
};

constexpr SampleSound kSampleSounds[] = {
    {"sound_p", "PROPSOFT.WAV"},
    {"sound_p", "PROPLOUD.WAV"},
    {"sound_j", "JETROAR.WAV"},
};

std::string sample_content(std::string_view name) {
  std::string content = "made-up engine sound ";
  content.append(name);
  content.append("\r\n");
  content.append(std::string("\x00\x1a\r\n\xff", 5));
  return content;
}

}  // namespace

void add_sample_sounds(const fs::path& root, int extra_prop_sounds) {
  fs::path newfiles = child_any_case(root, "newfiles");
  for (const SampleSound& sound : kSampleSounds) {
    write_file(child_any_case(newfiles, sound.folder) / sound.name,
               sample_content(sound.name));
  }
  fs::path prop_folder = child_any_case(newfiles, "sound_p");
  for (int number = 1; number <= extra_prop_sounds; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "EXTRA%03d.WAV", number);
    write_file(prop_folder / name, sample_content(name));
  }
}

}  // namespace tarnwick::fixture
