#include "panels/install_panel.h"

#include <array>
#include <string>

#include "menu/folder_guard.h"
#include "menu/kept_originals.h"
#include "panels/home_panel_file.h"
#include "panels/panel_folders.h"
#include "panels/panel_messages.h"
#include "panels/plane_dat.h"
#include "panels/plane_types.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

using panel_messages::kPanelNotInstalled;
using panel_messages::say_not_done;

// The copy lines that bring a panel's gauges, pictures, pilots and
// textures into the simulator, run from the panel folder, each with what it
// copies and where to; and the one routine that runs them, keeping first
// every simulator file that a line would replace.
struct InstallCopy {
  std::string_view line;
  std::string_view pattern;
  std::string_view folder;  // the simulator's folder it copies into
};
constexpr InstallCopy kInstallCopies[] = {
    {"if exist *.bin copy *.bin ..\\..\\..\\panels", "*.bin", "panels"},
    {"if exist *.gau copy *.gau ..\\..\\..\\panels", "*.gau", "panels"},
    {"if exist *.icn copy *.icn ..\\..\\..\\panels", "*.icn", "panels"},
    {"if exist *.pcx copy *.pcx ..\\..\\..\\panels", "*.pcx", "panels"},
    {"if exist *.pix copy *.pix ..\\..\\..\\panels", "*.pix", "panels"},
    {"if exist *.stn copy *.stn ..\\..\\..\\pilots", "*.stn", "pilots"},
    {"if exist *.pan copy *.pan ..\\..\\..\\texture", "*.pan", "texture"},
};
constexpr std::string_view kRootFromPanelFolder = "..\\..\\..";
constexpr size_t kInstallCopyCount = std::size(kInstallCopies);
using CopiesAllowed = std::array<bool, kInstallCopyCount>;

// In the panel folder: keeps the simulator files that each copy line would
// replace. A line whose originals could not be kept is said so and must not
// run.
CopiesAllowed keep_originals_for_copies(Dos& dos) {
  CopiesAllowed allowed{};
  for (size_t line = 0; line < kInstallCopyCount; ++line) {
    const InstallCopy& copy = kInstallCopies[line];
    KeepResult kept = keep_originals(dos, kRootFromPanelFolder, copy.pattern, copy.folder);
    allowed[line] = kept.outcome.ok();
    if (!allowed[line]) say_not_kept(dos.console(), kept);
  }
  return allowed;
}

void run_install_copies(Dos& dos, const CopiesAllowed& allowed) {
  for (size_t line = 0; line < kInstallCopyCount; ++line) {
    if (allowed[line]) dos.run_command(kInstallCopies[line].line);
  }
}

// The working copy of the panel file, by its names from the panel folder.
constexpr std::string_view kWorkingCopy = "tmp.pnl";
constexpr std::string_view kWorkingCopyInHome = "..\\..\\spdata\\tmp.pnl";
constexpr std::string_view kBringWorkingCopyHome = "copy tmp.pnl ..\\..\\spdata";

// Copies file `from` to `to` as DOS text: carriage returns dropped, a byte
// 26 ends the text, every line feed written as CR LF. `to` is put in place
// only when all of it was written.
Outcome make_text_copy(Dos& dos, std::string_view from, std::string_view to) {
  InFile in = dos.open_input(from, StreamMode::kText);
  if (in.failed()) return in.outcome().ok() ? Outcome::failure(Cause::kReadError) : in.outcome();
  // A working copy: what reaches the simulator is flushed where it lands.
  OutFile out = dos.open_output(to, StreamMode::kText, Durability::kVolatile);
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) {
    out.write(static_cast<char>(c));
  }
  // A read error is no end of the panel: a shortened copy is never put in
  // place (the unclosed copy is dropped).
  if (!in.outcome()) return in.outcome();
  in.close();
  if (out.close()) return Outcome::success();
  return out.outcome().ok() ? Outcome::failure(Cause::kWriteError) : out.outcome();
}

// True when the only panel file in home is `name`.
bool home_holds_only(Dos& dos, std::string_view name) {
  std::optional<std::string> first = dos.find_first_file("*.pnl");
  return first && *first == dos_upper(name) && !dos.find_next_file();
}

