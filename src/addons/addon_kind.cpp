/*
 * Builds unit and folder names from the rows of add-on kinds, and finds the row a given name
 * belongs to. The readers compare against the same upper-case stem, underscore and ending that
 * numbered_unit and lettered_unit write, so a change of spelling must be made on both sides. The
 * listings walk the rows in order and keep the first mention of a folder. No state is held between
 * calls.
 */
#include "addons/addon_kind.h"

#include <algorithm>

#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

char lower_letter(char letter) {
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Case counts: with stem "sound" and letters "PJ", "SOUND_P" matches but "sound_p" does not.
bool is_lettered_name(std::string_view name, const UnitForm& form) {
  std::string prefix = dos_upper(form.stem) + "_";
  return name.size() == prefix.size() + 1 && name.starts_with(prefix) &&
         form.letters.find(name.back()) != std::string_view::npos;
}

bool names_unit(const UnitForm& form, std::string_view unit) {
  return form.count > 0 ? is_numbered_name(unit, form.stem, form.count)
                        : is_lettered_name(unit, form);
}

}  // namespace

std::string numbered_unit(const UnitForm& form, int number) {
  return dos_upper(numbered_folder(form.stem, number));
}

std::string lettered_unit(const UnitForm& form, char letter) {
  return dos_upper(form.stem) + "_" + dos_upper(letter);
}

bool is_numbered_name(std::string_view name, std::string_view stem, int count) {
  std::string prefix = dos_upper(stem) + "_";
  if (name.size() != prefix.size() + 2 || !name.starts_with(prefix)) return false;
  char tens = name[prefix.size()], ones = name[prefix.size() + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return false;
  int number = (tens - '0') * 10 + (ones - '0');
  // The name is built again from its number, so "PANEL_07" is accepted as 7 only while
  // numbered_folder spells 7 that way.
  return number >= 1 && number <= count && dos_upper(numbered_folder(stem, number)) == name;
}

// The first matching form wins. The result points into the rows themselves, so they must outlive
// it.
KindOfUnit kind_of_unit(AddOnKinds kinds, std::string_view unit) {
  for (const AddOnKind* kind : kinds) {
    for (const UnitForm& form : kind->units) {
      if (names_unit(form, unit)) return {kind, &form};
    }
  }
  return {};
}

std::string unit_folder(const UnitForm& form, std::string_view unit) {
  if (!form.has_folder) return {};
  std::string folder;
  for (char c : unit) folder += lower_letter(c);
  if (form.parent.empty()) return folder;
  return std::string(form.parent) + "\\" + folder;
}

std::vector<std::string> units_of(const UnitForm& form) {
  std::vector<std::string> units;
  for (int number = 1; number <= form.count; ++number) units.push_back(numbered_unit(form, number));
  for (char letter : form.letters) units.push_back(lettered_unit(form, letter));
  return units;
}

std::vector<std::string> simulator_folders(AddOnKinds kinds) {
  std::vector<std::string> folders;
  for (const AddOnKind* kind : kinds) {
    for (const BroughtFiles& files : kind->brought) {
      if (std::find(folders.begin(), folders.end(), files.folder) == folders.end()) {
        folders.emplace_back(files.folder);
      }
    }
  }
  return folders;
}

std::vector<AddOnFolder> addon_folders(AddOnKinds kinds) {
  std::vector<AddOnFolder> folders;
  auto add = [&](std::string path, bool holds_unit_folders) {
    // Forms may share a parent folder; the first entry for a path stays, with its flag.
    for (const AddOnFolder& folder : folders) {
      if (folder.path == path) return;
    }
    folders.push_back({std::move(path), holds_unit_folders});
  };
  for (const AddOnKind* kind : kinds) {
    for (const UnitForm& form : kind->units) {
      if (!form.has_folder) continue;
      if (!form.parent.empty()) {
        add(std::string(form.parent), true);
        continue;
      }
      for (const std::string& unit : units_of(form)) add(unit_folder(form, unit), false);
    }
  }
  return folders;
}

}  // namespace tarnwick
