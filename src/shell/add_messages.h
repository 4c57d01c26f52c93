// What `--add` says, in one table, so that tests can name the exact text.
// Every line names DOS names in upper case; the causes are the program's
// own phrases (cause_text).
#ifndef TARNWICK_SHELL_ADD_MESSAGES_H_
#define TARNWICK_SHELL_ADD_MESSAGES_H_

#include <string_view>

namespace tarnwick::add_messages {

// Has no newline, because it is put after "; " in longer lines whose builders add it.
inline constexpr std::string_view kUsage =
    "usage: tarnwick --add FILE|FOLDER [--as panel|aircraft|prop|jet] [--to NN] [--dry-run]";

// "Unpacked C172PAN.ZIP: panel C172.PNL and 13 more files in
// NEWFILES\NEWPANEL\PANEL_03."; a dry run says "Would unpack".
inline constexpr std::string_view kUnpacked = "Unpacked ";
// Also serves as the mark of a dry run: say_plan() compares its verb with this text, so it must
// stay different from kUnpacked.
inline constexpr std::string_view kWouldUnpack = "Would unpack ";
// "Once installed, it would cover RADIO.GAU, ATTIT.GAU of PANEL_02."
inline constexpr std::string_view kWouldCover = "Once installed, it would cover ";
// Indexed by the value of UnitKind, so a new or moved kind needs its word at the same place here.
inline constexpr std::string_view kKindWords[] = {"panel", "aircraft", "propeller sound",
                                                  "jet sound"};
// The pieces are joined with nothing between them, so the spaces at their ends are part of the
// sentence.
inline constexpr std::string_view kAndMore = " and ";
inline constexpr std::string_view kMoreFile = " more file";
inline constexpr std::string_view kMoreFiles = " more files";
inline constexpr std::string_view kIn = " in ";
inline constexpr std::string_view kLeftOut = "Left out: ";
// Indexed by the `why` of a LeftOut and shown in brackets after its name.
inline constexpr std::string_view kLeftOutWhy[] = {"not a DOS name", "not an add-on file",
                                                   "in no one add-on's folder"};
// Written as it stands after the plan, so unlike the refusal reasons it brings its own full stop
// and newline.
inline constexpr std::string_view kInstallOne =
    "Start tarnwick and choose it in its menu to install it.\n";
inline constexpr std::string_view kInstallEach =
    "Start tarnwick and choose each in its menu to install it.\n";

// Refusals: "Nothing was unpacked from X.ZIP: " and the reason, then ".".
inline constexpr std::string_view kNothingUnpacked = "Nothing was unpacked from ";
// Printed alone, without kNothingUnpacked before it, and therefore a whole sentence.
inline constexpr std::string_view kNotSetUp =
    "TARNWICK has not set up this FS5 folder yet; run tarnwick once first, which takes the "
    "backups.\n";

// The reasons, by what was found: "%" stands for a name, "%2" for a second.
inline constexpr std::string_view kFinderReasons[] = {
    "",
    "% would lead outside the add-on folder",
    "% has a control character in its name",
    "% has an empty folder name in it",
    "% is a link; an add-on holds only files and folders",
    "% is a device; an add-on holds only files and folders",
    "% is in it twice",
    "% and %2 are one name to DOS",
    "\"%\" is not a DOS name, and an add-on's files are never renamed",
    "% is a device name to DOS",
    "\"%\" is not an ASCII name, which an add-on's files must have",
    "% is an archive inside it; unpack it first and add what it holds",
    "% and %2 are two aircraft in one folder",
    "% belongs to no one of its add-ons; unpack it yourself and add each add-on's folder",
    "it holds no add-on (no *.PNL, *.AIR or *.WAV file)",
    "it holds only sounds; say --as prop or --as jet, as a sound cannot tell which engine it "
    "is for",
    "% is not what --as says",
};
// Used instead of the kNotThatKind row when the refusal carries no name to put for "%".
inline constexpr std::string_view kHoldsNoneOfThat = "it holds nothing of what --as says";

// Joined directly to a reason, hence the leading semicolon. It has no full stop, as refuse() adds
// that.
inline constexpr std::string_view kOtherProgram =
    "; unpack it with another program and add the folder";
inline constexpr std::string_view kNotAZip = "it is not a zip archive";
inline constexpr std::string_view kCutShort = "it is damaged (cut short: it has no directory)";
inline constexpr std::string_view kSplit = "it is one part of a split archive";
inline constexpr std::string_view kZip64 =
    "it is a zip64 archive, which this version cannot unpack";
// The number is plain text, as are the sizes and folder ranges below; whoever changes a limit has
// to change its phrase as well.
inline constexpr std::string_view kTooManyEntries = "it holds more than 2,000 entries";
inline constexpr std::string_view kBadDirectory = "it is damaged (its directory is not whole)";
inline constexpr std::string_view kBadEntry =
    "it is damaged (% disagrees with its directory entry or lies over another)";
inline constexpr std::string_view kEncrypted = "% is encrypted, which this version cannot unpack";
// "%" is the entry and "%2" the name of its packing method.
inline constexpr std::string_view kUnknownMethod = "% is %2, which this version cannot unpack";
inline constexpr std::string_view kFileTooLarge = "% is larger than 32 MiB";
inline constexpr std::string_view kAddonTooLarge = "it would unpack to more than 128 MiB";
inline constexpr std::string_view kBadCrc = "it is damaged (% fails its check)";
inline constexpr std::string_view kOverlong = "it is damaged (% holds more than its stated size)";
inline constexpr std::string_view kBadData = "it is damaged (% cannot be inflated whole)";

inline constexpr std::string_view kNoFreePanel =
    "no free panel folder (PANEL_01 to PANEL_40 are all in use)";
inline constexpr std::string_view kNoFreeSlot =
    "no free aircraft folder (PLANE_01 to PLANE_80 are all in use)";
// "%" is the number of units. One unit is not refused, so the plural fits.
inline constexpr std::string_view kToNeedsOneUnit = "--to names one folder, and it holds % add-ons";
inline constexpr std::string_view kToNotForSounds =
    "--to names a panel or aircraft folder, not a "
    "sound folder";
// "%2" receives a whole range, such as "PANEL_01 to PANEL_40", and not a single name.
inline constexpr std::string_view kToOutOfRange = "there is no % (the folders run from %2)";
inline constexpr std::string_view kNotEmpty = "% is not empty";
inline constexpr std::string_view kNamedBy = "% is named by %2";
// Indexed by the value of Claimant. The empty first text belongs to a folder nobody claims, for
// which no refusal is made.
inline constexpr std::string_view kClaimantNames[] = {"", "PLANE.DAT", "AIRCRAFT.DAT",
                                                      "the ledger (LEDGER.TXT)"};
// "%" is the first sound file found to exist, "%2" the sound folder; further clashes are not
// listed.
inline constexpr std::string_view kAlreadyThere = "% is already in %2";
// Also the answer when the home folder cannot be entered, since the journal cannot be looked at
// then.
inline constexpr std::string_view kCutShortJob =
    "the last add-on operation was cut short; start tarnwick once to settle it first";

}  // namespace tarnwick::add_messages

#endif  // TARNWICK_SHELL_ADD_MESSAGES_H_
