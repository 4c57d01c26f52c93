/*
 * Checks the folder, unit and underneath fields of a ledger line against the rows of the given
 * add-on kinds, the backup table and fixed path shapes. The parser's add_layer calls these checks
 * before it stores a layer, and one refusal rejects the line. They compare text only and never
 * touch the disk, so a path that passes may still name a file that is gone.
 */
#include "addons/ledger_rules.h"

#include <string>

#include "addons/ledger.h"
#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kVersionLetter = "V";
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

// Whether a unit's add-on folder file `file` may lie under `name` of
// simulator folder `folder`, for a kind that brings `brought`.
bool brings(std::span<const BroughtFiles> brought, std::string_view folder, std::string_view name,
            std::string_view file) {
  for (const BroughtFiles& files : brought) {
    if (files.folder != folder) continue;
    // Without keeps_name the file need not match the simulator's name, but it must still be an
    // upper-case DOS name.
    if (files.keeps_name ? file == name : is_upper_dos_name(file)) return true;
  }
  return false;
}

// "..\NEWPANEL\PANEL_05\NAME", "..\SOUND_P\NAME" and the like: a file of a
// unit's add-on folder, of a kind that brings files into `folder`.
bool is_addon_folder_file(std::string_view under, std::string_view folder, std::string_view name,
                          AddOnKinds kinds) {
  constexpr std::string_view kUp = "..\\";
  if (!under.starts_with(kUp)) return false;
  under.remove_prefix(kUp.size());
  for (const AddOnKind* kind : kinds) {
    for (const UnitForm& form : kind->units) {
      if (!form.has_folder) continue;
      std::string parent = form.parent.empty() ? "" : dos_upper(form.parent) + "\\";
      if (!under.starts_with(parent)) continue;
      std::string_view rest = under.substr(parent.size());
      size_t slash = rest.find('\\');
      if (slash == std::string_view::npos) continue;
      // Looked up among this kind alone; the form must then be the very one whose parent was
      // stripped, so a unit under another form's parent is refused.
      // "..\NEWPANEL\PANEL_05\ATTIT.GAU" leaves unit "PANEL_05" and file "ATTIT.GAU".
      KindOfUnit unit = kind_of_unit(std::span(&kind, 1), rest.substr(0, slash));
      if (unit.form == &form && brings(kind->brought, folder, name, rest.substr(slash + 1))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool is_ledger_folder(std::string_view folder, AddOnKinds kinds) {
  for (const AddOnKind* kind : kinds) {
    for (const BroughtFiles& files : kind->brought) {
      if (files.folder == folder) return true;
    }
  }
  return false;
}

bool is_ledger_unit(std::string_view unit, AddOnKinds kinds) {
  return kind_of_unit(kinds, unit).kind != nullptr;
}

bool is_kept_version_path(std::string_view under) {
  const size_t digits_at = kVersionsFromHome.size() + kVersionLetter.size();
  // The exact length, 18 + 1 + 7 + 4 = 30, keeps the substr calls below in range and leaves no
  // room for stray characters between the parts.
  if (under.size() != digits_at + kVersionDigits + kVersionSuffix.size()) return false;
  return under.starts_with(kVersionsFromHome) &&
         under.substr(kVersionsFromHome.size()).starts_with(kVersionLetter) &&
         under.ends_with(kVersionSuffix) && all_digits(under.substr(digits_at, kVersionDigits));
}

// "V0000012.KEP" in the versions folder gives 12. Version V0000000 also gives 0, so 0 alone does
// not prove the path is none.
unsigned kept_version_number(std::string_view under) {
  if (!is_kept_version_path(under)) return 0;
  unsigned number = 0;
  for (char c : under.substr(kVersionsFromHome.size() + kVersionLetter.size(), kVersionDigits)) {
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  return number;
}

bool is_ledger_under(std::string_view under, std::string_view folder, std::string_view name,
                     AddOnKinds kinds) {
  if (under == kNothingUnder || is_kept_version_path(under)) return true;
  for (const SimulatorBackup& backup : kBackups) {
    if (dos_upper(backup.backup) == under) {
      // A backup's path settles the answer here: for another file's backup the later forms are not
      // tried.
      return dos_upper(backup.folder) == folder && dos_upper(backup.file) == name;
    }
  }
  if (under == "ORIGINAL\\" + std::string(folder) + "\\" + std::string(name)) return true;
  return is_addon_folder_file(under, folder, name, kinds);
}

}  // namespace tarnwick