// At home, with the working copy there: gives it the type's panel file
// name and sends it over the simulator's. The caller clears home of panel
// files afterwards.
Outcome send_working_copy(Dos& dos, const PlaneType& plane) {
  Console& console = dos.console();
  if (!dos.rename_file(kWorkingCopy, plane.panel_file)) {
    say_not_done(console, kPanelNotInstalled, dos_upper(kWorkingCopy), Cause::kOther);
    return Outcome::failure(Cause::kOther);
  }
  if (!home_holds_only(dos, plane.panel_file)) {
    say_not_done(console, kPanelNotInstalled, panel_messages::kStrayPanelFile);
    return Outcome::failure(Cause::kOther);
  }
  if (dos.run_command(kSendHomePanel) != CommandStatus::kDone) {
    say_not_done(console, kPanelNotInstalled, dos_upper(plane.panel_file), Cause::kWriteError);
    return Outcome::failure(Cause::kWriteError);
  }
  return Outcome::success();
}

}  // namespace

Outcome check_panel_file(Dos& dos, const PanelSelection& selection) {
  if (!is_panel_folder_number(selection.folder) || selection.file_name.empty()) {
    return Outcome::failure(Cause::kNotFound);
  }
  std::string path = panel_folder(selection.folder).path + "\\" + selection.file_name;
  if (!dos.find_first_file(path)) return Outcome::failure(Cause::kNotFound);
  InFile in = dos.open_input(path, StreamMode::kText);
  return in.failed() ? Outcome::failure(Cause::kReadError) : Outcome::success();
}

Outcome install_panel(Dos& dos, const PanelSelection& selection, char letter) {
  Console& console = dos.console();
  std::optional<int> type = plane_type_index(letter);
  if (!type) return Outcome::failure(Cause::kOther);
  const PlaneType& plane = kPlaneTypes[*type];
  Outcome readable = check_panel_file(dos, selection);
  if (!readable) {
    say_not_done(console, kPanelNotInstalled, selection.file_name, readable.cause);
    return readable;
  }

  FolderGuard guard(dos);
  const PanelFolder& folder = panel_folder(selection.folder);
  // A panel file left in home would otherwise go along with this one, over
  // another type's panel file.
  dos.run_command(kClearHomePanels);
  if (dos.change_dir(folder.path) != 0) {
    say_not_done(console, kPanelNotInstalled, folder.label, Cause::kNotFound);
    return Outcome::failure(Cause::kNotFound);
  }
  // The working copy is made before anything reaches the simulator, so a
  // panel file that cannot be read or copied whole changes nothing. A
  // folder holding a "tmp.pnl" of its own (a panel of the user's, or one
  // left by a killed run) keeps it: the copy then goes straight home.
  bool folder_has_own_copy = dos.find_first_file(kWorkingCopy).has_value();
  Outcome made = make_text_copy(dos, selection.file_name,
                                folder_has_own_copy ? kWorkingCopyInHome : kWorkingCopy);
  if (!made) {
    guard.go_home();
    say_not_done(console, kPanelNotInstalled, dos_upper(kWorkingCopy), made.cause);
    return made;
  }
  // Then the simulator's files that the copies would replace are kept, and
  // the record is written, both before any file reaches the simulator:
  // whatever of the panel a crash lets through, the record names its
  // folder, and a restore takes it out again and puts every original back.
  CopiesAllowed allowed = keep_originals_for_copies(dos);
  guard.go_home();
  Outcome recorded =
      update_plane_record(dos, plane.letter, selection.folder, selection.file_name).outcome;
  if (!recorded) {
    if (folder_has_own_copy) dos.delete_file(kWorkingCopy);
    if (!folder_has_own_copy && dos.change_dir(folder.path) == 0) {
      dos.delete_file(kWorkingCopy);
      guard.go_home();
    }
    say_not_done(console, kPanelNotInstalled, dos_upper(kPlaneDat), recorded.cause);
    return recorded;
  }
  if (dos.change_dir(folder.path) != 0) {
    dos.delete_file(kWorkingCopy);
    say_not_done(console, panel_messages::kPanelFilesNotCopied, folder.label, Cause::kNotFound);
    return Outcome::failure(Cause::kNotFound);
  }
  run_install_copies(dos, allowed);
  if (!folder_has_own_copy) {
    dos.run_command(kBringWorkingCopyHome);
    dos.delete_file(kWorkingCopy);
  }
  if (!guard.enter(kHomeFromPanelFolder)) return Outcome::failure(Cause::kNotAFolder);
  Outcome sent = send_working_copy(dos, plane);
  dos.run_command(kDeleteHomePanels);
  return sent;
}

}  // namespace tarnwick
