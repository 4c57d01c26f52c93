// The finder over lists of entry names, one row a shape of archive, the
// answer written out as the text a reader checks at a glance.
#include "add/unit_finder.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Indexed by the numeric value of UnitKind, so the words must stay in the order of its
// enumerators.
constexpr const char* kKindWords[] = {"panel", "aircraft", "prop sound", "jet sound"};
// Follows the order of LeftOutWhy in the same way.
constexpr const char* kLeftOutWords[] = {"not a DOS name", "not an add-on file", "in no unit"};
// One word for each enumerator of Refusal, in its order, "none" included. An enumerator added in
// the middle without its word shifts the later texts, and one added at the end without a word
// makes `summary` read past the array.
constexpr const char* kRefusalWords[] = {
    "none",           "leads outside", "control byte",   "empty part",
    "link",           "device",        "twice",          "case twins",
    "not a DOS name", "device name",   "not ASCII",      "nested archive",
    "two aircraft",   "ambiguous",     "nothing to add", "sounds need --as",
    "not that kind"};

// "panel C172.PNL: A.GAU C172.PNL; left out: __MACOSX\ (not an add-on
// file)", or "refused: leads outside ..\EVIL.TXT".
std::string summary(const Finding& finding) {
  // A refusal is the whole answer: units or left-out files that were already gathered do not show
  // in the text.
  if (finding.refused()) {
    std::string text =
        std::string("refused: ") + kRefusalWords[static_cast<int>(finding.refusal.why)];
    // Empty names are skipped, so "refused: nothing to add" ends without a blank, while case twins
    // show both names.
    if (!finding.refusal.name.empty()) text += " " + finding.refusal.name;
    if (!finding.refusal.other.empty()) text += " " + finding.refusal.other;
    return text;
  }
  std::string text;
  for (const AddonUnit& unit : finding.units) {
    // The separator goes before each unit but the first, so the text never ends in one.
    if (!text.empty()) text += "; ";
    text += std::string(kKindWords[static_cast<int>(unit.kind)]) + " " + unit.lead + ":";
    for (const UnitMember& file : unit.files) text += " " + file.dos_name;
  }
  // Each left-out file repeats the words "left out", in the order the finder listed it, so the
  // expected texts also pin down that order.
  for (const LeftOut& left : finding.left_out) {
    text += "; left out: " + left.shown + " (" + kLeftOutWords[static_cast<int>(left.why)] + ")";
  }
  return text;
}

// One row of the table: the entries and the `as` value go into `find_units`, and `expected` is
// compared with the whole of `summary`. `name` becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct FinderCase {
  const char* name;
  std::vector<SourceEntry> entries;
  AddAs as;
  std::string expected;
};

// Passes the name on as it is; rows write the trailing slash themselves, as an archive does.
SourceEntry folder(std::string name) {
  return {std::move(name), SourceKind::kFolder};
}
SourceEntry file(std::string name) {
  return {std::move(name), SourceKind::kFile};
}

