// The kinds of add-on this program knows: the row of each manager in the
// table of managers (managers.h), in its order. The ledger, the engine's
// operations, the start-up sweep and the reports are read and written by
// these rows; a test may hand them other rows instead.
#ifndef TARNWICK_SHELL_ADDON_KINDS_H_
#define TARNWICK_SHELL_ADDON_KINDS_H_

#include "addons/addon_kind.h"

namespace tarnwick {

AddOnKinds addon_kinds();

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_ADDON_KINDS_H_
