// --verify over trees that drifted after their installs: each finding as
// said, with its status, and the tree left as it was.
#include "shell/verify_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/status_report.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::write_file;

// Builds a tree where two add-on panels share one file name, then runs the report on it. The
// constructor installs both panels, so each test starts from an installed tree, and verify()
// compares the tree before and after the report.
class VerifyTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  VerifyTest() {
    write_file(root() / "panels" / "radio.gau", "the simulator's radio");
    for (int n : {1, 2}) {
      std::string tag = std::to_string(n);
      write_file(panel_folder(n) / ("P" + tag + ".PNL"), "panel " + tag + "\r\n");
      // Both folders bring RADIO.GAU with different bytes, so the second install replaces the
      // first one's file as well as the simulator's.
      write_file(panel_folder(n) / "RADIO.GAU", "radio " + tag);
    }
    // The order matters: type A takes panel 1, then type C takes panel 2, which leaves "radio 2"
    // in use and PANEL_02 as the installer the findings name.
    test::run_program_in(root(), "1\nAC1\nCC2\nX\nX\n");
  }
  // The report, its status, and that the tree stayed as it was.
  int verify(std::string* text) {
    auto before = test::snapshot(root());
    test::Session session(root(), "");
    int status = report_verify(session.dos);
    *text = session.output();
    // An EXPECT, since an ASSERT cannot return from a function that gives back a status.
    EXPECT_EQ(test::snapshot(root()), before) << "the report changed the tree";
    return status;
  }
};

TEST_F(VerifyTest, EveryDriftIsNamedWithItsFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> drift;
    std::string finding;  // empty: none
    int status;
  };
  const std::string kept = "NEWFILES\\SPDATA\\ORIGINAL\\VERSIONS\\V0000002.KEP";
  const Case cases[] = {
      {"as installed", [](const fs::path&) {}, "", kAllAgrees},
      {"the file in use edited",
       [](const fs::path& r) { write_file(r / "panels/RADIO.GAU", "radio 2, edited"); },
       "PANELS\\RADIO.GAU: changed since it was installed (by PANEL_02).\n", kFoundSomething},
      {"the add-on folder's file edited",
       [](const fs::path& r) { write_file(r / "NEWFILES/NEWPANEL/PANEL_02/RADIO.GAU", "new"); },
       "PANELS\\RADIO.GAU: its add-on folder's file NEWFILES\\NEWPANEL\\PANEL_02\\RADIO.GAU "
       "changed since it was installed.\n",
       kFoundSomething},
      {"a kept version gone",
       [](const fs::path& r) { fs::remove(r / "NEWFILES/SPDATA/ORIGINAL/VERSIONS/V0000001.KEP"); },
       "PANELS\\RADIO.GAU: kept version missing: NEWFILES\\SPDATA\\ORIGINAL\\VERSIONS\\V0000001.KEP "
       "(for when PANEL_01 is taken out).\n",
       kFoundSomething},
      {"a backup gone", [](const fs::path& r) { fs::remove(r / "NEWFILES/SPDATA/T_ATTIT.P_X"); },
       "NEWFILES\\SPDATA\\T_ATTIT.P_X: backup missing.\n", kFoundSomething},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir saved;
    // Each case drifts the one shared root, so a whole copy is set aside first.
    fs::copy(root(), saved.path() / "fs5", fs::copy_options::recursive);
    c.drift(root());
    std::string text;
    EXPECT_EQ(verify(&text), c.status) << text;
    if (c.finding.empty()) {
      EXPECT_NE(text.find(": every one is as it was installed or kept.\n"), std::string::npos)
          << text;
    } else {
      // The finding must open the report; with the count below, this shows that one drift gives
      // one finding and no follow-on ones.
      EXPECT_EQ(text.substr(0, c.finding.size()), c.finding) << text;
      EXPECT_NE(text.find("1 finding.\n"), std::string::npos) << text;
    }
    // Emptied first, since fs::copy without an overwrite option fails on files already there, and
    // files a drift added would stay.
    fs::remove_all(root());
    fs::copy(saved.path() / "fs5", root(), fs::copy_options::recursive);
  }
}

}  // namespace
}  // namespace tarnwick
