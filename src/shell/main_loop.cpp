#include "shell/main_loop.h"

#include <string_view>
#include <vector>

#include "menu/folder_guard.h"
#include "menu/read_choice.h"
#include "menu/screen.h"
#include "menu/tree.h"
#include "shell/managers.h"
#include "shell/shell_messages.h"
#include "shell/startup_check.h"

namespace tarnwick {
namespace {

// The main menu around the managers' rows; every row but the last ends
// with a line feed, and the last is the prompt.
constexpr ScreenRow kMenuHead[] = {
    {0, ""},
    {33, "TARNWICK v3.1"},
    {17, "Sound, Aircraft, and Panel Manager for FS 5.1"},
    {23, "rebuilt by the tarnwick project"},
    {0, ""},
    {0, ""},
    {36, "MAIN MENU"},
    {0, ""},
};
constexpr int kManagerRowBlanks = 25;
constexpr ScreenRow kMenuFoot[] = {
    {0, ""},
    {25, "X.  Exit Program."},
    {0, ""},
    {0, ""},
    {0, "Enter Your Choice, and press Enter ?"},
};

const std::vector<ScreenRow>& main_menu_rows() {
  static const std::vector<ScreenRow> rows = [] {
    std::vector<ScreenRow> all(std::begin(kMenuHead), std::end(kMenuHead));
    for (const Manager& manager : kManagers) all.push_back({kManagerRowBlanks, manager.menu_row});
    all.insert(all.end(), std::begin(kMenuFoot), std::end(kMenuFoot));
    return all;
  }();
  return rows;
}

const Manager* manager_of(int16_t choice) {
  for (const Manager& manager : kManagers) {
    if (manager.choice == choice) return &manager;
  }
  return nullptr;
}

}  // namespace

int16_t main_menu(Dos& dos) {
  for (;;) {
    draw_screen(dos, main_menu_rows());
    int16_t choice = read_choice(dos);
    if (choice == kExitChoice || manager_of(choice) != nullptr) return choice;
  }
}

void run_program(Dos& dos, ProgramState& state) {
  dos.clear_screen();
  dos.console().write(shell_messages::kStandBy);
  if (startup_check(dos) == StartupOutcome::kEndProgram) {
    dos.console().finish();
    return;
  }
  for (;;) {
    dos.run_command("if exist dirlist.lst del dirlist.lst");
    int16_t choice = main_menu(dos);
    if (choice == kExitChoice) break;
    // Each manager is entered and left at the FS5 root.
    manager_of(choice)->enter(dos, state);
  }
  // The listing files go from home, and only from there; the program goes
  // back to the root only when it went in.
  FolderGuard guard(dos);
  if (guard.enter_folder(kHomeFromRoot)) {
    dos.run_command("if exist *.lst del *.lst");
    guard.go_home();
  }
  // The last operation's renames, on the disk before the program ends.
  dos.settle();
  dos.console().finish();
}

}  // namespace tarnwick
