// What the Sound manager's tests share: an FS5 root that a first run has set
// up, the menu run from its root as main-menu choice 2 runs it, the expected
// screens, and a disk on which things happen right after the sound listing
// is written (a listed file vanishes, the listing is damaged) or the reads of
// one file fail.
#ifndef TARNWICK_SOUNDS_SOUND_TEST_FIXTURE_H_
#define TARNWICK_SOUNDS_SOUND_TEST_FIXTURE_H_

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fs5_root.h"
#include "platform/host_path.h"
#include "shell/addon_kinds.h"
#include "sounds/engine_sound_menu.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick::sound_test {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

inline const std::string kSoundMenu =
    "\n"
    "                                ENGINE SOUND MENU\n"
    "\n"
    "\n"
    "1.  Change PROP.WAV sound file.\n"
    "2.  Change JET1.WAV sound file.\n"
    "\n"
    "3.  Restore default PROP.WAV sound file.\n"
    "4.  Restore default JET1.WAV sound file.\n"
    "\n"
    "X.  Exit to main menu.\n"
    "\n"
    "Enter your choice, and press Enter ?";

// The list screen of these entries, numbered from 1.
inline std::string list_screen(const Names& entries) {
  std::string screen;
  for (size_t i = 0; i < entries.size(); ++i) {
    screen += std::to_string(i + 1) + ".  " + entries[i] + "\n";
  }
  return screen + "\nX.  Exit to main menu.\n\nEnter your choice, and press Enter?";
}

inline const std::string kOneCopied = "        1 file(s) copied\n";

// Made-up sound bytes naming `label`, filled up to `size`, with bytes that
// a text copy or a copy that stops early would change.
inline std::string sound_bytes(const std::string& label, size_t size = 0) {
  std::string bytes = "made-up sound " + label + std::string("\x00\x1a\r\n\xff\r", 6);
  while (bytes.size() < size) bytes += static_cast<char>(bytes.size() * 7 % 256);
  return bytes;
}

// A disk that runs `after_listing` each time the listing file has been put
// in place, and fails every read of a file named `unreadable`.
class SoundDisk : public FaultyFs {
 public:
  explicit SoundDisk(RawFs& inner) : FaultyFs(inner) {}

  std::function<void()> after_listing;
  std::string unreadable;  // on-disk name
  int listings_written = 0;

  bool rename(const std::string& from, const std::string& to) override {
    bool done = FaultyFs::rename(from, to);
    if (done && host_base_name(to) == "SOUND.LST") {
      ++listings_written;
      if (after_listing) after_listing();
    }
    return done;
  }
  int open_read(const std::string& path) override {
    read_failed_ = false;
    int handle = FaultyFs::open_read(path);
    bool bad = !unreadable.empty() && host_base_name(path) == unreadable;
    if (handle >= 0 && bad) bad_handles_.insert(handle);
    if (handle >= 0 && !bad) bad_handles_.erase(handle);
    return handle;
  }
  long read(int handle, char* buffer, size_t size) override {
    read_failed_ = bad_handles_.count(handle) != 0;
    return read_failed_ ? -1 : FaultyFs::read(handle, buffer, size);
  }
  int last_error() const override {
    return read_failed_ ? EIO : FaultyFs::last_error();
  }

 private:
  std::set<int> bad_handles_;
  bool read_failed_ = false;
};

// An FS5 root set up by a first run, with its folders named as that run
// made them.
class SoundTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  // The simulator's own sound file ("prop.wav", "jet1.wav").
  fs::path simulator_sound(const std::string& name) const {
    return root() / "sound" / name;
  }
  std::string original(const std::string& name) const {
    return fixture::simulator_content(name);
  }

  // The engine sound menu run from the FS5 root with `input`, as main-menu
  // choice 2 runs it; it must come back to the root. Returns the output.
  std::string run_menu(const std::string& input, RawFs* raw = nullptr) {
    test::Session session(root(), input, raw);
    engine_sound_menu(session.dos, addon_kinds());
    EXPECT_EQ(session.dos.current_dir(), root().string()) << input;
    return session.output();
  }
};

}  // namespace tarnwick::sound_test

#endif  // TARNWICK_SOUNDS_SOUND_TEST_FIXTURE_H_
