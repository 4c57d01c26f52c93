// Which add-ons an archive or an unpacked folder holds, told by the kinds
// of its files rather than by its folder names, before anything is
// written.
//
// The input is the list of entries as the archive or the folder has them
// (a path and a kind); the answer is either one refusal, naming the entry
// at fault, or the units to unpack, each with the files that go into its
// own add-on folder, and the files left out. It is pure logic over names,
// so every rule can be shown as data:
//  - a *.PNL marks a panel set and a *.AIR an aircraft; the folder holding
//    it is the unit, or, where that folder is a simulator folder (PANELS,
//    PILOTS, TEXTURE), the folder above it, whose simulator folders are
//    then flattened into the one unit. Wrapper folders above a unit do not
//    matter. Two aircraft in one folder are refused.
//  - a unit takes the files its manager installs (panels: PNL BIN GAU ICN
//    PCX PIX STN PAN; aircraft: AIR and the ?AF textures) and documents
//    with DOS names, from its folder and the folders below it, flattened;
//    a file in no unit's folder joins the only unit that could take it, and
//    with several such units an add-on file is refused as ambiguous, a
//    document left out.
//  - *.WAV files are sounds, one unit of them for the engine `as` names,
//    taken only when the archive holds no panel or aircraft.
//  - refused: a name that leads outside (absolute, a drive, a ".." part),
//    holds a control byte or an empty part; a link or device entry; the
//    same name twice, or two names DOS takes for one (also after
//    flattening); an add-on file whose name DOS cannot hold, is a device,
//    or is not ASCII; an archive inside the archive.
//  - left out, and listed: __MACOSX folders, dot files, files DOS cannot
//    name that are not add-on files, and files that belong to no unit.
// Names are never changed: a renamed gauge would break the panel file that
// names it.
#ifndef TARNWICK_ADD_UNIT_FINDER_H_
#define TARNWICK_ADD_UNIT_FINDER_H_

#include <cstddef>
#include <string>
#include <vector>

namespace tarnwick {

enum class SourceKind { kFile, kFolder, kLink, kDevice };

struct SourceEntry {
  std::string name;  // as the archive or the folder has it, "/" or "\" between parts
  SourceKind kind = SourceKind::kFile;
};

// What the user said the add-on is (`--as`); kAny lets the files tell.
enum class AddAs { kAny, kPanel, kAircraft, kProp, kJet };

enum class UnitKind { kPanel, kAircraft, kPropSound, kJetSound };

struct UnitMember {
  size_t entry = 0;      // its index in the entries given
  std::string dos_name;  // the name it gets in the add-on folder, upper case
};

struct AddonUnit {
  UnitKind kind = UnitKind::kPanel;
  std::string lead;               // the file that marks it: "C172.PNL", "C172.AIR", the first sound
  std::vector<UnitMember> files;  // in DOS name order
};

enum class LeftOutWhy { kNotADosName, kNotAnAddonFile, kInNoUnit };

struct LeftOut {
  std::string shown;  // "\"Read Me.txt\"", "__MACOSX\\", "README.TXT"
  LeftOutWhy why = LeftOutWhy::kNotAnAddonFile;
};

enum class Refusal {
  kNone,
  kLeadsOutside,   // name: absolute, a drive, or a ".." part
  kControlByte,    // name: a control byte or NUL
  kEmptyPart,      // name: an empty part ("A//B.PNL")
  kLink,           // name: a link or hard link
  kDevice,         // name: a device entry
  kTwice,          // name: the same name twice
  kCaseTwins,      // name and other: one name to DOS
  kNotADosName,    // name: an add-on file DOS cannot name
  kDeviceName,     // name: an add-on file under a device name
  kNotAscii,       // name: an add-on file whose name is not ASCII
  kNestedArchive,  // name: an archive inside
  kTwoAircraft,    // name and other: two *.AIR in one folder
  kAmbiguous,      // name: a file that belongs to no single unit
  kNothingToAdd,   // no *.PNL, *.AIR or *.WAV
  kSoundsNeedAs,   // sounds only, and no --as prop or jet
  kNotThatKind,    // name: the lead of a unit that is not what --as said (or "" for none)
};

struct FindRefusal {
  Refusal why = Refusal::kNone;
  std::string name;  // shown as messages show it: "\\" between parts
  std::string other;
};

struct Finding {
  std::vector<AddonUnit> units;
  std::vector<LeftOut> left_out;
  FindRefusal refusal;

  bool refused() const { return refusal.why != Refusal::kNone; }
};

Finding find_units(const std::vector<SourceEntry>& entries, AddAs as);

}  // namespace tarnwick

#endif  // TARNWICK_ADD_UNIT_FINDER_H_
