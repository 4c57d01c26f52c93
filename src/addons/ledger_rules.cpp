#include "addons/ledger_rules.h"

#include <string>

#include "addons/ledger.h"
#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kVersionsPrefix = "ORIGINAL\\VERSIONS\\V";
constexpr std::string_view kVersionSuffix = ".KEP";
constexpr int kVersionDigits = 7;

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A valid DOS name in upper case.
bool is_upper_dos_name(std::string_view name) {
  return is_valid_dos_name(name) && dos_upper(name) == name;
}

// True when `label` is "STEM_nn" for a number 1 to `count`, as the
// numbered folders are named (tree.h: two digits, upper case here).
bool is_numbered(std::string_view label, std::string_view stem, int count) {
  std::string prefix = dos_upper(stem) + "_";
  if (label.size() != prefix.size() + 2 || !label.starts_with(prefix)) return false;
  std::string_view digits = label.substr(prefix.size());
  if (!all_digits(digits)) return false;
  int number = (digits[0] - '0') * 10 + (digits[1] - '0');
  return number >= 1 && number <= count && dos_upper(numbered_folder(stem, number)) == label;
}

// "..\NEWPANEL\PANEL_05\NAME" and the like: the add-on folder's file of
// that name, for the simulator folders that kind of add-on brings into.
bool is_addon_folder_file(std::string_view under, std::string_view folder, std::string_view name) {
  constexpr std::string_view kUp = "..\\";
  if (!under.starts_with(kUp)) return false;
  under.remove_prefix(kUp.size());
  size_t slash = under.find('\\');
  if (slash == std::string_view::npos) return false;
  std::string top = dos_upper(under.substr(0, slash));
  std::string_view rest = under.substr(slash + 1);
  if (under.substr(0, slash) != top) return false;
  if (top == dos_upper(kPropSoundDir) || top == dos_upper(kJetSoundDir)) {
    return folder == "SOUND" && is_upper_dos_name(rest);
  }
  size_t second = rest.find('\\');
  if (second == std::string_view::npos || rest.substr(second + 1) != name) return false;
  std::string_view label = rest.substr(0, second);
  if (top == dos_upper(kPanelsDir)) {
    return folder != "SOUND" && is_numbered(label, kPanelFolderStem, kPanelFolderCount);
  }
  if (top == dos_upper(kAircraftDir)) {
    return (folder == "PILOTS" || folder == "TEXTURE") &&
           is_numbered(label, kAircraftFolderStem, kAircraftFolderCount);
  }
  return false;
}

}  // namespace

bool is_ledger_folder(std::string_view folder) {
  for (std::string_view known : kSimulatorFolders) {
    if (known == folder) return true;
  }
  return false;
}

bool is_ledger_unit(std::string_view unit) {
  if (unit == dos_upper(kPropSoundDir) || unit == dos_upper(kJetSoundDir)) return true;
  if (unit.size() == 6 && unit.starts_with("TYPE_")) {
    return unit[5] >= 'A' && unit[5] < 'A' + kPlaneTypeCount;
  }
  return is_numbered(unit, kPanelFolderStem, kPanelFolderCount) ||
         is_numbered(unit, kAircraftFolderStem, kAircraftFolderCount);
}

bool is_kept_version_path(std::string_view under) {
  if (under.size() != kVersionsPrefix.size() + kVersionDigits + kVersionSuffix.size()) return false;
  return under.starts_with(kVersionsPrefix) && under.ends_with(kVersionSuffix) &&
         all_digits(under.substr(kVersionsPrefix.size(), kVersionDigits));
}

bool is_ledger_under(std::string_view under, std::string_view folder, std::string_view name) {
  if (under == kNothingUnder || is_kept_version_path(under)) return true;
  for (const SimulatorBackup& backup : kBackups) {
    if (dos_upper(backup.backup) == under) {
      return dos_upper(backup.folder) == folder && dos_upper(backup.file) == name;
    }
  }
  if (under == "ORIGINAL\\" + std::string(folder) + "\\" + std::string(name)) return true;
  return is_addon_folder_file(under, folder, name);
}

}  // namespace tarnwick
