// The AIRCRAFT ENGINE TYPE MENU and its sub-menu through the program's
// entry point: the screens byte for byte, the rows of each kind of record,
// and the keys, in either case, that do something or nothing.
#include "panels/engine_type_menu.h"

#include <gtest/gtest.h>

#include "panel_test_support.h"
#include "panels/plane_types.h"
#include "shell/addon_kinds.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::expected_plane_dat;
using panels_test::PanelTest;
using test::read_file;
using test::screens_of;

const std::string kHead =
    "\n"
    "                            AIRCRAFT ENGINE TYPE MENU\n"
    "\n"
    "Select the plane type to change or restore.\n"
    "\n"
    "Plane Type                              Current Panel       Panel Directory\n"
    "\n";
const std::string kFoot =
    "\n"
    "X.  Exit to Main Menu.\n"
    "\n"
    "Enter your choice ?";
const std::string kDefaultRows =
    "A.  FS5 Cessna 182 RG                   Default\n"
    "B.  FS5 Schweizer 2-32 Sailplane        Default\n"
    "C.  FS5 Learjet 35a                     Default\n"
    "D.  FS5 Sopwith Camel                   Default\n"
    "E.  FSFS Single Prop Engine             Default\n"
    "F.  FSFS Twin Prop Engines              Default\n"
    "G.  FSFS Three Prop Engines             Default\n"
    "H.  FSFS Four Prop Engines              Default\n"
    "I.  FSFS Single Jet Engine              Default\n"
    "J.  FSFS Twin Jet Engines               Default\n"
    "K.  FSFS Three Jet Engines              Default\n"
    "L.  FSFS Four Jet Engines               Default\n";
const std::string kSubMenu =
    "\n"
    "C.  Change Panel.\n"
    "R.  Restore Original Panel.\n"
    "\n"
    "X.  Return to AIRCRAFT ENGINE TYPE MENU.\n"
    "\n"
    "Enter your choice ?";

class EngineTypeMenuTest : public PanelTest {
 protected:
  // The screens the Panel manager drew, from its first to the main menu's
  // return (not included).
  std::vector<std::string> manager_screens(const std::string& keys) {
    std::vector<std::string> screens = screens_of(run(keys));
    // "", Stand By, the main menu, then the manager's; the main menu again
    // and its end-of-input exit close the run.
    return std::vector<std::string>(screens.begin() + 3, screens.end() - 1);
  }
};

TEST_F(EngineTypeMenuTest, TheDefaultMenuAndXBackToTheRoot) {
  const std::string before = plane_dat_now();
  test::Session session(root(), "X");
  PanelState panels;
  engine_type_menu(session.dos, panels, addon_kinds());
  EXPECT_EQ(session.output(), "\f" + kHead + kDefaultRows + kFoot);
  EXPECT_EQ(session.dos.current_dir(), root().string());
  EXPECT_EQ(plane_dat_now(), before);
}

TEST_F(EngineTypeMenuTest, RowsPadTheirFieldsAndWriteLongerValuesWhole) {
  set_plane_dat(expected_plane_dat({{'A', "7 PANEL7.PNL"},
                           {'B', "12 B.PNL"},
                           {'C', "40 THIRTY.PNL"},
                           {'D', "9 AWORDOFTWENTYONECHARS"},
                           {'E', "3 EXACTLYTWENTYCHARSXY"}}));
  std::string rows = manager_screens("X")[0];
  for (const char* row : {
           "A.  FS5 Cessna 182 RG                   PANEL7.PNL          PANEL_07\n",
           "B.  FS5 Schweizer 2-32 Sailplane        B.PNL               PANEL_12\n",
           "C.  FS5 Learjet 35a                     THIRTY.PNL          PANEL_40\n",
           "D.  FS5 Sopwith Camel                   AWORDOFTWENTYONECHARSPANEL_09\n",
           "E.  FSFS Single Prop Engine             EXACTLYTWENTYCHARSXYPANEL_03\n",
           "F.  FSFS Twin Prop Engines              Default\n",
       }) {
    EXPECT_NE(rows.find(row), std::string::npos) << row;
  }
}

TEST_F(EngineTypeMenuTest, KeysInEitherCaseAndKeysThatDoNothing) {
  struct Case {
    const char* keys;
    std::vector<std::string> screens;
  };
  const std::string menu = kHead + kDefaultRows + kFoot;
  const Case cases[] = {
      {"X", {menu}},
      {"x", {menu}},
      {"M1\n?\x1b" "X", {menu}},          // ignored: no redraw
      {"aX", {menu, kSubMenu, menu}},      // X in the sub-menu: back
      {"lQ1A\nx", {menu, kSubMenu, menu}},  // ignored in the sub-menu
      {"AXbXX", {menu, kSubMenu, menu, kSubMenu, menu}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager_screens(c.keys), c.screens) << c.keys;
  }
}

TEST_F(EngineTypeMenuTest, LowerCaseCAndRChangeAndRestore) {
  add(2, "LOWER.PNL", "made-up panel\r\n");
  run("fc1\n");
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'F', "2 LOWER.PNL"}}));
  EXPECT_EQ(read_file(sim_file("panels", "recip2_s.pnl")), "made-up panel\r\n");
  run("fr");
  EXPECT_EQ(plane_dat_now(), expected_plane_dat());
  EXPECT_EQ(read_file(sim_file("panels", "recip2_s.pnl")),
            fixture::simulator_content("recip2_s.pnl"));
}

}  // namespace
}  // namespace tarnwick
