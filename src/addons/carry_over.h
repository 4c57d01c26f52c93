// Carrying a tree from before the ledger over into the add-on ledger: one
// whose installs only the DOS program's records name, perhaps with a store
// of originals (ORIGINAL\PANELS\NAME and its list ORIGINAL\PANELS.TXT) that
// a release before the ledger kept.
#ifndef TARNWICK_ADDONS_CARRY_OVER_H_
#define TARNWICK_ADDONS_CARRY_OVER_H_

#include <vector>

#include "addons/addon_engine.h"
#include "platform/dos.h"

namespace tarnwick {

// Carries a tree from before the ledger over, once: when there is no ledger
// yet, one is made of the units the records of `kinds` say are installed
// (each row's `installed`, in the rows' order), with the files each
// brought; a record that is there but cannot be read stops it, with the
// line that row's `installed` says. A file goes on its name's stack
// over what the store of originals kept of it: the simulator's own file in
// the store (ORIGINAL\PANELS\NAME and so on), else its backup of the
// first start, else nothing; a second unit of the same name over the
// first one's file in its add-on folder. The store's lists of added names (ORIGINAL\PANELS.TXT and so on) must be readable: one that is
// there but cannot be read stops the carrying over, with a line saying so,
// and nothing is written. Nothing is made when nothing is installed and
// there is no store. At home.
// A ledger lost beside kept versions (ORIGINAL\VERSIONS\V*.KEP) is not
// rebuilt: the records cannot say what the versions are.
Outcome carry_over_store(Dos& dos, AddOnKinds kinds);

// Writes a ledger of the earlier form anew in the current one (ledger.h),
// with its copy; a ledger of the current form, a damaged one or none is
// left as it is. A write that fails is said in one line, and the earlier
// form stays to be read. At home.
void renew_earlier_form(Dos& dos, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_CARRY_OVER_H_
