/*
 * Tries a folder change and, if it fails, returns to the remembered home before reporting back.
 */
#include "menu/folder_guard.h"

#include "platform/messages.h"

namespace tarnwick {

// A command neither done nor failed still counts as not entered, with cause kNotFound.
Outcome FolderGuard::enter_quietly(std::string_view cd_line) {
  CommandResult moved = dos_.run_command(cd_line);
  if (moved.done()) return Outcome::success();
  go_home();
  return moved.failed() ? moved.outcome : Outcome::failure(Cause::kNotFound);
}

Outcome FolderGuard::enter_folder(std::string_view path) {
  Outcome entered = dos_.change_dir(path);
  if (!entered) go_home();
  return entered;
}

// The program is already back home when the message is written.
bool FolderGuard::enter(std::string_view cd_line) {
  if (enter_quietly(cd_line)) return true;
  dos_.console().write(messages::kFolderNotEntered);
  dos_.console().write('\n');
  return false;
}

}  // namespace tarnwick
