// Writes the units `--add` unpacks, each whole or not at all.
//
// Every file is first written under a hidden temporary name beside its
// place: a unit that gets a folder of its own is made complete in a hidden
// temporary folder beside that folder, a sound in a hidden temporary file
// in its sound folder. The add-on engine then puts all of them in place as
// one operation (addon_engine.h, MadeEntry): its journal, one barrier, the
// renames (an empty folder of the same name, one setup made, removed just
// before), a ledger of the same layers and the history's line. Any failure
// takes back what was done, so the tree is as it was; a kill or a power
// cut is finished or taken back by the next start, all units or none.
#ifndef TARNWICK_ADD_UNIT_WRITER_H_
#define TARNWICK_ADD_UNIT_WRITER_H_

#include <string>
#include <vector>

#include "add/addon_source.h"
#include "add/unit_finder.h"
#include "addons/addon_kind.h"
#include "platform/dos.h"

namespace tarnwick {

struct UnitPlacement {
  std::string parent;          // the host folder the unit goes into
  std::string folder;          // the unit's own new folder there ("PANEL_03"); empty: its
                               // files go into `parent` itself, under names not there yet
  std::string empty_existing;  // the on-disk name of an empty folder it takes the place of
  std::vector<UnitMember> files;
};

struct WriteResult {
  Outcome outcome;       // what stopped the writing, if anything
  size_t failed = 0;     // the placement it stopped at
  SourceProblem source;  // when it was reading the source that failed

  bool ok() const { return outcome.ok() && source.ok(); }
};

// The operation reads the ledger by the rules of `kinds`.
WriteResult write_units(Dos& dos, const AddonSource& source,
                        const std::vector<UnitPlacement>& placements, AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_ADD_UNIT_WRITER_H_
