// The ledger's text form: what is read as a ledger, and what is refused as
// damaged (with the line that failed) rather than taken for an empty one
// or acted on.
#include "addons/ledger.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "aircraft/aircraft_units.h"
#include "panels/panel_units.h"
#include "platform/crc32.h"
#include "shell/addon_kinds.h"
#include "sounds/sound_kinds.h"
#include "sounds/sound_units.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHead = "TARNWICK-LEDGER 2 7\n";

// `body` (the header and layer lines) with the END line that makes it whole.
std::string sealed(const std::string& body, int layers) {
  // The longest END line has 4 characters for the word and its blank, up to 11 for the number, a
  // blank, 8 digits, a line feed and the closing zero: 26 in all, so 32 is enough.
  char end[32];
  // The checksum covers the header and the layer lines with their line feeds, but not the END line
  // itself. The count is the caller's word and is not checked here, so that a case can seal one
  // layer with a count of 2.
  std::snprintf(end, sizeof end, "END %d %08X\n", layers, crc32_of(body));
  return body + end;
}

// A whole ledger of the current form with the layer lines `lines`.
std::string whole(const std::vector<std::string>& lines) {
  std::string body(kHead);
  for (const std::string& line : lines) body += line + "\n";
  // The count and checksum are right even when a line breaks a rule, so a refusal of such a text
  // must come from the line and not from the seal.
  return sealed(body, static_cast<int>(lines.size()));
}

// The fields are folder, name, unit, fingerprint of what the unit brought, the version under it,
// and that version's fingerprint. A lone dash stands for none.
const std::string kGauge = "PANELS G.GAU PANEL_01 10:0000ABCD - -";
// This layer lies over kGauge: its last fingerprint, 10:0000ABCD, is the one PANEL_01 brought,
// because that is the file it covered.
const std::string kOverGauge =
    "PANELS G.GAU PANEL_02 12:00001234 ORIGINAL\\VERSIONS\\V0000001.KEP 10:0000ABCD";

struct Case {
  const char* what;
  std::string text;
  int line;  // -1: read; otherwise the line the fault names (0: not whole)
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Ledger ledger;
    LedgerFault fault;
    // No case expects -7, so a refusal that leaves the fault unset fails the comparison below.
    fault.line = -7;
    bool read = parse_ledger(c.text, addon_kinds(), &ledger, &fault);
    EXPECT_EQ(read, c.line < 0) << c.what;
    if (!read) {
      EXPECT_EQ(fault.line, c.line) << c.what;
    }
  }
}

TEST(LedgerTest, OnlyWhatTheProgramWritesIsRead) {
  std::string lost = whole({kGauge, kOverGauge});
  lost.erase(lost.find(kGauge), kGauge.size() + 1);
  std::string relabelled = whole({kGauge});
  // Both units are valid and the count still agrees, so only the checksum can tell that the line
  // was altered.
  relabelled.replace(relabelled.find("PANEL_01"), 8, "PANEL_02");
  std::string full = whole({kGauge});
  expect_cases({
      {"no layers", whole({}), -1},
      {"two layers of one name", whole({kGauge, kOverGauge}), -1},
      {"as the file holds it, CR LF",
       "TARNWICK-LEDGER 2 7\r\nEND 0 " + whole({}).substr(whole({}).size() - 9, 8) + "\r\n", -1},
      {"what follows the END line", whole({kGauge}) + "PUT whatever\n", -1},
      {"the END line without its line feed", full.substr(0, full.size() - 1), -1},
      {"another unit's file in its panel folder",
       whole({kGauge, "PANELS G.GAU PANEL_03 1:00000001 ..\\NEWPANEL\\PANEL_01\\G.GAU -"}), -1},
      {"a slot's texture",
       whole({"TEXTURE X.0AF PLANE_80 1:00000001 ..\\AIRCRAFT\\PLANE_79\\X.0AF -"}), -1},
      {"the file's own backup",
       whole({"PANELS LEAR_S.PNL TYPE_C 1:00000001 LEAR_S.ORG 4:00000002"}), -1},
      {"an earlier release's original of the file",
       whole({"PILOTS A.STN PANEL_40 - ORIGINAL\\PILOTS\\A.STN -"}), -1},
      {"a sound", whole({"SOUND PROP.WAV SOUND_P 9:00000009 PROP.W_V -"}), -1},

      {"empty", "", 0},
      {"the header cut short", "TARNWICK-LED", 0},
      {"no END line", std::string(kHead) + kGauge + "\n", 0},
      {"a line lost", lost, 0},
      {"a unit re-labelled", relabelled, 0},
      {"a count that does not agree", sealed(std::string(kHead) + kGauge + "\n", 2), 0},
      {"a line cut short", std::string(kHead) + "PANELS G.GAU PANEL_01 10:0000ABCD\n", 2},
      {"no header", whole({}).substr(kHead.size()), 1},
      {"another form", "TARNWICK-LEDGER 3 7\nEND 0 00000000\n", 1},
      {"a kept version leading up",
       whole({kGauge, "PANELS G.GAU PANEL_02 - ORIGINAL\\VERSIONS\\..\\..\\AIRCRAFT.DAT -"}), 3},
      {"a kept version of eight digits",
       whole({"PANELS G.GAU PANEL_02 - ORIGINAL\\VERSIONS\\V10000000.KEP -"}), 2},
      {"a folder add-ons do not use", whole({"NEWFILES G.GAU PANEL_01 - - -"}), 2},
      {"a panel folder past the last", whole({"PANELS G.GAU PANEL_41 - - -"}), 2},
      {"a plane type past L", whole({"PANELS G.GAU TYPE_M - - -"}), 2},
      {"a slot past the last", whole({"PILOTS G.AIR PLANE_81 - - -"}), 2},
      {"a unit no kind names", whole({"SOUND PROP.WAV SOUND_X - - -"}), 2},
      {"a name that is no 8.3 name", whole({"PANELS GAUGE.GAUGE PANEL_01 - - -"}), 2},
      {"a name in lower case", whole({"PANELS g.gau PANEL_01 - - -"}), 2},
      {"one unit twice on a name", whole({kGauge, kGauge}), 3},
      {"another file's backup", whole({"PANELS LEAR_S.PNL TYPE_C - CESN_S.ORG -"}), 2},
      {"an original of another folder",
       whole({"PANELS A.STN PANEL_01 - ORIGINAL\\PILOTS\\A.STN -"}), 2},
      {"another name in a panel folder",
       whole({"PANELS G.GAU PANEL_03 - ..\\NEWPANEL\\PANEL_01\\AIRCRAFT.DAT -"}), 2},
      {"a path out of the tree", whole({"PANELS G.GAU PANEL_01 - ..\\..\\FS5.COM -"}), 2},
      {"an under path of no DOS names", whole({"PANELS G.GAU PANEL_01 - /etc/passwd -"}), 2},
      {"a fingerprint of nothing", whole({"PANELS G.GAU PANEL_01 - - 1:00000001"}), 2},
      {"a checksum in lower case", whole({"PANELS G.GAU PANEL_01 1:0000abcd - -"}), 2},
      {"two blanks between fields", whole({"PANELS  G.GAU PANEL_01 - - -"}), 2},
  });
}

