// The history report (`tarnwick --history [N]`): the lines of the history
// of add-on operations (history.h), oldest first, or only the last N. It
// reads only and takes no lock, so it may run beside the menus. A line not
// in the history's form is shown as damaged, and the rest still printed; a
// last line a cut left without its line end is no line.
//
// The exit status: 0, or 2 when the folder is no FS5 root or the history
// could not be read.
#ifndef TARNWICK_SHELL_HISTORY_REPORT_H_
#define TARNWICK_SHELL_HISTORY_REPORT_H_

#include "platform/dos.h"

namespace tarnwick {

// Writes the report to the console of `dos`, whose current directory is
// the FS5 root; `last` lines only when it is above 0.
int report_history(Dos& dos, int last);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_HISTORY_REPORT_H_
