/*
 * Changes folders and makes folders through one Dos object for a job that builds a tree. A change
 * that fails is reported on the console, and the saved root becomes the current directory again
 * before the caller gets false.
 */
#include "shell/tree_build.h"

#include "menu/tree.h"

namespace tarnwick {
namespace {

constexpr std::string_view kStopped =
    "A folder of the NEWFILES tree could not be entered; the rest was not done.\n";
constexpr std::string_view kMarkerText =
    "TARNWICK has not finished building this tree yet.\n";

}  // namespace

bool TreeBuild::cd(std::string_view cd_line) {
  // Any status other than kDone counts as not having moved.
  if (dos_.run_command(cd_line) == CommandStatus::kDone) return true;
  dos_.console().write(kStopped);
  dos_.set_current_dir(root_dir_);
  return false;
}

bool TreeBuild::make_new_files_dir(std::string_view marker) {
  return dos_.make_dir_holding(kNewFilesDir, marker, kMarkerText);
}

void make_numbered_folders(Dos& dos, std::string_view stem) {
  for (int number = 1; number <= kFoldersMadeBySetup; ++number) {
    dos.make_dir(numbered_folder(stem, number));
  }
}

}  // namespace tarnwick
