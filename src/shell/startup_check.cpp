#include "shell/startup_check.h"

#include <string>

#include "aircraft/aircraft_dat.h"
#include "panels/plane_dat.h"
#include "shell/first_run_setup.h"
#include "menu/tree.h"
#include "shell/upgrade_tree.h"

namespace tarnwick {
namespace {

constexpr std::string_view kNotRoot = "This is not your Flight Sim 5 directory.";
constexpr std::string_view kUpdating = "Updating aircraft.dat.\n";
constexpr std::string_view kNotUpdated =
    "aircraft.dat was not updated: temp.dat could not be written whole.\n";
constexpr std::string_view kMakingDataDir =
    "Making the missing NEWFILES\\SPDATA directory.\n";
constexpr std::string_view kNoDataDir =
    "NEWFILES\\SPDATA could not be made; nothing was checked.\n";

// The 40-slot form holds "&", 40 marks and "&": its 42nd non-blank
// character is the end marker.
constexpr int kOldFormLength = 42;
constexpr int kOldSlotCount = 40;

bool has_old_aircraft_form(Dos& dos) {
  InFile in = dos.open_input(kAircraftDat, StreamMode::kText);
  char last = '\0';
  for (int i = 0; i < kOldFormLength; ++i) last = in.read_char();
  return last == '&';
}

// Rewrites the 40-slot "aircraft.dat" in the 80-slot form through
// "temp.dat"; the old file is replaced only by a completely written one.
void convert_aircraft_dat(Dos& dos) {
  dos.console().write(kUpdating);
  InFile in = dos.open_input(kAircraftDat, StreamMode::kText);
  OutFile out = dos.open_output("temp.dat", StreamMode::kText);
  for (int counter = 0; counter <= kAircraftSlotCount; ++counter) {
    std::string word = in.read_word();
    out.write(counter <= kOldSlotCount ? word + "\n" : std::string("-\n"));
  }
  out.write("&\n");
  in.close();
  if (out.close()) {
    dos.run_command("copy temp.dat aircraft.dat");
  } else {
    dos.console().write(kNotUpdated);
  }
  dos.delete_file("temp.dat");
}

// Enters "spdata" from "newfiles", making it when it is missing. False
// when that was impossible; the current directory is then still "newfiles".
bool enter_data_dir(Dos& dos) {
  if (dos.run_command("cd spdata") == CommandStatus::kDone) return true;
  dos.console().write(kMakingDataDir);
  if (dos.make_dir(kDataDir) && dos.change_dir(kDataDir) == 0) return true;
  dos.console().write(kNoDataDir);
  return false;
}

void repair_data_files(Dos& dos) {
  if (!dos.find_first_file(kPlaneDat)) write_default_plane_dat(dos);
  if (!dos.find_first_file(kAircraftDat)) write_default_aircraft_dat(dos);
  if (has_old_aircraft_form(dos)) convert_aircraft_dat(dos);
}

}  // namespace

StartupOutcome startup_check(Dos& dos) {
  if (!dos.find_first_file(kSimulatorProgram)) {
    dos.console().write(kNotRoot);
    return StartupOutcome::kEndProgram;
  }
  if (dos.change_dir(kNewFilesDir) == 0) {
    // An interrupted setup or upgrade is done again before anything else.
    if (dos.find_first_file(kSetupMarker)) {
      dos.change_dir("..");
      first_run_setup(dos);
      return StartupOutcome::kGoOn;
    }
    if (dos.find_first_file(kUpgradeMarker)) {
      if (dos.change_dir("..\\" + std::string(kOldTreeDir)) == 0) {
        upgrade_tree(dos);
        return StartupOutcome::kGoOn;
      }
      dos.delete_file(kUpgradeMarker);  // only the marker was left to remove
    }
    dos.run_command("if exist *.lst del *.lst");
    if (enter_data_dir(dos)) {
      repair_data_files(dos);
      dos.run_command("cd ..\\..");
    } else {
      dos.change_dir("..");
    }
    return StartupOutcome::kGoOn;
  }
  if (dos.change_dir(kOldTreeDir) != 0) {
    first_run_setup(dos);
  } else {
    upgrade_tree(dos);
  }
  return StartupOutcome::kGoOn;
}

}  // namespace tarnwick
