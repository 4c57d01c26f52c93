#include "panels/engine_type_menu.h"

#include <optional>

#include "menu/folder_guard.h"
#include "menu/read_choice.h"
#include "menu/screen.h"
#include "menu/tree.h"
#include "panels/install_panel.h"
#include "panels/panel_folders.h"
#include "menu/not_done.h"
#include "panels/panel_scan.h"
#include "panels/panel_selection_menu.h"
#include "panels/plane_dat.h"
#include "panels/plane_types.h"
#include "panels/restore_panel.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kEnterHome = "cd newfiles\\spdata";
constexpr std::string_view kLeaveHome = "cd ..\\..";

constexpr ScreenRow kMenuHead[] = {
    {0, ""},
    {28, "AIRCRAFT ENGINE TYPE MENU"},
    {0, ""},
    {0, "Select the plane type to change or restore."},
    {0, ""},
    {0, "Plane Type                              Current Panel       Panel Directory"},
    {0, ""},
    {0, ""},  // the rows start on a line of their own
};
constexpr ScreenRow kMenuFoot[] = {
    {0, ""},
    {0, "X.  Exit to Main Menu."},
    {0, ""},
    {0, "Enter your choice ?"},
};
constexpr ScreenRow kSubMenu[] = {
    {0, ""},
    {0, "C.  Change Panel."},
    {0, "R.  Restore Original Panel."},
    {0, ""},
    {0, "X.  Return to AIRCRAFT ENGINE TYPE MENU."},
    {0, ""},
    {0, "Enter your choice ?"},
};

// Widths that line the rows up with the heading: "Current Panel" starts at column 40 and "Panel
// Directory" at 40 + 20 = 60. A longer panel word is written whole and pushes the folder label
// right.
constexpr size_t kTitleColumn = 40;
constexpr size_t kPanelWordColumn = 20;

// A "plane.dat" that cannot be read is said before the screen, which then
// shows every type with its own panel, as it does with no "plane.dat".
void draw_menu(Dos& dos) {
  Console& console = dos.console();
  PlaneRecords records;
  if (Outcome read = load_plane_records(dos, &records); !read) {
    say_not_shown(dos, NotDone::kPanelRecordRead, dos_upper(kPlaneDat), read.cause);
  }
  dos.clear_screen();
  write_rows(console, kMenuHead);
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    const PlaneRecord& record = records[static_cast<size_t>(type)];
    console.write_padded(kPlaneTypes[type].title, kTitleColumn);
    if (record.folder == 0) {
      console.write(kDefaultPanelWord);
    } else {
      console.write_padded(record.panel_word, kPanelWordColumn);
      console.write(panel_folder(record.folder).label);
    }
    console.write('\n');
  }
  write_rows(console, kMenuFoot);
}

char read_upper_key(Dos& dos) { return dos_upper(dos.read_key()); }

void restore_path(Dos& dos, PanelState& state, char letter, AddOnKinds kinds) {
  state.selected_panel = {};
  restore_panel(dos, state.selected_panel, letter, kinds);
}

// A type with an add-on panel is restored first, in the same operation
// (install_panel.h); a panel file that has gone since the scan changes
// nothing, not even that.
void change_path(Dos& dos, PanelState& state, char letter, AddOnKinds kinds) {
  if (!panel_table_scanned(state.table)) scan_panel_folders(dos, state.table);
  if (choose_panel(dos, state) == kExitChoice) return;
  change_panel(dos, state.selected_panel, letter, kinds);
}

void change_or_restore(Dos& dos, PanelState& state, char letter, AddOnKinds kinds) {
  draw_screen(dos, kSubMenu);
  for (;;) {
    char key = read_upper_key(dos);
    if (key == 'X') return;
    if (key == 'R') return restore_path(dos, state, letter, kinds);
    if (key == 'C') return change_path(dos, state, letter, kinds);
  }
}

}  // namespace

void engine_type_menu(Dos& dos, PanelState& state, AddOnKinds kinds) {
  FolderGuard root(dos);
  if (!root.enter(kEnterHome)) return;
  for (;;) {
    draw_menu(dos);
    char key = read_upper_key(dos);
    while (key != 'X' && !plane_type_index(key)) key = read_upper_key(dos);
    if (key == 'X') break;
    change_or_restore(dos, state, key, kinds);
  }
  // Back to the root either way: a failed "cd" goes home, which is the root.
  root.enter_quietly(kLeaveHome);
}

}  // namespace tarnwick
