// The verification (`tarnwick --verify`): whether the installed files are
// still what was installed. Apart from the fast `--status`, it reads every
// file the ledger names: each simulator file an add-on is on top of,
// against the size and CRC-32 of what that add-on brought (or, where the
// ledger does not know them, against the add-on's own copy); that add-on's
// copy in its folder, against the same; every version kept underneath,
// against what was kept; and every backup of the first start. It changes
// nothing and takes no lock; it repairs nothing, but says how.
//
// One line a finding, naming the file and what is wrong: "changed since it
// was installed", "its add-on folder's file changed since", "kept version
// missing", "unreadable" with the cause. Then a summary line. The exit
// status: 0 when everything is as installed, 1 when something was found,
// 2 when the folder is no FS5 root or something could not be read.
#ifndef TARNWICK_SHELL_VERIFY_REPORT_H_
#define TARNWICK_SHELL_VERIFY_REPORT_H_

#include "platform/dos.h"

namespace tarnwick {

// Writes the report to the console of `dos`, whose current directory is
// the FS5 root, and returns the exit status.
int report_verify(Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_VERIFY_REPORT_H_
