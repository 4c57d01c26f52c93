// The twelve plane types of the simulator: their letters (the key of a type
// in "plane.dat", in the menus and for installation and restore), their
// menu titles, and the simulator panel file each one flies with, with its
// backup in home. The file names come from the tree's backup table, whose
// first twelve rows are the panel files in letter order.
#ifndef TARNWICK_PANELS_PLANE_TYPES_H_
#define TARNWICK_PANELS_PLANE_TYPES_H_

#include <optional>
#include <string_view>

#include "menu/tree.h"
#include "platform/dos_names.h"

namespace tarnwick {

struct PlaneType {
  char letter;
  std::string_view title;       // 32 characters, blank-padded
  std::string_view panel_file;  // in the simulator's "panels" folder
  std::string_view backup;      // in home
};

inline constexpr size_t kPlaneTitleWidth = 32;

inline constexpr PlaneType kPlaneTypes[] = {
    {'A', "A.  FS5 Cessna 182 RG           ", kBackups[0].file, kBackups[0].backup},
    {'B', "B.  FS5 Schweizer 2-32 Sailplane", kBackups[1].file, kBackups[1].backup},
    {'C', "C.  FS5 Learjet 35a             ", kBackups[2].file, kBackups[2].backup},
    {'D', "D.  FS5 Sopwith Camel           ", kBackups[3].file, kBackups[3].backup},
    {'E', "E.  FSFS Single Prop Engine     ", kBackups[4].file, kBackups[4].backup},
    {'F', "F.  FSFS Twin Prop Engines      ", kBackups[5].file, kBackups[5].backup},
    {'G', "G.  FSFS Three Prop Engines     ", kBackups[6].file, kBackups[6].backup},
    {'H', "H.  FSFS Four Prop Engines      ", kBackups[7].file, kBackups[7].backup},
    {'I', "I.  FSFS Single Jet Engine      ", kBackups[8].file, kBackups[8].backup},
    {'J', "J.  FSFS Twin Jet Engines       ", kBackups[9].file, kBackups[9].backup},
    {'K', "K.  FSFS Three Jet Engines      ", kBackups[10].file, kBackups[10].backup},
    {'L', "L.  FSFS Four Jet Engines       ", kBackups[11].file, kBackups[11].backup},
};
static_assert(sizeof kPlaneTypes / sizeof kPlaneTypes[0] == kPlaneTypeCount);

constexpr bool titles_are_padded() {
  for (const PlaneType& type : kPlaneTypes) {
    if (type.title.size() != kPlaneTitleWidth || type.title[0] != type.letter) return false;
  }
  return true;
}
static_assert(titles_are_padded());

// The index (0 for A to 11 for L) of the type with letter `letter`, in
// either case; nothing for any other character.
constexpr std::optional<int> plane_type_index(char letter) {
  letter = dos_upper(letter);
  for (int index = 0; index < kPlaneTypeCount; ++index) {
    if (kPlaneTypes[index].letter == letter) return index;
  }
  return std::nullopt;
}

}  // namespace tarnwick

#endif  // TARNWICK_PANELS_PLANE_TYPES_H_
