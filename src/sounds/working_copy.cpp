#include "sounds/working_copy.h"

#include "platform/atomic_file.h"
#include "platform/dos_names.h"
#include "platform/file_view.h"

namespace tarnwick {

bool names_sound_entry(std::string_view entry) {
  return is_valid_dos_name(entry) && !is_device_name(entry);
}

bool is_working_copy(std::string_view entry) {
  return dos_names_equal(entry, kWorkingCopy);
}

Outcome make_working_copy(Dos& dos, std::string_view entry) {
  if (!names_sound_entry(entry)) return Outcome::failure(Cause::kNotFound);
  FileView& view = dos.view();
  view.forget_all();
  Place source;
  if (!view.resolve(dos.current_dir(), entry, &source) || !source.exists()) {
    return Outcome::failure(Cause::kNotFound);
  }
  // A folder, a device or a pipe is never opened: only a file has bytes to
  // copy, and reading a pipe could wait for ever.
  if (!source.is_file()) return Outcome::failure(Cause::kNotAFile);
  if (is_working_copy(entry)) return Outcome::success();

  Place copy;
  if (!view.resolve(dos.current_dir(), kWorkingCopy, &copy)) {
    return Outcome::failure(Cause::kOther);
  }
  // A whole-file copy in large blocks (or by the kernel), through a hidden
  // temporary that only a complete copy is renamed from.
  int error = 0;
  if (!copy_file_whole(dos.fs(), source.host_path(), copy.host_path(), &error)) {
    return Outcome::failure(cause_of_error(error));
  }
  return Outcome::success();
}

}  // namespace tarnwick
