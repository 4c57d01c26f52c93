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
  kPutBack,
  kLedgerRead,
  kLedgerWritten,
  kUnfinishedTakenBack,
  kUnfinishedFinished,
  kJournalSetAside,
  kKeptVersionPutBack,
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
    {NotDone::kPutBack, "A file", "put back"},
    {NotDone::kLedgerRead, "The add-on ledger", "read"},
    {NotDone::kLedgerWritten, "The add-on ledger", "written"},
    {NotDone::kUnfinishedTakenBack, "The unfinished operation", "taken back"},
    {NotDone::kUnfinishedFinished, "The unfinished operation", "finished"},
    {NotDone::kJournalSetAside, "The damaged journal", "set aside"},
    {NotDone::kKeptVersionPutBack, "A kept version", "put back"},
};

// The line for `what`, naming `file` and the words of `cause`.
void say_not_done(Dos& dos, NotDone what, std::string_view file, Cause cause);

// The same with a cause of other words ("another panel file is in the way").
void say_not_done(Dos& dos, NotDone what, std::string_view file, std::string_view cause);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_NOT_DONE_H_