TEST(LedgerTest, TheEarlierFormIsReadByTheSameRules) {
  const std::string head = "TARNWICK-LEDGER 1\n";
  bool old_form = false;
  Ledger ledger;
  // The earlier form has no END line and no fingerprints, and the blank line between the two
  // layers is passed over.
  ASSERT_TRUE(parse_ledger(head + "PANELS G.GAU PANEL_01 -\n\nPANELS G.GAU PANEL_02 "
                                  "ORIGINAL\\VERSIONS\\V0000001.KEP\n",
                           addon_kinds(), &ledger, nullptr, &old_form));
  EXPECT_TRUE(old_form);
  ASSERT_EQ(ledger.stacks["PANELS\\G.GAU"].size(), 2u);
  // With no fingerprint in the text, the layer must say that what it brought is not known, rather
  // than hold a made-up value.
  EXPECT_FALSE(ledger.stacks["PANELS\\G.GAU"][1].brought.known());
  expect_cases({
      {"a kept version leading up",
       head + "PANELS G.GAU PANEL_01 -\nPANELS G.GAU PANEL_02 ORIGINAL\\VERSIONS\\..\\..\\X.DAT\n",
       3},
      {"a line cut short", head + "PANELS G.GAU PANEL_01\n", 2},
      {"an unknown unit", head + "PANELS G.GAU NEWFILES -\n", 2},
  });
}

TEST(LedgerTest, TheTextReadsBackAsTheSameLedger) {
  Ledger ledger;
  ledger.sequence = 41;
  // The fingerprints take in the edges: zero for both parts, and 0xFFFFFFFF, which fills all eight
  // digits of the checksum.
  ledger.stacks["PANELS\\G.GAU"] = {
      {"PANEL_01", "-", {10, 0xABCD}, {}},
      {"PANEL_02", "ORIGINAL\\VERSIONS\\V0000001.KEP", {0, 0}, {10, 0xFFFFFFFF}}};
  ledger.stacks["SOUND\\PROP.WAV"] = {{"SOUND_P", "PROP.W_V", {}, {}}};
  Ledger read;
  // Set to the wrong answer first, so that the parser itself has to clear it.
  bool old_form = true;
  ASSERT_TRUE(parse_ledger(ledger_text(ledger), addon_kinds(), &read, nullptr, &old_form));
  EXPECT_FALSE(old_form);
  EXPECT_EQ(read.sequence, 41u);
  EXPECT_EQ(read.stacks, ledger.stacks);
}

// The rules know every unit the kinds of add-on name, and no other.
TEST(LedgerTest, EveryUnitAKindNamesIsAUnitOfTheLedger) {
  // The names come from the kinds' own functions, so a unit that a kind can write but the ledger
  // would refuse shows up here.
  std::vector<std::string> units = {sound_unit(kPropellerKind), sound_unit(kJetKind)};
  for (int folder = 1; folder <= kPanelFolderCount; ++folder) units.push_back(panel_unit(folder));
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) units.push_back(slot_unit(slot));
  for (char letter = 'A'; letter < 'A' + kPlaneTypeCount; ++letter)
    units.push_back(type_unit(letter));
  for (const std::string& unit : units) {
    Ledger ledger;
    // One PANELS line serves for sound, slot and type units as well, since the rules do not tie a
    // unit to the folder of its file.
    EXPECT_TRUE(parse_ledger(whole({"PANELS G.GAU " + unit + " - - -"}), addon_kinds(), &ledger))
        << unit;
  }
  // Near misses of valid names: numbers just outside the range, too few or too many digits, a
  // letter missing, wrong, doubled or in lower case.
  for (const char* unit :
       {"PANEL_00", "PANEL_1", "PANEL_41", "PANEL_007", "PLANE_00", "PLANE_81", "TYPE_", "TYPE_M",
        "TYPE_a", "SOUND_", "SOUND_X", "SOUND_PJ", "panel_01"}) {
    Ledger ledger;
    // The line is otherwise the one accepted above and is sealed correctly, so the unit alone can
    // cause the refusal.
    EXPECT_FALSE(parse_ledger(whole({std::string("PANELS G.GAU ") + unit + " - - -"}),
                              addon_kinds(), &ledger))
        << unit;
  }
}

}  // namespace
}  // namespace tarnwick
