// The sample panels of the demo root, tried as a new user would: install
// samples for two plane types, see both rows, restore both, and find the
// simulator's folders exactly as they were.
#include <gtest/gtest.h>

#include "panel_test_support.h"

namespace tarnwick {
namespace {

using panels_test::PanelTest;

TEST_F(PanelTest, TwoSamplesInstalledAndRestoredLeaveTheSimulatorAsItWas) {
  fixture::add_sample_panels(root());
  const auto before = simulator_now();
  struct Case {
    const char* install;
    std::vector<std::string> rows;
    const char* restore;
  };
  const Case cases[] = {
      {"AC1\nBC3\n",
       {"A.  FS5 Cessna 182 RG                   SKYHAWK.PNL         PANEL_01\n",
        "B.  FS5 Schweizer 2-32 Sailplane        CLASSIC.PNL         PANEL_03\n"},
       "ARBR"},
      // Folders 1 and 2 share a picture: either order of restoring ends clean.
      {"CC1\nDC2\n",
       {"C.  FS5 Learjet 35a                     SKYHAWK.PNL         PANEL_01\n",
        "D.  FS5 Sopwith Camel                   SKYHAWK2.PNL        PANEL_02\n"},
       "CRDR"},
      {"CC1\nDC2\n", {}, "DRCR"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> screens = test::screens_of(run(c.install));
    const std::string& menu = screens[screens.size() - 2];  // before the main menu
    for (const std::string& row : c.rows) EXPECT_NE(menu.find(row), std::string::npos) << row;
    EXPECT_NE(simulator_now(), before) << c.install;
    run(c.restore);
    EXPECT_EQ(simulator_now(), before) << c.restore;
    EXPECT_EQ(plane_dat_now(), panels_test::expected_plane_dat()) << c.restore;
  }
}

}  // namespace
}  // namespace tarnwick
