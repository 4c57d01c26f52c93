// The add-on ledger: for every simulator file that an installation covered,
// the stack of add-on units that brought it, bottom first, and for each of
// them what lies underneath (the version to put back when that unit goes).
//
// A unit is one thing a user installs and takes out as a whole: a panel
// folder's shared files ("PANEL_05"), a plane type's panel file
// ("TYPE_A"), an aircraft slot ("PLANE_07"), an installed sound
// ("SOUND_P", "SOUND_J"). What lies underneath is a path from home: a
// version kept in the store ("ORIGINAL\VERSIONS\V0000012.KEP"), a backup of
// the first start ("T_ATTIT.P_X"), an original kept by an earlier release
// ("ORIGINAL\PANELS\ATTIT.GAU"), another unit's file in its add-on folder,
// or "-" when there was nothing (the name is deleted when its last unit
// goes).
//
// The file is home\ORIGINAL\LEDGER.TXT, DOS text: the line
// "TARNWICK-LEDGER 1", then one line per layer, "FOLDER NAME UNIT UNDER"
// ("PANELS ATTIT.GAU PANEL_05 ORIGINAL\VERSIONS\V0000001.KEP"), the layers
// of one file bottom first. It is written whole to LEDGER.TMP and put in
// place by the durable replace. A ledger that exists but cannot be read, or
// is not in this form, is never taken for an empty one.
#ifndef TARNWICK_MENU_LEDGER_H_
#define TARNWICK_MENU_LEDGER_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace tarnwick {

inline constexpr std::string_view kStoreDir = "original";                  // from home
inline constexpr std::string_view kVersionsDir = "original\\versions";    // from home
inline constexpr std::string_view kLedgerFile = "original\\ledger.txt";   // from home
inline constexpr std::string_view kLedgerTemp = "original\\ledger.tmp";
inline constexpr std::string_view kLedgerName = "LEDGER.TXT";  // as messages name it
inline constexpr std::string_view kNothingUnder = "-";

// The simulator folders add-ons bring files into, as the ledger names them.
inline constexpr std::string_view kSimulatorFolders[] = {"PANELS", "PILOTS", "TEXTURE", "SOUND"};

struct Layer {
  std::string unit;
  std::string under;  // a path from home, or "-"
  bool operator==(const Layer&) const = default;
};

struct Ledger {
  // Moved on by one with every add-on operation, so that the operation's
  // journal can be told apart from an older one (journal.h).
  uint64_t sequence = 0;
  // "PANELS\\ATTIT.GAU" -> its layers, bottom first; never an empty stack.
  std::map<std::string, std::vector<Layer>> stacks;
};

// "PANELS\\ATTIT.GAU" for folder "panels" and name "attit.gau".
std::string ledger_key(std::string_view folder, std::string_view name);
std::string_view key_folder(std::string_view key);
std::string_view key_name(std::string_view key);

// True when the ledger's text `text` (read as DOS text) is in the ledger's
// form; then `*out` holds it.
bool parse_ledger(std::string_view text, Ledger* out);

struct LedgerRead {
  Ledger ledger;
  bool existed = false;
  Outcome outcome;  // a ledger there but unreadable or damaged fails
};

// Whether home (the current directory) holds a ledger, without reading it:
// the outcome fails only when the store could not be searched.
Outcome find_ledger(Dos& dos, bool* there);

// The ledger of home (the current directory); a missing one is empty.
LedgerRead read_ledger(Dos& dos);

// Puts `ledger` in place at home, whole and durably; the store is made
// when missing.
Outcome write_ledger(Dos& dos, const Ledger& ledger);

// Writes `ledger` to its working copy (kLedgerTemp), not flushed and not
// put in place: an operation puts it in place with its files.
Outcome stage_ledger(Dos& dos, const Ledger& ledger);

// The ledger as text, in its file form (line feeds; the file has CR LF).
std::string ledger_text(const Ledger& ledger);

// True when any stack holds a layer of `unit`.
bool ledger_holds_unit(const Ledger& ledger, std::string_view unit);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_LEDGER_H_
