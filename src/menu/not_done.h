// The one way the program says that something was not done:
//
//   <what> was not <done>: <file>: <cause>.
//
// "The panel was not installed: LEAR_S.PNL: access is denied (read-only or
// no permission)." The phrases stand in one table below, so every manager
// says it the same way; the cause is the one the failing call reported
// (outcome.h), never invented. Writing the line also notes on the console
// that a failure was reported, so that the screen can wait for the user.
#ifndef TARNWICK_MENU_NOT_DONE_H_
#define TARNWICK_MENU_NOT_DONE_H_

#include <string_view>

#include "platform/dos.h"

namespace tarnwick {

enum class NotDone {
  kPanelInstalled,
  kOwnPanelPutBack,
  kPanelRestored,
  kAircraftInstalled,
  kAircraftRemoved,
  kSoundReplaced,
  kSoundPutBack,
  kLedgerRead,
  kLedgerWritten,
  kUnfinishedTakenBack,
  kUnfinishedFinished,
  kJournalSetAside,
  kKeptVersionPutBack,
  kPanelRecordRead,
  kSlotRecordRead,
  kListMade,
  kAddonUnpacked,
};

struct NotDonePhrase {
  NotDone what;
  std::string_view subject;  // "The panel"
  std::string_view done;     // "installed"
};

inline constexpr NotDonePhrase kNotDonePhrases[] = {
    {NotDone::kPanelInstalled, "The panel", "installed"},
    {NotDone::kOwnPanelPutBack, "The simulator's own panel", "put back"},
    {NotDone::kPanelRestored, "The panel", "restored"},
    {NotDone::kAircraftInstalled, "The aircraft", "installed"},
    {NotDone::kAircraftRemoved, "The aircraft", "removed"},
    {NotDone::kSoundReplaced, "The sound", "replaced"},
    {NotDone::kSoundPutBack, "The simulator's own sound", "put back"},
    {NotDone::kLedgerRead, "The add-on ledger", "read"},
    {NotDone::kLedgerWritten, "The add-on ledger", "written"},
    {NotDone::kUnfinishedTakenBack, "The unfinished operation", "taken back"},
    {NotDone::kUnfinishedFinished, "The unfinished operation", "finished"},
    {NotDone::kJournalSetAside, "The damaged journal", "set aside"},
    {NotDone::kKeptVersionPutBack, "A kept version", "put back"},
    {NotDone::kPanelRecordRead, "The panel record", "read"},
    {NotDone::kSlotRecordRead, "The aircraft record", "read"},
    {NotDone::kListMade, "The list", "made"},
    {NotDone::kAddonUnpacked, "The add-on", "unpacked"},
};

// The line for `what`, naming `file` and the words of `cause`.
void say_not_done(Dos& dos, NotDone what, std::string_view file, Cause cause);

// The same with a cause of other words ("another panel file is in the way").
void say_not_done(Dos& dos, NotDone what, std::string_view file, std::string_view cause);

// The line for a menu about to draw what it could not read (its record
// file, or the listing it draws from, which home could not hold). The menu
// then draws as it does without the file, every type with its own panel,
// every slot or list empty, so this line alone tells the user that the
// screen is not the tree's state: it stands on a line of its own, before
// the menu's screen, which waits for a key on a terminal.
//
//   The panel record was not read: PLANE.DAT: access is denied (read-only
//   or no permission).
//   The list was not made: NEWFILES\SPDATA\DIRLIST.LST: the disk is full.
void say_not_shown(Dos& dos, NotDone what, std::string_view file, Cause cause);

// True when `listed`, the command line that saved a listing to file
// `listing` in home, wrote it whole. Otherwise that is said (above), with
// the file's path from the FS5 root, and the caller reads nothing of the
// file, which is not this listing, and shows an empty list.
bool listing_saved(Dos& dos, const CommandResult& listed, std::string_view listing);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_NOT_DONE_H_
