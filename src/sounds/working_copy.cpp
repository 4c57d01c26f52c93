#include "sounds/working_copy.h"

#include "platform/dos_names.h"

namespace tarnwick {

bool names_sound_entry(std::string_view entry) {
  return is_valid_dos_name(entry) && !is_device_name(entry);
}

bool is_working_copy(std::string_view entry) {
  return dos_names_equal(entry, kWorkingCopy);
}

Outcome make_working_copy(Dos& dos, std::string_view entry) {
  if (!names_sound_entry(entry)) return Outcome::failure(Cause::kNotFound);
  // Only a file is ever opened (a folder, a device or a pipe has no bytes
  // to copy, and reading a pipe could wait for ever), and the copy goes
  // through a temporary that only a complete copy is renamed from.
  if (is_working_copy(entry)) {
    if (dos.find_first_file(entry)) return Outcome::success();
    return dos.copy_file(entry, entry, false);  // names the cause, changes nothing
  }
  return dos.copy_file(entry, kWorkingCopy, false);
}

}  // namespace tarnwick
