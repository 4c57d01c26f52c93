// Sample panels for the demo root and the tests: three made-up panel sets
// in panel_01 to panel_03, with 8.3 names, so that a new user can install
// and restore a panel at once.
//
//  - PANEL_01: a panel file, two gauges, a picture, a pilot and a texture.
//  - PANEL_02: a variant of the first with its own panel file and one more
//    gauge, sharing every other file with it: its picture SKY_BACK.PIX is
//    also in PANEL_01, so while either is installed the other's files stay.
//  - PANEL_03: a panel file, a gauge, and its own T_ATTIT.PIX, which
//    replaces the simulator's picture of that name until it is restored.
#include "fs5_root.h"

namespace tarnwick::fixture {
namespace {

namespace fs = std::filesystem;

struct SampleFile {
  int folder;
  const char* name;
  const char* content;
};

constexpr SampleFile kSamplePanels[] = {
    {1, "SKYHAWK.PNL", "made-up sample panel SKYHAWK\r\ngauges SKY_ALT SKY_ASI\r\n"},
    {1, "SKY_ALT.GAU", "made-up sample gauge: altimeter\r\n"},
    {1, "SKY_ASI.GAU", "made-up sample gauge: airspeed\r\n"},
    {1, "SKY_BACK.PIX", "made-up sample picture: panel background\r\n"},
    {1, "SKYPILOT.STN", "made-up sample pilot station\r\n"},
    {1, "SKYHAWK.PAN", "made-up sample texture\r\n"},
    {2, "SKYHAWK2.PNL", "made-up sample panel SKYHAWK2\r\ngauges SKY_ALT SKY_ASI SKY_VSI\r\n"},
    {2, "SKY_ALT.GAU", "made-up sample gauge: altimeter\r\n"},
    {2, "SKY_ASI.GAU", "made-up sample gauge: airspeed\r\n"},
    {2, "SKY_VSI.GAU", "made-up sample gauge: vertical speed\r\n"},
    {2, "SKY_BACK.PIX", "made-up sample picture: panel background\r\n"},
    {2, "SKYPILOT.STN", "made-up sample pilot station\r\n"},
    {2, "SKYHAWK.PAN", "made-up sample texture\r\n"},
    {3, "CLASSIC.PNL", "made-up sample panel CLASSIC\r\ngauges CLS_RPM\r\n"},
    {3, "CLS_RPM.GAU", "made-up sample gauge: engine speed\r\n"},
    {3, "T_ATTIT.PIX", "made-up sample picture: attitude indicator\r\n"},
};

}  // namespace

void add_sample_panels(const fs::path& root) {
  fs::path panels = child_any_case(child_any_case(root, "newfiles"), "newpanel");
  for (const SampleFile& file : kSamplePanels) {
    char folder[16];
    std::snprintf(folder, sizeof folder, "panel_%02d", file.folder);
    write_file(child_any_case(panels, folder) / file.name, file.content);
  }
}

}  // namespace tarnwick::fixture
