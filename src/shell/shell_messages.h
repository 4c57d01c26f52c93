// What the program loop says at start-up, in one table, so that tests can
// name the exact text. Texts that end in a line end stand on lines of their
// own; the others are followed by a name, a step or a cause first.
#ifndef TARNWICK_SHELL_SHELL_MESSAGES_H_
#define TARNWICK_SHELL_SHELL_MESSAGES_H_

#include <string_view>

namespace tarnwick::shell_messages {

// Said, alone, by a second program started in a folder where one runs.
inline constexpr std::string_view kAlreadyRunning =
    "TARNWICK is already running in this folder; this one ends here.\n";
inline constexpr std::string_view kStandBy = "\nStand By.  Working....\n";
inline constexpr std::string_view kNotRoot = "This is not your Flight Sim 5 directory.";
inline constexpr std::string_view kSettingUp = "Setting up your NEWFILES directory.\n\n";
inline constexpr std::string_view kUpgrading = "Updatding TARNWICK v2.1 to TARNWICK v3.0\n\n";
inline constexpr std::string_view kUpdatingAircraftDat = "Updating aircraft.dat.\n";
inline constexpr std::string_view kMakingDataDir =
    "Making the missing NEWFILES\\SPDATA directory.\n";

// A setup or an upgrade that could not finish says, in two lines, where it
// stopped and why ("... stopped at making folder PLANE_03: the disk is
// full."), then what the next start does.
inline constexpr std::string_view kSetupStopped = "Setting up NEWFILES stopped at ";
inline constexpr std::string_view kSetupNext =
    "Nothing was lost; the next start of TARNWICK finishes the setup.\n";
inline constexpr std::string_view kUpgradeStopped = "Updating to TARNWICK v3.0 stopped at ";
inline constexpr std::string_view kUpgradeNext =
    "The old NEWPANEL directory was kept; the next start finishes the update.\n";

// The steps those lines name; a command line is named by itself, in quotes.
inline constexpr std::string_view kStepMakeFolder = "making folder ";
inline constexpr std::string_view kStepWrite = "writing ";
inline constexpr std::string_view kStepCheck = "checking ";
inline constexpr std::string_view kStepFlush = "saving NEWFILES to the disk";
inline constexpr std::string_view kStepRemove = "removing ";
// Why a check found an old file not arrived.
inline constexpr std::string_view kNotArrived = "its copy is missing or differs";

// A data file of home that could not be made, read or brought to the
// 80-slot form ("PLANE.DAT could not be made: the disk is full."); the
// managers need them, so the program then ends.
inline constexpr std::string_view kCouldNotMake = " could not be made: ";
inline constexpr std::string_view kCouldNotRead = " could not be read: ";
inline constexpr std::string_view kCouldNotRemove = " could not be removed: ";
inline constexpr std::string_view kNotUpdated = "aircraft.dat was not updated: ";
inline constexpr std::string_view kCannotGoOn =
    "TARNWICK cannot go on without it and ends here.\n";

}  // namespace tarnwick::shell_messages

#endif  // TARNWICK_SHELL_SHELL_MESSAGES_H_
