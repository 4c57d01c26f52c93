#include "sounds/install_sound.h"

#include <string>

#include "addons/addon_engine.h"
#include "platform/dos_names.h"
#include "sounds/sound_messages.h"
#include "sounds/sound_units.h"
#include "sounds/working_copy.h"

namespace tarnwick {

void install_sound(Dos& dos, const SoundKind& kind, std::string_view entry, AddOnKinds kinds) {
  if (!names_sound_entry(entry)) {
    say_not_done(dos, NotDone::kSoundReplaced, entry, sound_messages::kNotAnEntryName);
  } else {
    // The chosen file goes over the simulator's sound as one whole copy,
    // and the engine keeps what it covers; a second sound of the kind only
    // takes the first one's place, over the same original.
    Operation operation;
    operation.what = NotDone::kSoundReplaced;
    operation.kinds = kinds;
    std::string source = std::string(kind.folder_from_home) + "\\" + std::string(entry);
    operation.in.push_back(
        {sound_unit(kind),
         {{{{std::string(kSoundFolder), std::string(kind.installed_name), source}}}}});
    run_operation(dos, operation);
  }
  dos.run_command(kDeleteSoundListing);
}

}  // namespace tarnwick
