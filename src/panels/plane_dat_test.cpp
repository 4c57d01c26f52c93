// "plane.dat": reading damaged files without losing what is readable, and
// the new text with one record changed. Writing it is the add-on engine's,
// whole or not at all with the operation (the table of writing paths).
#include "panels/plane_dat.h"

#include <gtest/gtest.h>

#include "panel_test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::expected_plane_dat;
using panels_test::PanelTest;
using test::read_file;
using test::write_file;

// The records in the program's own form, without line ends: "A 0 Default|B ...".
std::string summary(const PlaneRecords& records) {
  // The letter is worked out from the index, so a record stored under the wrong type shows up as a
  // difference.
  std::string text;
  for (size_t type = 0; type < records.size(); ++type) {
    if (type > 0) text += "|";
    text += std::string(1, static_cast<char>('A' + type)) + " " +
            std::to_string(records[type].folder) + " " + records[type].panel_word;
  }
  return text;
}

// Brings the expected file into the form of `summary`: carriage returns go, each line feed becomes
// "|", and the ending is cut first so that no "|" is left over after L.
std::string summary_with(const std::map<char, std::string>& changed) {
  std::string text = expected_plane_dat(changed);
  text.resize(text.size() - 3);  // "\r\n&"
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    out += c == '\n' ? '|' : c;
  }
  return out;
}

