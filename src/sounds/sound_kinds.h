// The two kinds of engine sound and every name that differs between them:
// the add-on folder the user fills, the fixed command line that lists it,
// the simulator's file that is replaced and its backup in home.
//
// Kind 1 is the propeller sound; every other kind number is the jet sound,
// so that no number can pick a folder outside these two.
#ifndef TARNWICK_SOUNDS_SOUND_KINDS_H_
#define TARNWICK_SOUNDS_SOUND_KINDS_H_

#include <string_view>

#include "menu/tree.h"

namespace tarnwick {

inline constexpr int kPropellerSound = 1;
inline constexpr int kJetSound = 2;

struct SoundKind {
  // Run at home: the bare names of the sound folder, in name order, into
  // the listing file.
  std::string_view listing_command;
  // The simulator's file that the installation replaces, as messages name it.
  std::string_view installed_name;
  // The sound folder seen from home, where the chosen entry is read.
  std::string_view folder_from_home;
  // The simulator's own sound file and its backup in home (tree.h).
  const SimulatorBackup* own;
  // The letter of the add-on unit an installed sound of this kind is to
  // the engine (sound_units.h: "SOUND_P").
  char unit_letter;
};

// The simulator folder the sounds go to, as the add-on engine names it.
inline constexpr std::string_view kSoundFolder = "SOUND";

inline constexpr SoundKind kPropellerKind = {
    "dir /b /on ..\\sound_p > sound.lst", "PROP.WAV", "..\\sound_p",
    backup_named("sound", "prop.wav"),    'P',
};

inline constexpr SoundKind kJetKind = {
    "dir /b /on ..\\sound_j > sound.lst", "JET1.WAV", "..\\sound_j",
    backup_named("sound", "jet1.wav"),    'J',
};

static_assert(kPropellerKind.own->file == "prop.wav" && kJetKind.own->file == "jet1.wav");

constexpr const SoundKind& sound_kind(int kind_number) {
  return kind_number == kPropellerSound ? kPropellerKind : kJetKind;
}

// Run at home after an installation.
inline constexpr std::string_view kDeleteSoundListing = "del sound.lst";

}  // namespace tarnwick

#endif  // TARNWICK_SOUNDS_SOUND_KINDS_H_