// Each row is independent, and a failing one is reported under its own name. Take care with
// escapes when adding rows. The NUL row gives the length 10 (five characters, the NUL, four more),
// because a plain literal would end at the NUL. A hex escape takes in as many hex digits as follow
// it, so the letter A after \x82 is written \x41; a T or a dot ends the escape by itself.
// Backslashes in the expected text are doubled for C++ and stand for one.
const FinderCase kCases[] = {
    {"one_wrapper_folder",
     {folder("C172 Panel v2/"), file("C172 Panel v2/c172.pnl"), file("C172 Panel v2/ATTIT.GAU"),
      file("C172 Panel v2/README.TXT")},
     AddAs::kAny,
     "panel C172.PNL: ATTIT.GAU C172.PNL README.TXT"},
    {"flat",
     {file("C172.PNL"), file("C172.PCX"), file("FILE_ID.DIZ")},
     AddAs::kAny,
     "panel C172.PNL: C172.PCX C172.PNL FILE_ID.DIZ"},
    {"simulator_tree_under_a_long_wrapper",
     {file("My Great Lear Panel/PANELS/LEAR.PNL"), file("My Great Lear Panel/PANELS/G.GAU"),
      file("My Great Lear Panel/PILOTS/P.STN"), file("My Great Lear Panel/TEXTURE/T.PAN"),
      file("My Great Lear Panel/Read Me.txt")},
     AddAs::kAny,
     "panel LEAR.PNL: G.GAU LEAR.PNL P.STN T.PAN; left out: \"My Great Lear Panel\\Read Me.txt\" "
     "(not a DOS name)"},
    {"two_plane_types_two_units",
     {file("C172/C172.PNL"), file("C172/A.GAU"), file("LEAR/LEAR.PNL"), file("LEAR/A.GAU")},
     AddAs::kAny,
     "panel C172.PNL: A.GAU C172.PNL; panel LEAR.PNL: A.GAU LEAR.PNL"},
    {"two_panels_of_one_folder_are_one_unit",
     {file("A.PNL"), file("B.PNL")},
     AddAs::kAny,
     "panel A.PNL: A.PNL B.PNL"},
    {"aircraft_with_textures_and_a_file_id",
     {file("DC3.AIR"), file("DC3.0AF"), file("DC3.1AF"), file("FILE_ID.DIZ")},
     AddAs::kAny,
     "aircraft DC3.AIR: DC3.0AF DC3.1AF DC3.AIR FILE_ID.DIZ"},
    {"simulator_tree_aircraft",
     {file("X/PILOTS/DC3.AIR"), file("X/TEXTURE/DC3.0AF")},
     AddAs::kAircraft,
     "aircraft DC3.AIR: DC3.0AF DC3.AIR"},
    {"a_panel_and_an_aircraft_one_folder_each",
     {file("PANEL/X.PNL"), file("PLANE/Y.AIR"), file("PLANE/Y.0AF")},
     AddAs::kAny,
     "panel X.PNL: X.PNL; aircraft Y.AIR: Y.0AF Y.AIR"},
    {"companions_in_a_sub_folder_join",
     {file("C172/C172.PNL"), file("C172/GAUGES/A.GAU"), file("C172/GAUGES/B.BIN")},
     AddAs::kAny,
     "panel C172.PNL: A.GAU B.BIN C172.PNL"},
    {"a_companion_beside_the_only_unit_joins",
     {file("X/PANEL/X.PNL"), file("X/GAUGES/A.GAU")},
     AddAs::kAny,
     "panel X.PNL: A.GAU X.PNL"},
    {"a_companion_of_no_single_unit_is_ambiguous",
     {file("A/A.PNL"), file("B/B.PNL"), file("GAUGES/G.GAU")},
     AddAs::kAny,
     "refused: ambiguous GAUGES\\G.GAU"},
    {"a_document_of_no_single_unit_is_left_out",
     {file("A/A.PNL"), file("B/B.PNL"), file("README.TXT")},
     AddAs::kAny,
     "panel A.PNL: A.PNL; panel B.PNL: B.PNL; left out: README.TXT (in no unit)"},
    {"two_aircraft_in_one_folder",
     {file("A.AIR"), file("B.AIR")},
     AddAs::kAny,
     "refused: two aircraft A.AIR B.AIR"},
    {"sounds_without_as", {file("ENGINE.WAV")}, AddAs::kAny, "refused: sounds need --as"},
    {"sounds_as_prop",
     {file("Sounds/ENGINE.WAV"), file("IDLE.WAV"), file("README.TXT")},
     AddAs::kProp,
     "prop sound ENGINE.WAV: ENGINE.WAV IDLE.WAV; left out: README.TXT (in no unit)"},
    {"sounds_as_jet", {file("JET.WAV")}, AddAs::kJet, "jet sound JET.WAV: JET.WAV"},
    {"sounds_as_panel", {file("JET.WAV")}, AddAs::kPanel, "refused: not that kind"},
    {"sounds_beside_a_panel_are_left_out",
     {file("A.PNL"), file("A.WAV")},
     AddAs::kAny,
     "panel A.PNL: A.PNL; left out: A.WAV (in no unit)"},
    {"a_panel_as_aircraft",
     {file("C172.PNL")},
     AddAs::kAircraft,
     "refused: not that kind C172.PNL"},
    {"a_panel_as_prop", {file("C172.PNL")}, AddAs::kProp, "refused: not that kind C172.PNL"},
    {"left_out_files",
     {file("C172.PNL"), file("__MACOSX/._C172.PNL"), file("__MACOSX/x/._A.GAU"), file(".DS_Store"),
      file(".git/config"), file("Thumbs.db.txt")},
     AddAs::kAny,
     "panel C172.PNL: C172.PNL; left out: __MACOSX\\ (not an add-on file); left out: "
     "\".DS_Store\" (not an add-on file); left out: .GIT\\ (not an add-on file); left out: "
     "\"Thumbs.db.txt\" (not a DOS name)"},
    {"nothing_to_add",
     {file("README.TXT"), folder("EMPTY/")},
     AddAs::kAny,
     "refused: nothing to add"},
    {"nested_archive",
     {file("C172.PNL"), file("GAUGES.ZIP")},
     AddAs::kAny,
     "refused: nested archive GAUGES.ZIP"},
    {"dot_dot", {file("../../evil.txt")}, AddAs::kAny, "refused: leads outside ..\\..\\EVIL.TXT"},
    {"dot_dot_after_a_folder",
     {file("a/../../x.pnl")},
     AddAs::kAny,
     "refused: leads outside A\\..\\..\\X.PNL"},
    {"absolute", {file("/etc/x.pnl")}, AddAs::kAny, "refused: leads outside \\ETC\\X.PNL"},
    {"drive", {file("C:x.pnl")}, AddAs::kAny, "refused: leads outside C:X.PNL"},
    {"backslashes_are_folders",
     {file("C172\\C172.PNL"), file("C172\\GAUGES\\A.GAU")},
     AddAs::kAny,
     "panel C172.PNL: A.GAU C172.PNL"},
    {"backslash_dot_dot",
     {file("..\\EVIL.PNL")},
     AddAs::kAny,
     "refused: leads outside ..\\EVIL.PNL"},
    {"control_byte", {file(std::string("A\x01.PNL"))}, AddAs::kAny, "refused: control byte A?.PNL"},
    {"nul_byte",
     {file(std::string("A.PNL\0.TXT", 10))},
     AddAs::kAny,
     "refused: control byte A.PNL?.TXT"},
    {"empty_part", {file("A//B.PNL")}, AddAs::kAny, "refused: empty part A\\\\B.PNL"},
    {"link_entry",
     {file("C172.PNL"), {"ATTIT.GAU", SourceKind::kLink}},
     AddAs::kAny,
     "refused: link ATTIT.GAU"},
    {"device_entry",
     {file("C172.PNL"), {"TTY.GAU", SourceKind::kDevice}},
     AddAs::kAny,
     "refused: device TTY.GAU"},
    {"duplicate", {file("C172.PNL"), file("C172.PNL")}, AddAs::kAny, "refused: twice C172.PNL"},
    {"case_twins", {file("A.PNL"), file("a.pnl")}, AddAs::kAny, "refused: case twins A.PNL a.pnl"},
    {"twins_once_flattened",
     {file("X/PANELS/A.GAU"), file("X/PANELS/A.PNL"), file("X/PILOTS/a.gau")},
     AddAs::kAny,
     "refused: case twins X\\PANELS\\A.GAU X\\PILOTS\\A.GAU"},
    {"long_add_on_name",
     {file("C172.PNL"), file("verylongname.gau")},
     AddAs::kAny,
     "refused: not a DOS name verylongname.gau"},
    {"blank_in_an_add_on_name",
     {file("My Panel.pnl")},
     AddAs::kAny,
     "refused: not a DOS name My Panel.pnl"},
    {"device_named_add_on_file",
     {file("C172.PNL"), file("aux.gau")},
     AddAs::kAny,
     "refused: device name AUX.GAU"},
    {"cp437_add_on_name",
     {file("C172.PNL"), file("\x82T.GAU")},
     AddAs::kAny,
     "refused: not ASCII \x82T.GAU"},
    {"utf8_add_on_name",
     {file("C172.PNL"), file("\xc3\xa9T.GAU")},
     AddAs::kAny,
     "refused: not ASCII \xc3\xa9T.GAU"},
    {"cp437_document_is_left_out",
     {file("C172.PNL"), file("L\x82\x41ME.TXT")},
     AddAs::kAny,
     "panel C172.PNL: C172.PNL; left out: \"L\x82\x41ME.TXT\" (not a DOS name)"},
};

