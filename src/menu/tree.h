// The installation tree: where the program's folders lie below the FS5 root,
// the simulator files it backs up, and the paths it moves by.
//
// The working-directory rule: the program is in the FS5 root whenever the
// main menu is shown; each manager moves to "newfiles\\spdata" (home) on
// entry, ends every excursion there, and goes back up with "..\\.." before
// it returns. All paths are relative; none names a drive.
#ifndef TARNWICK_MENU_TREE_H_
#define TARNWICK_MENU_TREE_H_

#include <string>
#include <string_view>

namespace tarnwick {

// The file whose presence marks the FS5 root.
inline constexpr std::string_view kSimulatorProgram = "fs5.com";

// Folders, named from the FS5 root.
inline constexpr std::string_view kNewFilesDir = "newfiles";
inline constexpr std::string_view kOldTreeDir = "newpanel";  // the 2.1 layout
inline constexpr std::string_view kHomeFromRoot = "newfiles\\spdata";
inline constexpr std::string_view kRootFromHome = "..\\..";

// Folders inside "newfiles".
inline constexpr std::string_view kDataDir = "spdata";
inline constexpr std::string_view kPanelsDir = "newpanel";
inline constexpr std::string_view kAircraftDir = "aircraft";
inline constexpr std::string_view kJetSoundDir = "sound_j";
inline constexpr std::string_view kPropSoundDir = "sound_p";

// The two data files and the listing files, all kept in home.
inline constexpr std::string_view kPlaneDat = "plane.dat";
inline constexpr std::string_view kAircraftDat = "aircraft.dat";
inline constexpr std::string_view kFolderListing = "dirlist.lst";
inline constexpr std::string_view kSoundListing = "sound.lst";

// Marks an unfinished first-run setup or upgrade, kept in "newfiles" until
// its last step is done, so that the next start can finish the job.
inline constexpr std::string_view kSetupMarker = "setup.twk";
inline constexpr std::string_view kUpgradeMarker = "upgrade.twk";

// Numbered folders: panel_01 to panel_40 and plane_01 to plane_80; setup
// makes the first ten of each, the user may add the others.
inline constexpr int kPanelFolderCount = 40;
inline constexpr int kAircraftFolderCount = 80;
inline constexpr int kFoldersMadeBySetup = 10;

// "panel_07", "plane_12": a folder label with its two-digit number. Made
// without printf, which a start would otherwise run for it alone.
inline std::string numbered_folder(std::string_view stem, int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return std::string(stem) + "_" + digits;
}
inline constexpr std::string_view kPanelFolderStem = "panel";
inline constexpr std::string_view kAircraftFolderStem = "plane";

// A simulator file that may be overwritten, and its backup in home.
struct SimulatorBackup {
  std::string_view folder;  // below the FS5 root
  std::string_view file;
  std::string_view backup;
};

// The twelve panel files come first, in the order of the plane types A to L.
inline constexpr SimulatorBackup kBackups[] = {
    {"panels", "cesn_s.pnl", "cesn_s.org"},
    {"panels", "schw_s.pnl", "schw_s.org"},
    {"panels", "lear_s.pnl", "lear_s.org"},
    {"panels", "sopw_s.pnl", "sopw_s.org"},
    {"panels", "recip1_s.pnl", "recip1_s.org"},
    {"panels", "recip2_s.pnl", "recip2_s.org"},
    {"panels", "recip3_s.pnl", "recip3_s.org"},
    {"panels", "recip4_s.pnl", "recip4_s.org"},
    {"panels", "jet1_s.pnl", "jet1_s.org"},
    {"panels", "jet2_s.pnl", "jet2_s.org"},
    {"panels", "jet3_s.pnl", "jet3_s.org"},
    {"panels", "jet4_s.pnl", "jet4_s.org"},
    {"panels", "lr_ghead.pix", "lr_ghead.p_x"},
    {"panels", "t_attit.pix", "t_attit.p_x"},
    {"panels", "t_attit2.pix", "t_attit2.p_x"},
    {"panels", "r_attit2.pix", "r_attit2.p_x"},
    {"panels", "r_sattit.pix", "r_sattit.p_x"},
    {"texture", "camel.pan", "camel.p_n"},
    {"texture", "cessna.pan", "cessna.p_n"},
    {"texture", "lear.pan", "lear.p_n"},
    {"texture", "sg232.pan", "sg232.p_n"},
    {"sound", "prop.wav", "prop.w_v"},
    {"sound", "jet1.wav", "jet1.w_v"},
};
inline constexpr int kPlaneTypeCount = 12;
static_assert(sizeof kBackups / sizeof kBackups[0] == 23);

// The backup of simulator file `file` of `folder`, spelled as the table
// spells them; null when the table holds none.
constexpr const SimulatorBackup* backup_named(std::string_view folder, std::string_view file) {
  for (const SimulatorBackup& backup : kBackups) {
    if (backup.folder == folder && backup.file == file) return &backup;
  }
  return nullptr;
}

}  // namespace tarnwick

#endif  // TARNWICK_MENU_TREE_H_
