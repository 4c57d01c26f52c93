// The two kinds of engine sound and every name that differs between them:
// the add-on folder the user fills, the fixed command lines that list it,
// enter it and install from it, and the simulator's file that is replaced.
//
// Kind 1 is the propeller sound; every other kind number is the jet sound,
// so that no number can pick a folder outside these two.
#ifndef TARNWICK_SOUNDS_SOUND_KINDS_H_
#define TARNWICK_SOUNDS_SOUND_KINDS_H_

#include <string_view>

namespace tarnwick {

inline constexpr int kPropellerSound = 1;
inline constexpr int kJetSound = 2;

struct SoundKind {
  // Run at home: the bare names of the sound folder, in name order, into
  // the listing file.
  std::string_view listing_command;
  // Run at home: into the sound folder.
  std::string_view enter_folder;
  // Run in the sound folder: the working copy over the simulator's sound.
  std::string_view install_command;
  // The simulator's file that the installation replaces, as messages name it.
  std::string_view installed_name;
};

inline constexpr SoundKind kPropellerKind = {
    "dir /b /on ..\\sound_p > sound.lst",
    "cd ..\\sound_p",
    "copy temp.wav ..\\..\\sound\\prop.wav",
    "PROP.WAV",
};

inline constexpr SoundKind kJetKind = {
    "dir /b /on ..\\sound_j > sound.lst",
    "cd ..\\sound_j",
    "copy temp.wav ..\\..\\sound\\jet1.wav",
    "JET1.WAV",
};

constexpr const SoundKind& sound_kind(int kind_number) {
  return kind_number == kPropellerSound ? kPropellerKind : kJetKind;
}

// Run in a sound folder: back home.
inline constexpr std::string_view kHomeFromSoundFolder = "cd ..\\spdata";
// Run at home after an installation.
inline constexpr std::string_view kDeleteSoundListing = "del sound.lst";

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_SOUND_KINDS_H_