// Needs no members: the base class supplies `GetParam()`, which returns the row under test.
class FinderTest : public ::testing::TestWithParam<FinderCase> {};

// Comparing one string checks the kind, lead, file order, left-out reasons and refusal names
// together, and a mismatch prints both texts in full. Entry indices are not in that text; the last
// test covers them.
TEST_P(FinderTest, FindsWhatTheArchiveHolds) {
  EXPECT_EQ(summary(find_units(GetParam().entries, GetParam().as)), GetParam().expected);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FinderCase. Without it, a row would be printed as raw bytes in test output.
void PrintTo(const FinderCase& row, std::ostream* out) {
  *out << row.name;
}

// The generator names each test after its row instead of its position, so a row can be picked with
// a filter such as "*dot_dot*" and keeps its name when others are added above it.
INSTANTIATE_TEST_SUITE_P(Shapes, FinderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the link back to the source: `entry` must be the index in the list given to `find_units`,
// because `AddonSource::read` takes that index to fetch the bytes.
TEST(Finder, EachFileNamesItsEntry) {
  // The entries are given in the reverse of DOS name order, so an index that merely followed the
  // sorted position would fail.
  std::vector<SourceEntry> entries = {file("W/README.TXT"), file("W/C172.PNL")};
  Finding finding = find_units(entries, AddAs::kAny);
  // An assert rather than an expectation, since the lines below index into the first unit and must
  // not run when there is none.
  ASSERT_EQ(finding.units.size(), 1u);
  EXPECT_EQ(finding.units[0].files[0].entry, 1u);  // C172.PNL first in DOS order
  EXPECT_EQ(finding.units[0].files[1].entry, 0u);
}

}  // namespace
}  // namespace tarnwick
