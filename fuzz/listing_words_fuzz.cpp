// The listing files ("dirlist.lst", "sound.lst") are read as words of a DOS
// text file: for any bytes, every word is non-empty and free of white
// space, carriage returns and byte 26, reading ends, and a word is only
// ever taken for a sound entry when it is a plain 8.3 name of its folder.
#include <string>

#include "fuzz_scratch.h"
#include "fuzz_target.h"
#include "platform/dos_names.h"
#include "platform/file_stream.h"
#include "sounds/working_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwick;
  std::string content(reinterpret_cast<const char*>(data), size);
  std::string path = (fuzz_scratch() / "SOUND.LST").string();
  fuzz_put(path, content);
  HostFs fs;
  InFile in(fs, path, StreamMode::kText);
  size_t words = 0;
  for (std::string word = in.read_word(); !in.failed(); word = in.read_word()) {
    fuzz_check(++words <= size);
    fuzz_check(!word.empty());
    fuzz_check(word.find_first_of(" \t\r\n\x1a") == std::string::npos);
    if (names_sound_entry(word)) {
      fuzz_check(word.size() <= 12 && is_valid_dos_name(word) && !is_device_name(word));
      fuzz_check(word.find_first_of("\\/") == std::string::npos && word.find("..") == std::string::npos);
    }
  }
  return 0;
}
