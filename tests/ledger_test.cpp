// The ledger's text form: what is read as a ledger, and what is refused as
// damaged rather than taken for an empty one.
#include "menu/ledger.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(LedgerTest, OnlyTheLedgersOwnFormIsRead) {
  // Every refused row but "nothing at all", "no header" and "another version" starts with this
  // valid header, so it can only be refused for the lines after it.
  const std::string head = "TARNWICK-LEDGER 1\r\n";
  struct Case {
    const char* what;
    std::string text;
    bool read;
  };
  // After the header a line holds four words: folder, file name, unit, and an under path or "-". A
  // name may recur with another unit, as G.GAU does with PANEL_01 and PANEL_02, but not with the
  // same one.
  const Case cases[] = {
      {"empty ledger", head, true},
      {"two layers of one name", head + "PANELS G.GAU PANEL_01 -\r\nPANELS G.GAU PANEL_02 "
                                        "ORIGINAL\\VERSIONS\\V0000001.KEP\r\n", true},
      {"an under path leading up", head + "TEXTURE A.PAN PANEL_03 ..\\NEWPANEL\\PANEL_01\\A.PAN\r\n",
       true},
      {"words apart by tabs and blank lines", head + "\r\nPANELS\tG.GAU  PANEL_01\t-\r\n\r\n", true},
      {"nothing at all", "", false},
      {"no header", "PANELS G.GAU PANEL_01 -\r\n", false},
      {"another version", "TARNWICK-LEDGER 2\r\n", false},
      {"a line cut short", head + "PANELS G.GAU PANEL_01\r\n", false},
      {"a folder add-ons do not use", head + "NEWFILES G.GAU PANEL_01 -\r\n", false},
      {"a name that is no 8.3 name", head + "PANELS GAUGE.GAUGE PANEL_01 -\r\n", false},
      {"a name in lower case", head + "PANELS g.gau PANEL_01 -\r\n", false},
      {"one unit twice on a name", head + "PANELS G.GAU PANEL_01 -\r\nPANELS G.GAU PANEL_01 -\r\n",
       false},
      {"an under path of no DOS names", head + "PANELS G.GAU PANEL_01 /etc/passwd\r\n", false},
  };
  for (const Case& c : cases) {
    // A fresh ledger for each row keeps what one row read from bearing on the next.
    Ledger ledger;
    EXPECT_EQ(parse_ledger(c.text, &ledger), c.read) << c.what;
  }
}

TEST(LedgerTest, TheTextReadsBackAsTheSameLedger) {
  Ledger ledger;
  // The key joins with a backslash the folder and name that the text keeps as separate words:
  // "PANELS G.GAU PANEL_01 -" belongs under PANELS\G.GAU.
  ledger.stacks["PANELS\\G.GAU"] = {{"PANEL_01", "-"}, {"PANEL_02", "ORIGINAL\\VERSIONS\\V0000001.KEP"}};
  ledger.stacks["SOUND\\PROP.WAV"] = {{"SOUND_P", "PROP.W_V"}};
  Ledger read;
  ASSERT_TRUE(parse_ledger(ledger_text(ledger), &read));
  EXPECT_EQ(read.stacks, ledger.stacks);
}

}  // namespace
}  // namespace tarnwick
