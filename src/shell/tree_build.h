// What the first-run setup and the upgrade share while they build the
// NEWFILES tree.
//
// Their command lines work relative to wherever the last "cd" left them, so
// one "cd" that fails would send every later line (copies, deletions) to the
// wrong folder. A TreeBuild runs their "cd" lines; once one fails it says
// so, puts the program back at the FS5 root and the job stops there. The
// marker in "newfiles" stays, so the next start tries again.
#ifndef TARNWICK_SHELL_TREE_BUILD_H_
#define TARNWICK_SHELL_TREE_BUILD_H_

#include <string>
#include <string_view>

#include "platform/dos.h"

namespace tarnwick {

class TreeBuild {
 public:
  // `root_dir` is the FS5 root as the current directory of `dos` names it.
  TreeBuild(Dos& dos, std::string root_dir)
      : dos_(dos), root_dir_(std::move(root_dir)) {}

  // Runs `cd_line`; false (the job is to stop) when it did not move.
  bool cd(std::string_view cd_line);

  // Makes "newfiles" in the FS5 root, at once holding `marker`
  // (kSetupMarker or kUpgradeMarker), so that no start can find the folder
  // without it before the job is done.
  bool make_new_files_dir(std::string_view marker);

 private:
  Dos& dos_;
  std::string root_dir_;
};

// A numbered folder for each of the first ten numbers, in the current
// directory: "panel_01" to "panel_10".
void make_numbered_folders(Dos& dos, std::string_view stem);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_TREE_BUILD_H_
