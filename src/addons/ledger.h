// The add-on ledger: for every simulator file that an installation covered,
// the stack of add-on units that brought it, bottom first, and for each of
// them what lies underneath (the version to put back when that unit goes).
//
// A unit is one thing a user installs and takes out as a whole: a panel
// folder's shared files ("PANEL_05"), a plane type's panel file
// ("TYPE_A"), an aircraft slot ("PLANE_07"), an installed sound
// ("SOUND_P", "SOUND_J"). What lies underneath is a path from home: a
// version kept in the store ("ORIGINAL\VERSIONS\V0000012.KEP"), a backup of
// the first start ("T_ATTIT.P_X"), an original kept by a store from before
// the ledger ("ORIGINAL\PANELS\ATTIT.GAU"), another unit's file in its add-on folder
// ("..\NEWPANEL\PANEL_01\ATTIT.GAU"), or "-" when there was nothing (the
// name is deleted when its last unit goes). Each layer also holds the
// fingerprint (size and CRC-32) of the bytes its unit brought, so that a
// file the user changed since is told apart, and of the version
// underneath, so that a damaged kept version is never put back.
//
// The file is home\ORIGINAL\LEDGER.TXT, DOS text:
//
//   TARNWICK-LEDGER 2 17
//   PANELS ATTIT.GAU PANEL_05 2048:1C291CA3 ORIGINAL\VERSIONS\V0000001.KEP 1990:0A1B2C3D
//   SOUND PROP.WAV SOUND_P 80112:9F00E1B2 PROP.W_V -
//   END 2 D45F3C8F
//
// The first line names the form and the ledger's sequence number, one more
// with every ledger an operation writes (the journal names it). Then one
// line a layer, "FOLDER NAME UNIT BROUGHT UNDER UNDERNEATH", the layers of
// one file bottom first; a fingerprint is "SIZE:CRC" (decimal bytes, eight
// upper-case hex digits) or "-" when it is not known (nothing there, or a
// layer carried over from a tree from before the ledger). The END line
// holds the number of layers and the CRC-32 of every byte before it, as
// read (line feeds); what follows the END line is not the ledger's.
//
// Every field is checked as strictly as the journal's: DOS names without
// "..", upper case, a simulator folder and a unit that one of the kinds of
// add-on names (addon_kind.h: the rows the reader is given), and
// underneath one of the forms above (a backup only of its own simulator
// file; an original of a store from before the ledger only of the same
// folder and name). A ledger that fails any of that is damaged, and is
// never taken for an empty one nor acted on; the failure names its line.
//
// The earlier form ("TARNWICK-LEDGER 1", four words a layer, no END line,
// no fingerprints) is read by the same rules, and written anew in this
// form at the next start.
//
// ORIGINAL\LEDGER.BAK, the last good copy, holds the same text and is
// written right after LEDGER.TXT. When LEDGER.TXT is damaged and the copy
// is whole with the sequence number the damaged file's header still shows,
// or LEDGER.TXT is missing or has not even its header (as a power cut
// leaves a file empty) and the copy is whole, the copy is the ledger.
// A missing ledger beside a store that holds kept versions is damage, not
// a tree from before the ledger (the DOS program's records alone, or a
// store of originals).
#ifndef TARNWICK_ADDONS_LEDGER_H_
#define TARNWICK_ADDONS_LEDGER_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "addons/addon_kind.h"
#include "platform/dos.h"

namespace tarnwick {

inline constexpr std::string_view kStoreDir = "original";                  // from home
inline constexpr std::string_view kVersionsDir = "original\\versions";    // from home
inline constexpr std::string_view kLedgerFile = "original\\ledger.txt";   // from home
inline constexpr std::string_view kLedgerCopy = "original\\ledger.bak";   // from home
inline constexpr std::string_view kLedgerTemp = "original\\ledger.tmp";
inline constexpr std::string_view kLedgerName = "LEDGER.TXT";  // as messages name it
inline constexpr std::string_view kLedgerCopyName = "LEDGER.BAK";
inline constexpr std::string_view kNothingUnder = "-";

// The size and CRC-32 of a file's bytes; unknown when size is -1.
struct Fingerprint {
  int64_t size = -1;
  uint32_t crc = 0;
  bool known() const { return size >= 0; }
  bool operator==(const Fingerprint&) const = default;
};

struct Layer {
  std::string unit;
  std::string under;       // a path from home, or "-"
  Fingerprint brought;     // of the bytes the unit put there
  Fingerprint underneath;  // of the version `under` names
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

// Where a ledger's text failed: the 1-based line, or 0 when the text was
// cut short, has no END line or fails its count or checksum. When its
// first line could still be read, the sequence number it gives.
struct LedgerFault {
  int line = 0;
  bool header_read = false;
  uint64_t sequence = 0;
};

// True when `text` (taken as DOS text: carriage returns dropped, ended by
// a byte 26) is a whole ledger of either form, of units and folders that
// `kinds` name; then `*out` holds it and `*old_form` (when given) says
// whether it was of the earlier form. Otherwise `*fault` says where.
bool parse_ledger(std::string_view text, AddOnKinds kinds, Ledger* out,
                  LedgerFault* fault = nullptr, bool* old_form = nullptr);

struct LedgerRead {
  Ledger ledger;
  bool existed = false;    // LEDGER.TXT, or the copy taken for it
  bool from_copy = false;  // LEDGER.TXT was damaged or missing; LEDGER.BAK was taken
  bool old_form = false;   // of the earlier form: to be written anew
  bool lost = false;       // missing, with no copy, beside kept versions
  Outcome outcome;         // a ledger there but unreadable or damaged fails
  std::string where;       // what a failure names: "LEDGER.TXT line 3"
};

// Whether home (the current directory) holds a ledger, without reading it:
// the outcome fails only when the store could not be searched.
Outcome find_ledger(Dos& dos, bool* there);

// The ledger of home (the current directory), or its last good copy, read
// by the rules of `kinds`; a missing one is empty, unless the store holds
// kept versions.
LedgerRead read_ledger(Dos& dos, AddOnKinds kinds);

// Puts `ledger` in place at home, whole and durably, and then its copy;
// the store is made when missing.
Outcome write_ledger(Dos& dos, const Ledger& ledger);

// The ledger as text, in its file form (line feeds; the file has CR LF).
std::string ledger_text(const Ledger& ledger);

// True when any stack holds a layer of `unit`.
bool ledger_holds_unit(const Ledger& ledger, std::string_view unit);

// The line said when the copy was taken for a damaged or missing ledger.
inline constexpr std::string_view kLedgerCopyTakenLine =
    "LEDGER.TXT was damaged or missing; its last good copy LEDGER.BAK is used.\n";

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_LEDGER_H_
