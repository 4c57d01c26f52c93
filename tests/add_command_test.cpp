// `--add` on a set-up FS5 root, one row an archive the test builds: the
// exact lines said, the exit status, and the tree after (on a refusal, the
// tree as it was, entry for entry and byte for byte).
#include <gtest/gtest.h>

#include "addons/history.h"
#include "addons/ledger.h"

#include <functional>

#include "add_fixture.h"
#include "addons/ledger.h"
#include "panels/plane_dat.h"
#include "platform/root_lock.h"
#include "shell/addon_kinds.h"
#include "shell/shell_messages.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::make_zip;
using test::ZipMember;
using test::ZipShape;

// Sets just the name and bytes and leaves the other fields of ZipMember at their defaults. Rows
// that need a method, mode, checksum or stated size spell the member out with designated
// initializers instead.
ZipMember member(std::string name, std::string content) {
  return {.name = std::move(name), .content = std::move(content)};
}

constexpr char kPanels[] = "NEWFILES/NEWPANEL/";
constexpr char kSlots[] = "NEWFILES/AIRCRAFT/";
// Closes the output when one add-on was unpacked. A run that unpacks two ends with "choose each in
// its menu" instead, and a dry run prints neither.
constexpr char kHint[] = "Start tarnwick and choose it in its menu to install it.\n";
// Starts with a semicolon because it continues a reason passed to refused() without a full stop or
// newline; it supplies both.
constexpr char kOtherProgram[] = "; unpack it with another program and add the folder.\n";

// One row of the table. The archive is a function rather than a finished string, so its bytes, up
// to 150 MiB of input in one row, are made only when the row runs, and g_members then describes
// that same row.
struct AddCase {
  const char* name;
  std::function<std::string()> archive;
  AddAs as;
  int status;
  std::string output;
  // What the tree gains, by path below the root; each file's bytes are
  // those of the member of its name, or those after a "=".
  std::vector<std::string> added;
};

// The only link between a row's archive and the bytes expected in the tree: zip_of overwrites it
// on each call, and the test reads it back after the add. A row should therefore call zip_of for
// its own archive last.
std::vector<ZipMember> g_members;  // of the row being built, for the bytes check

// Records the members before packing them, with names exactly as they go into the archive, folders
// and backslashes included. The lookup in the test strips those again.
std::string zip_of(std::vector<ZipMember> members, ZipShape shape = {}) {
  g_members = members;
  return make_zip(members, shape);
}

// The smallest archive that counts as a panel, with one companion file. The prefix goes before
// both names, so "C172\\" gives C172\C172.PNL and C172\ATTIT.GAU.
std::string one_panel(std::string prefix = "") {
  return zip_of({member(prefix + "C172.PNL", "the panel"), member(prefix + "ATTIT.GAU", "gauge")});
}

// The archive is given as the program prints it, in capitals. The reason must bring its own full
// stop and newline unless kOtherProgram is appended to it.
std::string refused(const std::string& archive, const std::string& reason) {
  return "Nothing was unpacked from " + archive + ": " + reason;
}

