/*
 * Checks the rules for DOS names on plain strings: which names fit the 8.3 form, which belong to
 * devices, how letter case changes, how wildcards match and how a listing is ordered. No disk or
 * session is involved, so a failure here points at the name functions themselves. The larger tests
 * are tables of inputs with expected answers, and a failing row prints its input.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarnwick {
namespace {

TEST(DosNames, ValidEightThreeNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A name part takes eight bytes and an extension three, so "12345678.123" passes while
  // "123456789" and "A.1234" fail. The two long rows of marks differ by one byte: eight pass, nine
  // are too many whatever the marks are.
  const Case cases[] = {
      {"A", true},           {"CESN_S.PNL", true},   {"cesn_s.pnl", true},
      {"12345678.123", true}, {"123456789", false},   {"A.1234", false},
      {"A.", false},         {".", false},           {"..", false},
      {".hidden", false},    {"A.B.C", false},       {"A B", false},
      {"A+B", false},        {"A*", false},          {"A?", false},
      {"A,B", false},        {"A;B", false},         {"A[1]", false},
      {"~$!#%&'()", false},  {"~$!#%&'(", true},     {"@^_`{}-", true},
      {"\xe9t\xe9", true},   {"TAB\tX", false},      {"", false},
      {"My Sound.wav", false}, {"PANEL_41", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_dos_name(c.name), c.valid) << c.name;
  }
}

TEST(DosNames, DeviceNames) {
  // An extension does not hide a device, so "NUL.TXT" counts as much as "NUL" would.
  for (const char* name : {"CON", "con", "PRN", "AUX", "NUL.TXT", "COM1", "lpt9.x"}) {
    EXPECT_TRUE(is_device_name(name)) << name;
  }
  for (const char* name : {"CONS", "COM0", "COM10", "LPT", "NULL", "A"}) {
    EXPECT_FALSE(is_device_name(name)) << name;
  }
}

TEST(DosNames, CasingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(dos_upper("cesn_s.pnl"), "CESN_S.PNL");
  EXPECT_EQ(dos_upper("\xe9t\xe9"), "\xe9T\xe9");
  EXPECT_EQ(dos_lower("PANELS\\Cesn_S.PNL"), "panels\\cesn_s.pnl");
  EXPECT_EQ(dos_lower("\xc9T\xc9@[`"), "\xc9t\xc9@[`");  // '@' and '[' border A-Z
  EXPECT_TRUE(dos_names_equal("Plane.Dat", "PLANE.DAT"));
  EXPECT_FALSE(dos_names_equal("PLANE.DAT", "PLANE.DA"));
}

TEST(DosNames, WildcardsFollowDosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A "?" takes one character, or none once the part has ended: "TES?" takes "TES". In "*.?af"
  // against "X.AF" the "?" uses up the "A", and "a" then meets "F", so it fails.
  const Case cases[] = {
      {"*.*", "X.PNL", true},        {"*.*", "NOEXT", true},
      {"*", "NOEXT", true},          {"*", "X.PNL", false},
      {"*.", "NOEXT", true},         {"*.", "X.PNL", false},
      {"*.?af", "X.0AF", true},      {"*.?af", "X.PAF", true},
      {"*.?af", "X.AF", false},      {"TES?", "TES", true},
      {"TES?", "TEST", true},        {"TES?", "TESTS", false},
      {"*.pix", "T_ATTIT.P_X", false}, {"*.pix", "t_attit.pix", true},
      {"*.lst", "DIRLIST.LST", true}, {"*.lst", "DIRLIST.LS", false},
      {"d*x.lst", "DIRLIST.LST", true},  // what follows "*" is ignored
      {"plane.dat", "PLANE.DAT", true}, {"plane.dat", "PLANE.DA", false},
      {"panel_??", "PANEL_07", true}, {"panel_??", "PANEL_7", true},
      {"verylongname.pnl", "VERYLONG.PNL", true},  // over-long parts are cut
      {"*.wavx", "A.WAV", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_wildcard_match(c.pattern, c.name), c.matches)
        << c.pattern << " ~ " << c.name;
  }
}

TEST(DosNames, ListingOrderIsNameThenExtension) {
  std::vector<std::string> names = {"PANEL_02", "panel_01", "B.A", "A.Z", "A",
                                    "A!", "AB.C", "A.B"};
  // Case must not count here: by plain bytes "PANEL_02" would come before "panel_01", since 'P' is
  // smaller than 'p'.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return dos_name_less(a, b);
  });
  // "A.Z" comes before "A!" although '!' is the smaller byte: the name
  // parts "A" and "A!" are compared first.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A.B", "A.Z", "A!", "AB.C",
                                             "B.A", "panel_01", "PANEL_02"}));
}

}  // namespace
}  // namespace tarnwick
