#include "sounds/install_sound.h"

#include "menu/folder_guard.h"
#include "sounds/sound_messages.h"
#include "sounds/working_copy.h"

namespace tarnwick {
namespace {

void say_not_installed(Console& console, const SoundKind& kind,
                       std::string_view entry, Outcome outcome) {
  console.write(kind.installed_name);
  console.write(sound_messages::kNotReplaced);
  console.write(entry);
  if (names_sound_entry(entry)) {
    console.write(sound_messages::kNotCopied);
    console.write(cause_text(outcome.cause));
    console.write(sound_messages::kCauseEnd);
  } else {
    console.write(sound_messages::kNotAnEntryName);
  }
  console.write('\n');
}

}  // namespace

void install_sound(Dos& dos, const SoundKind& kind, std::string_view entry) {
  FolderGuard home(dos);
  if (!home.enter(kind.enter_folder)) return;

  Outcome copied = make_working_copy(dos, entry);
  if (copied) {
    dos.run_command(kind.install_command);
    // A TEMP.WAV that was itself the chosen entry is the user's file.
    if (!is_working_copy(entry)) dos.delete_file(kWorkingCopy);
  } else {
    say_not_installed(dos.console(), kind, entry, copied);
  }

  dos.run_command(kHomeFromSoundFolder);
  if (!home.at_home()) home.go_home();
  dos.run_command(kDeleteSoundListing);
}

}  // namespace tarnwick
