#include "shell/main_loop.h"

#include <string_view>

#include "aircraft/aircraft_manager.h"
#include "menu/folder_guard.h"
#include "menu/read_choice.h"
#include "menu/screen.h"
#include "menu/tree.h"
#include "panels/engine_type_menu.h"
#include "shell/shell_messages.h"
#include "shell/startup_check.h"
#include "sounds/engine_sound_menu.h"

namespace tarnwick {
namespace {

// Every row but the last ends with a line feed; the last is the prompt.
constexpr ScreenRow kMainMenu[] = {
    {0, ""},
    {33, "TARNWICK v3.1"},
    {17, "Sound, Aircraft, and Panel Manager for FS 5.1"},
    {23, "rebuilt by the tarnwick project"},
    {0, ""},
    {0, ""},
    {36, "MAIN MENU"},
    {0, ""},
    {25, "1.  Panel Installation Menu."},
    {25, "2.  Sound Installation Menu."},
    {25, "3.  Aircraft Installation Menu."},
    {0, ""},
    {25, "X.  Exit Program."},
    {0, ""},
    {0, ""},
    {0, "Enter Your Choice, and press Enter ?"},
};

constexpr int16_t kPanelChoice = 1;
constexpr int16_t kSoundChoice = 2;
constexpr int16_t kAircraftChoice = 3;

}  // namespace

int16_t main_menu(Dos& dos) {
  for (;;) {
    draw_screen(dos, kMainMenu);
    int16_t choice = read_choice(dos);
    if (choice == kPanelChoice || choice == kSoundChoice ||
        choice == kAircraftChoice || choice == kExitChoice) {
      return choice;
    }
  }
}

void run_program(Dos& dos, ProgramState& state) {
  dos.clear_screen();
  dos.console().write(shell_messages::kStandBy);
  if (startup_check(dos) == StartupOutcome::kEndProgram) {
    dos.console().flush();
    return;
  }
  for (;;) {
    dos.run_command("if exist dirlist.lst del dirlist.lst");
    int16_t choice = main_menu(dos);
    if (choice == kExitChoice) break;
    // Each manager is entered and left at the FS5 root.
    if (choice == kPanelChoice) engine_type_menu(dos, state.panels);
    if (choice == kSoundChoice) engine_sound_menu(dos);
    if (choice == kAircraftChoice) run_aircraft_manager(dos, state.aircraft);
  }
  // The listing files go from home, and only from there; the program goes
  // back to the root only when it went in.
  FolderGuard guard(dos);
  if (guard.enter_folder(kHomeFromRoot)) {
    dos.run_command("if exist *.lst del *.lst");
    guard.go_home();
  }
  dos.console().flush();
}

}  // namespace tarnwick
