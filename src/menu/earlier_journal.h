// Journals of the form the earlier release wrote: an operation taken back
// step by step from kept copies ("TARNWICK-JOURNAL 1"), or one that was
// whole and had only kept versions left to remove ("TARNWICK-DONE 1"). A
// tree that release left cut short is settled by the next start as it
// would have settled it.
//
//   TARNWICK-JOURNAL 1
//   LEDGER 1                     the ledger was there (kept as LEDGER.OLD)
//   RECORD PLANE.DAT 1           a record file, kept as PLANE.OLD (0: none)
//   BACK ..\..\PANELS\attit.gau ORIGINAL\VERSIONS\V0000003.KEP
//   GONE ..\..\PILOTS\NEW.STN
//   DROP ORIGINAL\VERSIONS\V0000004.KEP
//
// is taken back last step first, then the records and the ledger get their
// kept copies back;
//
//   TARNWICK-DONE 1
//   DROP ORIGINAL\VERSIONS\V0000002.KEP
//
// only removes those versions (nothing but files of the versions folder:
// anything else makes it damaged), then the journal.
#ifndef TARNWICK_MENU_EARLIER_JOURNAL_H_
#define TARNWICK_MENU_EARLIER_JOURNAL_H_

#include <string>
#include <string_view>

#include "menu/journal.h"
#include "platform/dos.h"

namespace tarnwick {

// Whether journal text `text` is of the earlier form.
bool is_earlier_journal(std::string_view text);

// Whether it is the earlier form's committed one (nothing to take back).
bool earlier_journal_committed(std::string_view text);

// Settles the earlier journal `text` at home: kTakenBack, kNone for a
// committed one, or kFailed with `*file` and `*outcome` saying why.
Unfinished settle_earlier_journal(Dos& dos, std::string_view text, std::string* file,
                                  Outcome* outcome);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_EARLIER_JOURNAL_H_
