// The guarded folder change: every excursion from a folder the program
// knows (its home: the FS5 root for the setup, the upgrade and the exit
// path, "newfiles\\spdata" for a manager) moves through one of these.
//
// Command lines after a "cd" work relative to wherever it left the program,
// so a "cd" that failed would send later copies and deletions to the wrong
// folder. `enter` runs the "cd" line; when the folder could not be entered
// it says so (the interpreter has already said why), puts the program back
// home, and the caller stops the excursion. So no copy or delete ever runs
// in a folder it was not meant for.
#ifndef TARNWICK_MENU_FOLDER_GUARD_H_
#define TARNWICK_MENU_FOLDER_GUARD_H_

#include <string>
#include <string_view>

#include "platform/dos.h"

namespace tarnwick {

class FolderGuard {
 public:
  // Home is the current directory of `dos` at this moment.
  explicit FolderGuard(Dos& dos) : dos_(dos), home_(dos.current_dir()) {}

  // Runs `cd_line` ("cd ..\\newpanel\\panel_05") through the interpreter.
  // True when the program is now in that folder; otherwise says so, goes
  // home and returns false.
  bool enter(std::string_view cd_line);

  // Like `enter`, without the message: for a caller that says something
  // better itself with the cause this returns.
  Outcome enter_quietly(std::string_view cd_line);

  // Like `enter_quietly` for a folder path ("newfiles\spdata") moved to
  // by `Dos::change_dir`, which prints nothing at all: for the moves of the
  // start-up check and the exit path. The cause when it was not entered.
  Outcome enter_folder(std::string_view path);

  // Back home, whatever happened on the way.
  void go_home() { dos_.set_current_dir(home_); }

  bool at_home() const { return dos_.current_dir() == home_; }
  const std::string& home() const { return home_; }

 private:
  Dos& dos_;
  std::string home_;
};

}  // namespace tarnwick

#endif  // TARNWICK_MENU_FOLDER_GUARD_H_
