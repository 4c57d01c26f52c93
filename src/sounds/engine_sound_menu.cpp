#include "sounds/engine_sound_menu.h"

#include <string_view>

#include "menu/folder_guard.h"
#include "menu/read_choice.h"
#include "menu/screen.h"
#include "sounds/restore_sound.h"
#include "sounds/select_sound.h"
#include "sounds/sound_kinds.h"

namespace tarnwick {
namespace {

// Every row but the last ends with a line feed; the last is the prompt.
constexpr ScreenRow kEngineSoundMenu[] = {
    {0, ""},
    {32, "ENGINE SOUND MENU"},
    {0, ""},
    {0, ""},
    {0, "1.  Change PROP.WAV sound file."},
    {0, "2.  Change JET1.WAV sound file."},
    {0, ""},
    {0, "3.  Restore default PROP.WAV sound file."},
    {0, "4.  Restore default JET1.WAV sound file."},
    {0, ""},
    {0, "X.  Exit to main menu."},
    {0, ""},
    {0, "Enter your choice, and press Enter ?"},
};

constexpr int16_t kChangeProp = 1;
constexpr int16_t kChangeJet = 2;
constexpr int16_t kRestoreProp = 3;
constexpr int16_t kRestoreJet = 4;

// Run from the FS5 root, then from home.
constexpr std::string_view kEnterHome = "cd newfiles\\spdata";
constexpr std::string_view kBackToRoot = "cd ..\\..";

}  // namespace

void engine_sound_menu(Dos& dos, AddOnKinds kinds) {
  FolderGuard root(dos);
  if (!root.enter(kEnterHome)) return;

  draw_screen(dos, kEngineSoundMenu);
  int16_t choice = 0;
  while (choice == 0) choice = read_choice(dos);

  switch (choice) {
    case kChangeProp:
      select_sound(dos, kPropellerSound, kinds);
      break;
    case kChangeJet:
      select_sound(dos, kJetSound, kinds);
      break;
    case kRestoreProp:
      restore_sound(dos, kPropellerKind, kinds);
      break;
    case kRestoreJet:
      restore_sound(dos, kJetKind, kinds);
      break;
    default: break;  // X, or a number that names no action
  }

  dos.run_command(kBackToRoot);
  if (!root.at_home()) root.go_home();
}

}  // namespace tarnwick
