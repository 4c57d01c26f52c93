// One kind of add-on, as everything below and beside the managers sees it:
// the units a user installs and takes out whole and how their names are
// made and read back, the folders below NEWFILES that hold them, what a
// unit's folder brings into which simulator folder (and in which order a
// removal takes it out), the record that says what is installed, and the
// working copies a stopped run may leave.
//
// Each manager writes its row once, in its own room (panels/panel_units.h,
// sounds/sound_units.h, aircraft/aircraft_units.h), and the shell's table
// of managers names the rows (shell/managers.h). The ledger's rules, the
// carry-over, the start-up sweep and the status report are written once
// against a list of rows, so that a fourth kind of add-on is a room of its
// own and one row (CONTRIBUTING.md says what else, if anything, it needs).
//
// The names: a unit of a numbered form is its stem, "_" and its number in
// two digits ("PANEL_07"), one of a lettered form its stem, "_" and one of
// its letters ("SOUND_P"); both in upper case, as the ledger holds them.
// A unit's add-on folder is named as the unit, in lower case, in its
// form's parent folder below NEWFILES ("newpanel\panel_07"), or in
// NEWFILES itself ("sound_p").
#ifndef TARNWICK_ADDONS_ADDON_KIND_H_
#define TARNWICK_ADDONS_ADDON_KIND_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace tarnwick {

struct UnitIn;  // addon_engine.h

// How the units of one form are named, and where their add-on folders are.
struct UnitForm {
  std::string_view stem;     // lower case: "panel", "sound"
  int count;                 // numbered 01 to `count`; 0 for a lettered form
  std::string_view letters;  // a lettered form's letters, upper case: "PJ"
  // The folder below NEWFILES that holds the units' add-on folders
  // ("newpanel"); empty when they stand in NEWFILES itself.
  std::string_view parent;
  // False for units that have no add-on folder of their own (a plane
  // type's panel file, which comes from a panel folder).
  bool has_folder;
};

// The files of a unit's add-on folder that `pattern` (a DOS wildcard)
// matches go into simulator folder `folder` ("PANELS", as the ledger names
// it, in upper case). A removal takes a unit's files out, and names them, by
// `removal_rank`, lowest first; files of one rank in the order their
// folder lists them. `keeps_name`: a file goes in under its own name;
// otherwise under a name of the simulator's (a sound becomes PROP.WAV).
struct BroughtFiles {
  std::string_view pattern;
  std::string_view folder;
  int removal_rank;
  bool keeps_name;
};

// A file a manager makes while it works and removes when it is done: one
// still there was left by a run that was stopped. In home, where a start
// removes it; or in each of the kind's add-on folders, beside the user's
// own files, where a file of that name may be the user's: only reported.
struct WorkingCopy {
  std::string_view name;
  bool in_addon_folders;
};

struct AddOnKind {
  std::span<const UnitForm> units;
  std::span<const BroughtFiles> brought;
  // The record in home that says which units are installed ("plane.dat"),
  // and what a start writes when it is missing; empty and null for a kind
  // without one.
  std::string_view record;
  Outcome (*write_fresh_record)(Dos& dos);
  std::span<const WorkingCopy> working_copies;
  // At home: adds the units the record says are installed, with the files
  // each brought, to `*units`, for carrying a tree from before the ledger
  // over into it. What cannot be read (the record, a file it
  // compares) fails, said in one line, since nothing may then be carried
  // over. Null for a kind that no tree from before the ledger can hold.
  Outcome (*installed)(Dos& dos, std::vector<UnitIn>* units);
};

// The kinds a run knows, as the shell's table of managers lists them.
using AddOnKinds = std::span<const AddOnKind* const>;

// "PANEL_07" for number 7 of a numbered form; "SOUND_P" for letter 'P' of
// a lettered one.
std::string numbered_unit(const UnitForm& form, int number);
std::string lettered_unit(const UnitForm& form, char letter);

// True when `name` is "STEM_nn", upper case, for a number 1 to `count`:
// a numbered unit's name read back.
bool is_numbered_name(std::string_view name, std::string_view stem, int count);

// The kind and the form of unit `unit` (exactly as the ledger spells it)
// among `kinds`; both null when none names it.
struct KindOfUnit {
  const AddOnKind* kind = nullptr;
  const UnitForm* form = nullptr;
};
KindOfUnit kind_of_unit(AddOnKinds kinds, std::string_view unit);

// The add-on folder of unit `unit` of `form`, from NEWFILES
// ("newpanel\\panel_07", "sound_p"); empty when the form has none.
std::string unit_folder(const UnitForm& form, std::string_view unit);

// Every unit of `form`, in number or letter order.
std::vector<std::string> units_of(const UnitForm& form);

// The simulator folders that `kinds` bring files into, as the ledger names
// them, each once, in the order the rows first name them.
std::vector<std::string> simulator_folders(AddOnKinds kinds);

// A folder below NEWFILES that holds add-ons the user put there: the parent
// of a numbered form's add-on folders (`holds_unit_folders`), or a unit's
// add-on folder of its own in NEWFILES. Written into by `--add` (which
// makes a unit's folder in the parent, or a new file in a unit's folder).
struct AddOnFolder {
  std::string path;  // from NEWFILES, lower case
  bool holds_unit_folders = false;
};
std::vector<AddOnFolder> addon_folders(AddOnKinds kinds);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_ADDON_KIND_H_
