#include "shell/main_loop.h"

#include <string_view>

#include "shell/read_choice.h"
#include "shell/startup_check.h"
#include "shell/tree.h"

namespace tarnwick {
namespace {

constexpr std::string_view kStandBy = "\nStand By.  Working....\n";

struct ScreenRow {
  int blanks;
  std::string_view text;
};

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

void draw_main_menu(Console& console) {
  constexpr size_t kRows = sizeof kMainMenu / sizeof kMainMenu[0];
  for (size_t row = 0; row < kRows; ++row) {
    console.write(std::string(static_cast<size_t>(kMainMenu[row].blanks), ' '));
    console.write(kMainMenu[row].text);
    if (row + 1 < kRows) console.write('\n');
  }
}

}  // namespace

int16_t main_menu(Dos& dos) {
  for (;;) {
    dos.clear_screen();
    draw_main_menu(dos.console());
    int16_t choice = read_choice(dos);
    if (choice == kPanelChoice || choice == kSoundChoice ||
        choice == kAircraftChoice || choice == kExitChoice) {
      return choice;
    }
  }
}

void run_program(Dos& dos) {
  dos.clear_screen();
  dos.console().write(kStandBy);
  if (startup_check(dos) == StartupOutcome::kEndProgram) {
    dos.console().flush();
    return;
  }
  for (;;) {
    dos.run_command("if exist dirlist.lst del dirlist.lst");
    int16_t choice = main_menu(dos);
    if (choice == kExitChoice) break;
    // The panel, sound and aircraft managers are entered here, each from
    // and back to the FS5 root, as they are added to the program.
  }
  dos.change_dir(kHomeFromRoot);
  dos.run_command("if exist *.lst del *.lst");
  dos.change_dir(kRootFromHome);
  dos.console().flush();
}

}  // namespace tarnwick
