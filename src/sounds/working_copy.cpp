/*
 * Lets a listing word through only if both name checks agree.
 */
#include "sounds/working_copy.h"

#include "platform/dos_names.h"

namespace tarnwick {

bool names_sound_entry(std::string_view entry) {
  return is_valid_dos_name(entry) && !is_device_name(entry);
}

}  // namespace tarnwick
