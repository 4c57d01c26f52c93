// The files one unit brings, gathered from its add-on folder by its kind's
// row (addon_kind.h): one group per kind of file, in the row's order (the
// order of the old copy lines), each in the order the folder lists them;
// and the same files in the order a removal takes them out and names them.
#ifndef TARNWICK_ADDONS_UNIT_FILES_H_
#define TARNWICK_ADDONS_UNIT_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "addons/addon_engine.h"
#include "addons/addon_kind.h"
#include "platform/dos.h"

namespace tarnwick {

// The files of the add-on folder at `folder` (from home) that `kind`
// brings, one group per row of its `brought`, each file with its source
// seen from home. When the folder cannot be entered or listed, the cause
// (and `groups` is not to be trusted): a folder that could not be listed
// is no empty folder. Entered and left at home.
Outcome unit_files(Dos& dos, const AddOnKind& kind, std::string_view folder,
                   std::vector<ArrivalGroup>* groups);

// The files of `groups` (as `unit_files` gathers them for `kind`) as
// ledger keys, in the order a removal takes them out: by the rows'
// removal ranks, and within one rank as the folder listed them.
std::vector<std::string> removal_order(const AddOnKind& kind,
                                       const std::vector<ArrivalGroup>& groups);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_UNIT_FILES_H_