// The test saves each row's archive as c172pan.zip, which is why the outputs say C172PAN.ZIP. A
// row's name also becomes part of a GoogleTest name, so it has to be unique and made of ASCII
// letters, digits and underscores.
const AddCase kCases[] = {
    {"one_wrapper_folder",
     [] {
       // The wrapper also has an entry of its own with no content, which must be neither counted
       // nor listed. Three files are kept, hence the panel "and 2 more files". A text file with a
       // long name is merely left out, while the long_name row shows that a gauge with one refuses
       // the whole archive.
       return zip_of({member("C172 Panel v2/", ""), member("C172 Panel v2/C172.PNL", "panel"),
                      member("C172 Panel v2/ATTIT.GAU", "gauge"),
                      member("C172 Panel v2/README.TXT", "read me"),
                      member("C172 Panel v2/Read Me too.txt", "long"),
                      member("__MACOSX/C172 Panel v2/._C172.PNL", "fork")});
     },
     AddAs::kAny,
     0,
     "Unpacked C172PAN.ZIP: panel C172.PNL and 2 more files in NEWFILES\\NEWPANEL\\PANEL_01.\n"
     "Left out: \"C172 Panel v2\\Read Me too.txt\" (not a DOS name), __MACOSX\\ (not an add-on "
     "file).\n" +
         std::string(kHint),
     {"NEWFILES/NEWPANEL/PANEL_01/ATTIT.GAU", "NEWFILES/NEWPANEL/PANEL_01/C172.PNL",
      "NEWFILES/NEWPANEL/PANEL_01/README.TXT"}},
    {"flat",
     [] { return one_panel(); },
     AddAs::kAny,
     0,
     "Unpacked C172PAN.ZIP: panel C172.PNL and 1 more file in NEWFILES\\NEWPANEL\\PANEL_01.\n" +
         std::string(kHint),
     {"NEWFILES/NEWPANEL/PANEL_01/ATTIT.GAU", "NEWFILES/NEWPANEL/PANEL_01/C172.PNL"}},
    {"simulator_tree_under_a_long_wrapper",
     [] {
       // Files from PANELS, PILOTS and TEXTURE all land side by side in the one numbered folder,
       // and the wrapper's long name does no harm because no folder of the archive is recreated.
       return zip_of({member("Learjet 35A Panel by Someone/PANELS/LEAR35.PNL", "lear"),
                      member("Learjet 35A Panel by Someone/PANELS/L35GAU.GAU", "gauge"),
                      member("Learjet 35A Panel by Someone/PILOTS/L35.STN", "pilot"),
                      member("Learjet 35A Panel by Someone/TEXTURE/L35.PAN", "texture")});
     },
     AddAs::kPanel,
     0,
     "Unpacked C172PAN.ZIP: panel LEAR35.PNL and 3 more files in NEWFILES\\NEWPANEL\\PANEL_01.\n" +
         std::string(kHint),
     {"NEWFILES/NEWPANEL/PANEL_01/L35.PAN", "NEWFILES/NEWPANEL/PANEL_01/L35.STN",
      "NEWFILES/NEWPANEL/PANEL_01/L35GAU.GAU", "NEWFILES/NEWPANEL/PANEL_01/LEAR35.PNL"}},
    {"two_plane_types",
     [] {
       // Both folders hold an A.GAU with different bytes. Looking the bytes up by file name would
       // give "la" for both, so the expected paths carry theirs after "=".
       return zip_of({member("C172/C172.PNL", "c"), member("C172/A.GAU", "ca"),
                      member("LEAR/LEAR.PNL", "l"), member("LEAR/A.GAU", "la")});
     },
     AddAs::kAny,
     0,
     "Unpacked C172PAN.ZIP: panel C172.PNL and 1 more file in NEWFILES\\NEWPANEL\\PANEL_01.\n"
     "Unpacked C172PAN.ZIP: panel LEAR.PNL and 1 more file in NEWFILES\\NEWPANEL\\PANEL_02.\n"
     "Start tarnwick and choose each in its menu to install it.\n",
     {"NEWFILES/NEWPANEL/PANEL_01/A.GAU=ca", "NEWFILES/NEWPANEL/PANEL_01/C172.PNL",
      "NEWFILES/NEWPANEL/PANEL_02/A.GAU=la", "NEWFILES/NEWPANEL/PANEL_02/LEAR.PNL"}},
    {"aircraft_with_textures_and_a_file_id",
     [] {
       // The numbered texture files and FILE_ID.DIZ travel with the aircraft: one .AIR and three
       // others make "3 more files".
       return zip_of({member("DC3/DC3.AIR", "air"), member("DC3/DC3.0AF", "t0"),
                      member("DC3/DC3.1AF", "t1"), member("DC3/FILE_ID.DIZ", "about")});
     },
     AddAs::kAny,
     0,
     "Unpacked C172PAN.ZIP: aircraft DC3.AIR and 3 more files in NEWFILES\\AIRCRAFT\\PLANE_01.\n" +
         std::string(kHint),
     {"NEWFILES/AIRCRAFT/PLANE_01/DC3.0AF", "NEWFILES/AIRCRAFT/PLANE_01/DC3.1AF",
      "NEWFILES/AIRCRAFT/PLANE_01/DC3.AIR", "NEWFILES/AIRCRAFT/PLANE_01/FILE_ID.DIZ"}},
    {"sounds_without_as",
     [] { return zip_of({member("ENGINE.WAV", "wav")}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP",
             "it holds only sounds; say --as prop or --as jet, as a sound cannot "
             "tell which engine it is for.\n"),
     {}},
    {"sounds_as_prop",
     [] {
       // Sounds go straight into SOUND_P, with no numbered folder, so the wrapper folder
       // disappears and both files share the place with whatever sounds are there.
       return zip_of({member("Sounds/ENGINE.WAV", "wav"), member("Sounds/IDLE.WAV", "idle")});
     },
     AddAs::kProp,
     0,
     "Unpacked C172PAN.ZIP: propeller sound ENGINE.WAV and 1 more file in NEWFILES\\SOUND_P.\n" +
         std::string(kHint),
     {"NEWFILES/SOUND_P/ENGINE.WAV", "NEWFILES/SOUND_P/IDLE.WAV"}},
    {"sounds_as_jet",
     [] { return zip_of({member("ROAR.WAV", "roar")}); },
     AddAs::kJet,
     0,
     "Unpacked C172PAN.ZIP: jet sound ROAR.WAV in NEWFILES\\SOUND_J.\n" + std::string(kHint),
     {"NEWFILES/SOUND_J/ROAR.WAV"}},
    {"nested",
     [] {
       // The inner archive is only the two bytes "PK", so the refusal cannot depend on its being a
       // complete zip. The good panel beside it is not unpacked either.
       return zip_of({member("C172.PNL", "p"), member("GAUGES.ZIP", "PK")});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP",
             "GAUGES.ZIP is an archive inside it; unpack it first and add what it "
             "holds.\n"),
     {}},
    {"dot_dot",
     [] {
       // One bad path refuses the whole archive, the sound panel before it included. The next row
       // covers a path that first goes down: "a/../../C172.PNL" enters one folder and climbs two,
       // so it ends one level above the start.
       return zip_of({member("C172.PNL", "p"), member("../../evil.txt", "x")});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "..\\..\\EVIL.TXT would lead outside the add-on folder.\n"),
     {}},
    {"dot_dot_after_a_folder",
     [] { return zip_of({member("a/../../C172.PNL", "p")}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "A\\..\\..\\C172.PNL would lead outside the add-on folder.\n"),
     {}},
    {"absolute",
     [] { return zip_of({member("/etc/C172.PNL", "p")}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "\\ETC\\C172.PNL would lead outside the add-on folder.\n"),
     {}},
    {"drive",
     [] { return zip_of({member("C:\\FS5\\C172.PNL", "p")}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "C:\\FS5\\C172.PNL would lead outside the add-on folder.\n"),
     {}},
    {"backslashes",
     [] { return one_panel("C172\\"); },
     AddAs::kAny,
     0,
     "Unpacked C172PAN.ZIP: panel C172.PNL and 1 more file in NEWFILES\\NEWPANEL\\PANEL_01.\n" +
         std::string(kHint),
     {"NEWFILES/NEWPANEL/PANEL_01/ATTIT.GAU", "NEWFILES/NEWPANEL/PANEL_01/C172.PNL"}},
    {"link_entry",
     [] {
       // Octal 0120777 is the Unix file type for a symbolic link (0120000) with permissions 0777.
       // Such an entry keeps its target as its content, so unpacking it as a plain file would
       // leave a gauge holding a path.
       return zip_of({member("C172.PNL", "p"),
                      {.name = "ATTIT.GAU",
                       .content = "/etc/passwd",
                       .method = test::kZipStored,
                       .unix_mode = 0120777}});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "ATTIT.GAU is a link; an add-on holds only files and folders.\n"),
     {}},
    {"duplicate",
     [] {
       // The names match letter for letter, which has its own message. Names that differ only in
       // case are the next row's matter.
       return zip_of({member("C172.PNL", "one"), member("C172.PNL", "two")});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "C172.PNL is in it twice.\n"),
     {}},
    {"case_twins",
     [] {
       // Two files on a host that tells case apart, but one on DOS. The message shows both
       // spellings as they are in the archive, where most others print names in capitals.
       return zip_of({member("A.PNL", "one"), member("a.pnl", "two")});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "A.PNL and a.pnl are one name to DOS.\n"),
     {}},
    {"long_name",
     [] {
       // "attitudes" has nine letters, one more than a DOS name allows. The file is a gauge the
       // panel may ask for by name, so it is neither renamed nor left out.
       return zip_of({member("C172.PNL", "p"), member("attitudes.gau", "g")});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP",
             "\"attitudes.gau\" is not a DOS name, and an add-on's files are never "
             "renamed.\n"),
     {}},
    {"device_name",
     [] {
       // DOS takes AUX for the device whatever extension follows, so "aux.gau" is refused although
       // it fits the 8.3 form.
       return zip_of({member("C172.PNL", "p"), member("aux.gau", "g")});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "AUX.GAU is a device name to DOS.\n"),
     {}},
    {"cp437_name",
     [] {
       // The hex escape ends at "T", which is no hex digit, so the name starts with the single
       // byte 0x82. The message must give that byte back unchanged.
       return zip_of({member("C172.PNL", "p"), member("\x82T.GAU", "g")});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP",
             "\"\x82T.GAU\" is not an ASCII name, which an add-on's files must "
             "have.\n"),
     {}},
    {"utf8_name",
     [] {
       // The same refusal with the archive's UTF-8 flag set: declaring the encoding does not make
       // a name acceptable, and its two bytes are echoed as they came.
       return zip_of(
           {member("C172.PNL", "p"), {.name = "\xc3\xa9T.GAU", .content = "g", .utf8 = true}});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP",
             "\"\xc3\xa9T.GAU\" is not an ASCII name, which an add-on's files "
             "must have.\n"),
     {}},
    {"bomb_within_the_limit",
     [] {
       // 30 MiB of zeros packs very small, yet stays under the 32 MiB limit for one file. A high
       // packing ratio alone must not cause a refusal.
       return zip_of({member("C172.PNL", "p"), member("BIG.PCX", std::string(30 << 20, 0))});
     },
     AddAs::kAny,
     0,
     "Unpacked C172PAN.ZIP: panel C172.PNL and 1 more file in NEWFILES\\NEWPANEL\\PANEL_01.\n" +
         std::string(kHint),
     {"NEWFILES/NEWPANEL/PANEL_01/BIG.PCX", "NEWFILES/NEWPANEL/PANEL_01/C172.PNL"}},
    {"bomb_past_the_limit",
     [] {
       // 33,554,433 zero bytes, exactly one more than 32 MiB, so this pins the limit from above.
       return zip_of({member("C172.PNL", "p"), member("BIG.PCX", std::string((32 << 20) + 1, 0))});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "BIG.PCX is larger than 32 MiB.\n"),
     {}},
    {"bombs_past_the_archive_limit",
     [] {
       // No single file is too large here; only the sum is. Four pictures come to 120 MiB, under
       // the limit of 128, and the fifth brings the total to 150 MiB.
       std::vector<ZipMember> members = {member("C172.PNL", "p")};
       for (char c = 'A'; c <= 'E'; ++c) {
         members.push_back(member(std::string(1, c) + ".PCX", std::string(30 << 20, c)));
       }
       return zip_of(members);
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "it would unpack to more than 128 MiB.\n"),
     {}},
    {"liar_says_ten_bytes",
     [] {
       // The stated 10 bytes would pass both size limits, but the data unpacks to 1,048,576. The
       // refusal has to come from comparing what really comes out with what was stated.
       return zip_of(
           {member("C172.PNL", "p"),
            {.name = "BIG.PCX", .content = std::string(1 << 20, 'z'), .stated_size = 10}});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP",
             "it is damaged (BIG.PCX holds more than its stated "
             "size).\n"),
     {}},
    {"two_hundred_entries_over_one_stream",
     [] {
       // Every directory entry points at the first member's data. P0.PNL really lies there, so
       // P1.PNL is the first entry that does not fit and the one named.
       std::vector<ZipMember> members;
       for (int i = 0; i < 200; ++i)
         members.push_back(member("P" + std::to_string(i) + ".PNL", "x"));
       return zip_of(members, {.every_entry_at_first_data = true});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP",
             "it is damaged (P1.PNL disagrees with its directory entry or lies "
             "over another).\n"),
     {}},
    {"wrong_crc",
     [] { return zip_of({{.name = "C172.PNL", .content = "panel", .stated_crc = 7}}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "it is damaged (C172.PNL fails its check).\n"),
     {}},
    {"cut_in_half",
     [] {
       // A zip keeps its directory at the end, so the first half still begins like a zip but has
       // none.
       std::string whole = one_panel();
       return whole.substr(0, whole.size() / 2);
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "it is damaged (cut short: it has no directory).\n"),
     {}},
    {"encrypted",
     [] { return zip_of({{.name = "C172.PNL", .content = "secret", .encrypted = true}}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "C172.PNL is encrypted, which this version cannot unpack") +
         kOtherProgram,
     {}},
    {"imploded",
     [] { return zip_of({{.name = "C172.PNL", .content = "old", .method = 6}}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "C172.PNL is imploded, which this version cannot unpack") +
         kOtherProgram,
     {}},
    {"seventy_thousand_entries_zip64",
     [] {
       // 70,000 entries do not fit the 16-bit count of the ordinary end record, which stops at
       // 65,535. All share one name and exceed 2,000, so the expected line also shows that zip64
       // is reported ahead of the duplicate and entry-count refusals.
       std::vector<ZipMember> members(70000,
                                      {.name = "X", .content = "", .method = test::kZipStored});
       return zip_of(members, {.zip64_end = true});
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "it is a zip64 archive, which this version cannot unpack") +
         kOtherProgram,
     {}},
    {"more_than_two_thousand_entries",
     [] {
       // One entry over the limit. The names F0 to F2000 are distinct and valid in DOS, so no name
       // rule can refuse the archive first, and the count is reported rather than the lack of a
       // panel.
       std::vector<ZipMember> members;
       for (int i = 0; i < 2001; ++i) members.push_back(member("F" + std::to_string(i), ""));
       return zip_of(members);
     },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "it holds more than 2,000 entries.\n"),
     {}},
    {"not_a_zip",
     [] { return std::string("Rar!\x1a\x07\x00 and more"); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "it is not a zip archive") + kOtherProgram,
     {}},
    {"nothing_to_add",
     [] { return zip_of({member("README.TXT", "words")}); },
     AddAs::kAny,
     1,
     refused("C172PAN.ZIP", "it holds no add-on (no *.PNL, *.AIR or *.WAV file).\n"),
     {}},
    {"a_panel_said_to_be_an_aircraft",
     [] { return one_panel(); },
     AddAs::kAircraft,
     1,
     refused("C172PAN.ZIP", "C172.PNL is not what --as says.\n"),
     {}},
};

class AddArchiveTest : public ::testing::TestWithParam<AddCase> {};

// Takes the store's files (below NEWFILES/SPDATA/ORIGINAL) out of `tree`.
std::map<std::string, std::string> take_store(std::map<std::string, std::string>* tree) {
  // Moves matching entries instead of copying them, so the caller's tree is left without the
  // store. The test must do this to both trees, or the ledger and history would count as
  // differences in the final comparison.
  std::map<std::string, std::string> store;
  for (auto it = tree->begin(); it != tree->end();) {
    if (it->first.starts_with("NEWFILES/SPDATA/ORIGINAL")) {
      store.insert(*it);
      // erase returns the entry after the removed one, so the iterator is advanced only in the
      // other branch; doing both would skip an entry.
      it = tree->erase(it);
    } else {
      ++it;
    }
  }
  return store;
}

// The layers of ledger text `text` (none for no ledger).
std::map<std::string, std::vector<Layer>> layers_of(const std::string& text) {
  // Returns just the stacks, which leaves the sequence number out of the comparison. A parse
  // failure is an EXPECT because an ASSERT cannot be used in a function that returns a value; the
  // test goes on with what was parsed.
  Ledger ledger;
  if (!text.empty()) {
    EXPECT_TRUE(parse_ledger(text, addon_kinds(), &ledger)) << text;
  }
  return ledger.stacks;
}

// GoogleTest finds this by the namespace of AddCase and uses it to print a row. The name is
// enough, since the other fields are long texts and a function.
void PrintTo(const AddCase& row, std::ostream* out) {
  *out << row.name;
}

// Snapshots the tree, runs the add, then builds the expected tree from the snapshot plus the row's
// added paths. The store is split off and checked by its own rules, and everything else must match
// exactly.
TEST_P(AddArchiveTest, SaysWhatItDidAndTheTreeShowsIt) {
  const AddCase& row = GetParam();
  test::AddFixture fixture;
  // Rows that build no zip, such as not_a_zip, never call zip_of, so without this they would see
  // the members of a row run earlier in the same process.
  g_members.clear();
  std::string archive = fixture.archive("c172pan.zip", row.archive());
  // Taken after the archive has been written, so that only what the add itself does can show up as
  // a change.
  std::map<std::string, std::string> before = test::whole_tree(fixture.root());
  test::AddOutcome outcome = fixture.add(archive, row.as);
  EXPECT_EQ(outcome.output, row.output);
  EXPECT_EQ(outcome.status, row.status);
  std::map<std::string, std::string> after = test::whole_tree(fixture.root());
  // A refused row adds nothing, so for it this copy stays the whole expectation: the tree as it
  // was.
  std::map<std::string, std::string> expected = before;
  for (const std::string& added : row.added) {
    // Without "=" find gives npos and the path is the whole string. For
    // "NEWFILES/NEWPANEL/PANEL_01/A.GAU=ca" the path stops before "=", and the bytes are what
    // follows it, "ca".
    std::string path = added.substr(0, added.find('='));
    if (path != added) {
      expected[path] = added.substr(path.size() + 1);
      continue;
    }
    // Looks the bytes up by file name alone, as unpacking drops the archive's folders. The last
    // member of that name wins. If none matches, the path never enters the expected tree and the
    // file is reported as unexpected.
    std::string base = fs::path(path).filename().string();
    for (const ZipMember& zipped : g_members) {
      std::string name = zipped.name;
      // On a host where a backslash is an ordinary character, fs::path would take "C172\ATTIT.GAU"
      // as one file name and the lookup would miss it.
      std::replace(name.begin(), name.end(), '\\', '/');
      if (fs::path(name).filename().string() == base) expected[path] = zipped.content;
    }
  }
  // The store is the operation's own: unpacking writes a ledger of the
  // same layers, its sequence moved on, and one line of the history, and
  // nothing else there.
  std::map<std::string, std::string> store_after = take_store(&after);
  std::map<std::string, std::string> store_before = take_store(&expected);
  if (row.status == 0 && !row.added.empty()) {
    // A missing ledger reads as empty text through the map's operator[], and so as no layers.
    // Unpacking installs nothing, hence no layer may come or go.
    EXPECT_EQ(layers_of(store_after["NEWFILES/SPDATA/ORIGINAL/LEDGER.TXT"]),
              layers_of(store_before["NEWFILES/SPDATA/ORIGINAL/LEDGER.TXT"]));
    std::vector<std::string> lines = history_lines(store_after["NEWFILES/SPDATA/ORIGINAL/HISTORY.TXT"]);
    // An ASSERT, because the next line calls back(): one line more than before means there is at
    // least one.
    ASSERT_EQ(lines.size(), history_lines(store_before["NEWFILES/SPDATA/ORIGINAL/HISTORY.TXT"]).size() + 1);
    EXPECT_NE(lines.back().find("add-on unpacked: in "), std::string::npos) << lines.back();
  } else {
    // A refusal may not touch the store at all, not even the ledger's sequence number or the
    // history.
    EXPECT_EQ(store_after, store_before);
  }
  // Compared as a plain bool so that a failure does not print both trees, which in one row hold a
  // 30 MiB file. The loops below name paths present on one side only; a file whose bytes differ
  // gives just this message.
  EXPECT_TRUE(after == expected) << "the tree is not as it should be";
  for (const auto& [path, bytes] : after) {
    if (!expected.count(path)) ADD_FAILURE() << "unexpected " << path;
  }
  for (const auto& [path, bytes] : expected) {
    if (!after.count(path)) ADD_FAILURE() << "missing " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Archives, AddArchiveTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the first ten folders holding something: the next unit gets a
// folder of its own made from 11 up.
TEST(AddCommand, MakesFolderElevenWhenTheFirstTenAreInUse) {
  test::AddFixture fixture;
  // Any file marks a folder as in use, whatever its name, so one short file in each of the ten is
  // enough.
  for (int n = 1; n <= 10; ++n) {
    test::write_file(fixture.panel_folder(n) / "X.PNL", "taken");
  }
  test::AddOutcome outcome = fixture.add(fixture.archive("c172pan.zip", one_panel()));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(test::names_in(fixture.root() / kPanels / "PANEL_11"),
            (std::vector<std::string>{"ATTIT.GAU", "C172.PNL"}));
}

TEST(AddCommand, NoFreeFolderIsSaid) {
  test::AddFixture fixture;
  // Aircraft have 80 folders where panels have 40, so all 80 must be filled before the search can
  // fail.
  for (int n = 1; n <= 80; ++n) {
    test::write_file(fixture.slot_folder(n) / "X.AIR", "taken");
  }
  std::string archive = fixture.archive("dc3.zip", zip_of({member("DC3.AIR", "a")}));
  auto before = test::whole_tree(fixture.root());
  test::AddOutcome outcome = fixture.add(archive);
  EXPECT_EQ(outcome.output,
            refused("DC3.ZIP", "no free aircraft folder (PLANE_01 to PLANE_80 are all in use).\n"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
}

// The records and the ledger name folders that must not be written into:
// `--add` passes over them, and `--to` naming one is refused.
TEST(AddCommand, FoldersNamedByRecordsOrTheLedgerAreNotTaken) {
  test::AddFixture fixture;
  {
    // The inner scope ends this session before the adds below begin.
    test::Session session(fixture.root());
    ASSERT_TRUE(session.dos.change_dir("newfiles\\spdata"));
    // Makes PLANE.DAT name a panel in PANEL_01, although that folder itself is not filled by the
    // test.
    RecordChange change = plane_dat_with(read_plane_dat(session.dos), 'A', 1, "OLD.PNL");
    ASSERT_TRUE(change.outcome);
    ASSERT_TRUE(session.dos.rewrite_text("plane.dat", change.text));
    // The ledger can name a folder in two ways, and each layer tries one. by_unit has PANEL_02 as
    // its unit. by_path has a unit that is no panel folder, but its under path, relative to
    // SPDATA, leads into PANEL_03.
    Layer by_unit, by_path;
    by_unit.unit = "PANEL_02";
    by_unit.under = "-";
    by_path.unit = "TYPE_B";
    by_path.under = "..\\NEWPANEL\\PANEL_03\\OTHER.PIX";
    Ledger ledger;
    ledger.stacks["PANELS\\ATTIT.GAU"] = {by_unit};
    ledger.stacks["PANELS\\OTHER.PIX"] = {by_path};
    ASSERT_TRUE(write_ledger(session.dos, ledger));
  }
  std::string archive = fixture.archive("c172pan.zip", one_panel());
  struct Case {
    int to;
    std::string output;
  };
  const Case cases[] = {
      {1, refused("C172PAN.ZIP", "NEWFILES\\NEWPANEL\\PANEL_01 is named by PLANE.DAT.\n")},
      {2, refused("C172PAN.ZIP",
                  "NEWFILES\\NEWPANEL\\PANEL_02 is named by the ledger (LEDGER.TXT).\n")},
      {3, refused("C172PAN.ZIP",
                  "NEWFILES\\NEWPANEL\\PANEL_03 is named by the ledger (LEDGER.TXT).\n")},
  };
  auto before = test::whole_tree(fixture.root());
  for (const Case& c : cases) {
    test::AddOutcome outcome = fixture.add(archive, AddAs::kAny, c.to);
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.status, 1);
  }
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
  // Without --to the same archive must skip folders 1 to 3, each passed over for its own reason,
  // and settle in PANEL_04.
  test::AddOutcome outcome = fixture.add(archive);
  EXPECT_EQ(outcome.output,
            "Unpacked C172PAN.ZIP: panel C172.PNL and 1 more file in "
            "NEWFILES\\NEWPANEL\\PANEL_04.\n" +
                std::string(kHint));
}

TEST(AddCommand, ToNamesTheFolder) {
  test::AddFixture fixture;
  std::string archive = fixture.archive("c172pan.zip", one_panel());
  struct Case {
    int to;
    int status;
    std::string output;
  };
  // The rows run in order on one root: the second use of 7 is refused because the first filled it.
  // 25 lies past the first ten folders but within the 40, so it works, while 41 is one past the
  // end.
  const Case cases[] = {
      {7, 0,
       "Unpacked C172PAN.ZIP: panel C172.PNL and 1 more file in "
       "NEWFILES\\NEWPANEL\\PANEL_07.\n" +
           std::string(kHint)},
      {7, 1, refused("C172PAN.ZIP", "NEWFILES\\NEWPANEL\\PANEL_07 is not empty.\n")},
      {25, 0,
       "Unpacked C172PAN.ZIP: panel C172.PNL and 1 more file in "
       "NEWFILES\\NEWPANEL\\PANEL_25.\n" +
           std::string(kHint)},
      {41, 1,
       refused("C172PAN.ZIP",
               "there is no PANEL_41 (the folders run from PANEL_01 to "
               "PANEL_40).\n")},
  };
  for (const Case& c : cases) {
    test::AddOutcome outcome = fixture.add(archive, AddAs::kAny, c.to);
    EXPECT_EQ(outcome.output, c.output) << c.to;
    EXPECT_EQ(outcome.status, c.status) << c.to;
  }
  EXPECT_EQ(test::names_in(fixture.root() / kPanels / "PANEL_25"),
            (std::vector<std::string>{"ATTIT.GAU", "C172.PNL"}));
  // Folder 9 is untouched by the rows above, so only the number of add-ons can be the reason for
  // this refusal.
  std::string two =
      fixture.archive("two.zip", zip_of({member("A/A.PNL", "a"), member("B/B.PNL", "b")}));
  EXPECT_EQ(fixture.add(two, AddAs::kAny, 9).output,
            refused("TWO.ZIP", "--to names one folder, and it holds 2 add-ons.\n"));
}

TEST(AddCommand, ASoundNeverReplacesOneThere) {
  test::AddFixture fixture;
  // In lower case on purpose: ENGINE.WAV in the archive is the same file to DOS, so the clash must
  // be found even on a host that tells case apart.
  test::write_file(fixture.root() / "NEWFILES/SOUND_P/engine.wav", "the user's");
  // NEW.WAV comes first and clashes with nothing, so the unchanged tree below proves that all
  // names are checked before the first one is written.
  std::string archive =
      fixture.archive("s.zip", zip_of({member("NEW.WAV", "n"), member("ENGINE.WAV", "e")}));
  auto before = test::whole_tree(fixture.root());
  test::AddOutcome outcome = fixture.add(archive, AddAs::kProp);
  EXPECT_EQ(outcome.output, refused("S.ZIP", "ENGINE.WAV is already in NEWFILES\\SOUND_P.\n"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
}

TEST(AddCommand, AnUnpackedFolderIsAddedLikeAnArchive) {
  test::AddFixture fixture;
  fs::path folder = fixture.beside_root() / "in" / "Lear Panel";
  test::write_file(folder / "PANELS/LEAR.PNL", "lear");
  test::write_file(folder / "PILOTS/L.STN", "pilot");
  test::write_file(folder / ".DS_Store", "mac");
  test::AddOutcome outcome = fixture.add(folder.string());
  EXPECT_EQ(outcome.output,
            "Unpacked LEAR PANEL: panel LEAR.PNL and 1 more file in NEWFILES\\NEWPANEL\\PANEL_01.\n"
            "Left out: \".DS_Store\" (not an add-on file).\n" +
                std::string(kHint));
  EXPECT_EQ(test::read_file(fixture.root() / kPanels / "PANEL_01/L.STN"), "pilot");
  // Skipping here still lets the checks above run on hosts that cannot make links; only the link
  // part is lost.
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  // The folder was accepted a moment ago, so the link is the one thing that can turn the second
  // add into a refusal.
  fs::create_symlink("/etc/passwd", folder / "PANELS/OUT.GAU");
  outcome = fixture.add(folder.string());
  EXPECT_EQ(outcome.output, refused("LEAR PANEL",
                                    "PANELS\\OUT.GAU is a link; an add-on holds "
                                    "only files and folders.\n"));
}

TEST(AddCommand, AFullDiskIsSaidBeforeAnythingIsWritten) {
  test::AddFixture fixture;
  std::string archive = fixture.archive("dc3.zip", zip_of({member("DC3.AIR", "a")}));
  auto before = test::whole_tree(fixture.root());
  // The callback stands in for the disk query and reports 100 bytes free. The aircraft is a single
  // byte, so the refusal shows that more room is asked for than the files' own bytes.
  test::AddOutcome outcome =
      fixture.add(archive, AddAs::kAny, 0, false, nullptr, [](const std::string&, uint64_t* bytes) {
        *bytes = 100;
        return true;
      });
  EXPECT_EQ(outcome.output, refused("DC3.ZIP", "NEWFILES\\AIRCRAFT: the disk is full.\n"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
}

TEST(AddCommand, ADryRunChangesNothing) {
  test::AddFixture fixture;
  // Two kinds in one archive get a line each, with folders numbered separately, so both are 01.
  // Left-out files are still listed in a dry run.
  std::string archive =
      fixture.archive("mix.zip", zip_of({member("PANEL/X.PNL", "x"), member("PLANE/Y.AIR", "y"),
                                         member("PLANE/Y.0AF", "t"), member("Read Me.txt", "r")}));
  auto before = test::whole_tree(fixture.root());
  test::AddOutcome outcome = fixture.add(archive, AddAs::kAny, 0, /*dry_run=*/true);
  EXPECT_EQ(
      outcome.output,
      "Would unpack MIX.ZIP: panel X.PNL in NEWFILES\\NEWPANEL\\PANEL_01.\n"
      "Would unpack MIX.ZIP: aircraft Y.AIR and 1 more file in NEWFILES\\AIRCRAFT\\PLANE_01.\n"
      "Left out: \"Read Me.txt\" (not a DOS name).\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
}

// The dry run names the installed add-ons whose files the new folder's
// would cover once it is installed, from the ledger.
TEST(AddCommand, ADryRunNamesWhatTheNewFolderWouldCover) {
  test::AddFixture fixture;
  fs::path panel = fixture.root() / "NEWFILES" / "NEWPANEL" / "PANEL_01";
  test::write_file(panel / "OLD.PNL", "old panel\r\n");
  test::write_file(panel / "RADIO.GAU", "old radio");
  // Installs PANEL_01 through the program's own menus, so the ledger the dry run reads is one the
  // program wrote itself.
  test::run_program_in(fixture.root(), "1\nAC1\nX\nX\n");
  // Only RADIO.GAU shares a name with an installed file. The other two must not be mentioned, and
  // the new add-on goes to PANEL_02 since PANEL_01 is occupied.
  std::string archive = fixture.archive(
      "new.zip", zip_of({member("NEW/NEW.PNL", "n"), member("NEW/RADIO.GAU", "new radio"),
                         member("NEW/OTHER.GAU", "o")}));
  auto before = test::whole_tree(fixture.root());
  test::AddOutcome outcome = fixture.add(archive, AddAs::kAny, 0, /*dry_run=*/true);
  EXPECT_EQ(outcome.output,
            "Would unpack NEW.ZIP: panel NEW.PNL and 2 more files in NEWFILES\\NEWPANEL\\PANEL_02.\n"
            "Once installed, it would cover RADIO.GAU of PANEL_01.\n");
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
}

TEST(AddCommand, RefusesARootNotSetUpAndAFolderThatIsNoRoot) {
  // Built by hand rather than with AddFixture, whose root is already set up.
  test::TempDir dir;
  fixture::make_fs5_root(dir.path() / "fresh");
  fs::create_directories(dir.path() / "elsewhere");
  std::string archive = (dir.path() / "c172pan.zip").string();
  test::write_file(archive, one_panel());
  struct Case {
    const char* folder;
    std::string output;
  };
  const Case cases[] = {
      {"fresh",
       "TARNWICK has not set up this FS5 folder yet; run tarnwick once first, which "
       "takes the backups.\n"},
      {"elsewhere", std::string(shell_messages::kNotRoot) + "\n"},
  };
  for (const Case& c : cases) {
    // Taken before the session is opened, so anything opening it might write would also count as a
    // change.
    auto before = test::whole_tree(dir.path() / c.folder);
    test::Session session(dir.path() / c.folder);
    // The 0 means that no --to was given. Status 2 marks a folder that cannot be used at all,
    // against 1 for an archive that is refused.
    EXPECT_EQ(run_add(session.dos, {archive, AddAs::kAny, 0, false}), 2);
    EXPECT_EQ(session.output(), c.output);
    EXPECT_TRUE(test::whole_tree(dir.path() / c.folder) == before);
  }
}

// Through the program as a user starts it: usage errors end with status 2
// on standard error, another tarnwick in the folder with its own line and
// status 1, and a dry run leaves the root as it was.
TEST(AddCommand, TheProgramsStatusesAndLines) {
  test::AddFixture fixture;
  std::string archive = fixture.archive("c172pan.zip", one_panel());
  auto before = test::whole_tree(fixture.root());
  struct Case {
    std::string args;
    int status;
    std::string out;
  };
  // Usage errors expect nothing on standard output. "--to 0" is among them because 0 means "no
  // folder named" inside the program, so it must not get through from the command line.
  const Case cases[] = {
      {"--add", 2, ""},
      {"--add \"" + archive + "\" --as bogus", 2, ""},
      {"--add \"" + archive + "\" --to", 2, ""},
      {"--add \"" + archive + "\" --to 0", 2, ""},
      {"--add \"" + archive + "\" extra", 2, ""},
      {"--add \"" + archive + "\" --dry-run", 0,
       "Would unpack C172PAN.ZIP: panel C172.PNL and 1 more file in "
       "NEWFILES\\NEWPANEL\\PANEL_01.\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(test::run_binary(TARNWICK_BINARY, fixture.root(), "", c.args, &out), c.status)
        << c.args;
    EXPECT_EQ(out, c.out) << c.args;
  }
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
  // Held by the test's own process until the end of the test, so the program started below finds
  // the folder taken. It comes after the table, whose dry run needs the folder free.
  RootLock lock;
  ASSERT_TRUE(lock.take(fixture.root().string()));
  std::string out;
  EXPECT_EQ(
      test::run_binary(TARNWICK_BINARY, fixture.root(), "", "--add \"" + archive + "\"", &out), 1);
  EXPECT_EQ(out, shell_messages::kAlreadyRunning);
  EXPECT_TRUE(test::whole_tree(fixture.root()) == before);
}

}  // namespace
}  // namespace tarnwick