// Parses each text straight from memory. `expected` names only the types that differ from "0
// Default", and all twelve are compared, so a lost record fails the case just as an invented one
// does.
TEST(PlaneDatParse, DamagedFilesKeepEveryReadableRecord) {
  struct Case {
    const char* what;
    std::string text;
    std::map<char, std::string> expected;
  };
  // Some cases turn on where reading resumes. "5X.PNL" splits where the digits stop, giving folder
  // 5 and the word X.PNL. "A 41" is a whole record with a folder out of range, so its line is
  // dropped and D on the fourth line still counts. The junk case is joined from pieces because a
  // zero byte would end a plain literal early.
  const Case cases[] = {
      {"the program's own file", expected_plane_dat({{'C', "7 P.PNL"}}), {{'C', "7 P.PNL"}}},
      {"any blanks, one line", "A   3\tX.PNL  B 12 Y.PNL &", {{'A', "3 X.PNL"}, {'B', "12 Y.PNL"}}},
      {"a number glued to the word", "A 5X.PNL\n&", {{'A', "5 X.PNL"}}},
      {"fewer records, no terminator", "A 1 P.PNL\nB 2 Q.PNL\n", {{'A', "1 P.PNL"}, {'B', "2 Q.PNL"}}},
      {"empty", "", {}},
      {"letters out of order", "L 4 L.PNL\nA 40 A.PNL\n&", {{'L', "4 L.PNL"}, {'A', "40 A.PNL"}}},
      {"a letter twice: the first counts", "D 1 FIRST.PNL\nD 2 SECOND.PNL\n&", {{'D', "1 FIRST.PNL"}}},
      {"lower-case letter", "e 6 E.PNL\n&", {{'E', "6 E.PNL"}}},
      {"a word longer than 12", "F 9 AVERYLONGPANELWORD.PNL\n&", {{'F', "9 AVERYLONGPANELWORD.PNL"}}},
      {"folders out of range", "A 41 X.PNL\nB -1 Y.PNL\nC 99999 Z.PNL\nD 40 D.PNL\n&", {{'D', "40 D.PNL"}}},
      {"a signed number", "A +3 X.PNL\nB -0 Y.PNL\n&", {{'A', "3 X.PNL"}, {'B', "0 Y.PNL"}}},
      {"no number", "A x.pnl\nB 3 B.PNL\n&", {{'B', "3 B.PNL"}}},
      {"a letter alone on its line", "A\nB 3 B.PNL\n&", {{'B', "3 B.PNL"}}},
      {"not a type letter", "M 3 M.PNL\nZ 0 Default\nG 8 G.PNL\n&", {{'G', "8 G.PNL"}}},
      {"binary junk between records",
       std::string("A 2 A.PNL\n\x01\xff") + '\0' + "junk\x80 7 \x02\nH 3 H.PNL\n&",
       {{'A', "2 A.PNL"}, {'H', "3 H.PNL"}}},
      {"records after the terminator", "A 1 A.PNL\n&\nB 2 B.PNL\n", {{'A', "1 A.PNL"}}},
      {"no word at the end", "A 1 A.PNL\nB 2", {{'A', "1 A.PNL"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(summary(parse_plane_records(c.text)), summary_with(c.expected)) << c.what;
  }
}

// Runs a change against a real file in home. `rewrite` returns the new text and leaves the outcome
// and the old text of its latest call in the two members, for the test to check after each call.
class PlaneDatTest : public PanelTest {
 protected:
  // The new text of a change of `letter` at home on a "plane.dat" holding
  // `content` (none when null), as the disk would hold it; sets `*previous`.
  std::string rewrite(const char* content, char letter, int16_t folder, const char* word,
                      int16_t* previous) {
    // Removed first, so that null content means no file whatever the fixture put there.
    fs::remove(home() / "PLANE.DAT");
    if (content != nullptr) write_file(home() / "PLANE.DAT", content);
    test::Session session(home(), "");
    RecordChange change = plane_dat_with(read_plane_dat(session.dos), letter, folder, word);
    *previous = change.previous_folder;
    outcome_ = change.outcome;
    before_ = change.before;
    std::string bytes;
    for (char c : change.text) {
      // Adds the carriage return that DOS text form has on the disk, so the result compares byte
      // for byte with `expected_plane_dat`.
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    return bytes;
  }
  Outcome outcome_;
  std::string before_;
};

TEST_F(PlaneDatTest, ARewriteWritesTwelveRecordsInOrderWhateverTheOldFileHeld) {
  struct Case {
    const char* what;
    const char* content;  // null: no file
    char letter;
    int16_t folder;
    const char* word;
    int16_t previous;
    std::map<char, std::string> after;
  };
  // In the twin case the first A record counts, so the previous folder is 3 and not 9; A then goes
  // back to the default and only C still differs. The junk case holds no readable record, so the
  // new text is the defaults with L changed.
  const Case cases[] = {
      {"the program's own file", nullptr, 'B', 5, "P.PNL", 0, {{'B', "5 P.PNL"}}},
      {"extra blanks, out of order, a twin",
       "C   7  C.PNL\r\nA 3 A.PNL\r\nA 9 TWIN.PNL\r\n&", 'A', 0, "Default", 3,
       {{'C', "7 C.PNL"}}},
      {"a missing record asked for", "A 1 A.PNL\n", 'K', 12, "K.PNL", 0,
       {{'A', "1 A.PNL"}, {'K', "12 K.PNL"}}},
      {"a long word kept", "J 4 AVERYLONGPANELWORD.PNL\n&", 'A', 2, "A.PNL", 0,
       {{'A', "2 A.PNL"}, {'J', "4 AVERYLONGPANELWORD.PNL"}}},
      {"junk", "\x01\x02\xff\xfe", 'L', 40, "L.PNL", 0, {{'L', "40 L.PNL"}}},
  };
  for (const Case& c : cases) {
    // No record can hold -1, so it cannot pass for a folder that was read.
    int16_t previous = -1;
    const char* content = c.content;
    std::string defaults = expected_plane_dat();
    // Null content runs on the default file here; a file that is missing altogether is tried after
    // the loop. `defaults` is a named string because `content` points into it until the end of the
    // pass.
    if (content == nullptr) content = defaults.c_str();
    EXPECT_EQ(rewrite(content, c.letter, c.folder, c.word, &previous), expected_plane_dat(c.after)) << c.what;
    EXPECT_TRUE(outcome_.ok()) << c.what;
    EXPECT_EQ(previous, c.previous) << c.what;
    std::string read;  // what was there, as DOS text
    // Reading as DOS text drops the carriage returns, so the old text is compared without them.
    for (char ch : std::string(content)) {
      if (ch != '\r') read += ch;
    }
    EXPECT_EQ(before_, read) << c.what;
    // The change only makes text, so the file must still hold the bytes it started with.
    EXPECT_EQ(read_file(home() / "PLANE.DAT"), content) << c.what << ": nothing written";
  }
  int16_t previous = -1;
  // With no file the read succeeds with the defaults, so the change gives a full set of twelve
  // records.
  EXPECT_EQ(rewrite(nullptr, 'D', 3, "D.PNL", &previous), expected_plane_dat({{'D', "3 D.PNL"}}))
      << "a missing file";
}

TEST_F(PlaneDatTest, AMissingFileReadsAsDefaultAndNoFolderIsInUse) {
  fs::remove(home() / "PLANE.DAT");
  test::Session session(home());
  EXPECT_EQ(summary(read_plane_records(session.dos)), summary_with({}));
  PlaneDatRead missing = read_plane_dat(session.dos);
  EXPECT_TRUE(missing.outcome);
  EXPECT_EQ(summary(missing.records), summary_with({}));
  // Folder 0 counts like any other number, and here every type holds it.
  EXPECT_TRUE(plane_folder_in_use(missing.records, 0));
  set_plane_dat("A 5 P.PNL\nB 5 Q.PNL\nC 9 R.PNL\n&\nD 7 AFTER.PNL");
  // The file was written outside the session, which has already looked for it and found none, so
  // what it remembers of the folder is dropped before the next read.
  session.dos.forget_listings();
  PlaneRecords records = read_plane_dat(session.dos).records;
  for (int16_t folder : {5, 9}) EXPECT_TRUE(plane_folder_in_use(records, folder));
  // Folder 7 stands only in the record after the terminator, which is not read.
  for (int16_t folder : {1, 7, 40}) EXPECT_FALSE(plane_folder_in_use(records, folder));
  EXPECT_TRUE(plane_folder_in_use(records, 5, 'A')) << "B has it too";
  EXPECT_FALSE(plane_folder_in_use(records, 9, 'C')) << "only C has it";
}

// A "plane.dat" that is there but cannot be read is never taken for the
// defaults: the read fails, and no new text is made of it.
TEST_F(PlaneDatTest, AnUnreadableFileIsNoDefaultFile) {
  set_plane_dat("A 5 P.PNL\n&");
  HostFs host;
  FaultyFs refused(host);
  // Makes opening the file for reading fail while the file itself stays in place.
  refused.fail_calls(FaultyFs::Call::kOpenRead, "PLANE.DAT", EACCES);
  test::Session session(home(), "", &refused);
  PlaneDatRead read = read_plane_dat(session.dos);
  // The cause is not "not found", so the load returns it at once without searching for the file.
  EXPECT_EQ(read.outcome.cause, Cause::kAccessDenied);
  // B is a valid letter, so the cause that comes back can only be the read's own.
  RecordChange change = plane_dat_with(read, 'B', 3, "B.PNL");
  EXPECT_EQ(change.outcome.cause, Cause::kAccessDenied);
  EXPECT_TRUE(change.text.empty());
}

}  // namespace
}  // namespace tarnwick
