// The items of "aircraft.dat": reading files of every length and form,
// writing the full form, and a slot mark that cannot be recorded.
#include <gtest/gtest.h>

#include <cerrno>

#include "aircraft/aircraft_dat.h"
#include "aircraft/slot_marks.h"
#include "aircraft_test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::expected_aircraft_dat;
using test::read_file;
using test::write_file;

// Joins the items into one string in which the index is the slot number, so a mismatch prints
// whole.
std::string items_of(const AircraftItems& read) {
  return std::string(read.items.begin(), read.items.end());
}

class AircraftDatTest : public ::testing::Test {
 protected:
  // Declared before `session_`, which is built from its path: members are initialised in the order
  // they are declared.
  test::TempDir dir_;
  test::Session session_{dir_.path()};
  fs::path file() const { return dir_.path() / "AIRCRAFT.DAT"; }
};

// The blanks case holds five items, "&", "X", "-", "x" and "?"; the "X" behind the 0x1A byte is
// not counted, because that byte ends a DOS text. With 90 marks, reading stops at 82 and even the
// end marker's place holds an "X".
TEST_F(AircraftDatTest, ItemsAreReadAsFarAsTheFileGoesAndTheRestAreFresh) {
  // Supplies the expected tail of the short files: after two items read, `substr(2)` gives items 2
  // to 81.
  const std::string fresh = items_of(fresh_aircraft_items());
  struct Case {
    const char* what;
    std::string content;
    int found;
    std::string items;  // what a reader sees
  } cases[] = {
      {"the fresh form", expected_aircraft_dat({}), 82, fresh},
      {"slot 80 marked", expected_aircraft_dat({{80, 'X'}}), 82, fresh.substr(0, 80) + "X&"},
      {"short", "&\r\nX\r\n", 2, "&X" + fresh.substr(2)},
      {"empty", "", 0, fresh},
      {"stray blanks and several items a line", "& X-\r\n\t x  ?\r\n\x1a" "X", 5,
       "&X-x?" + fresh.substr(5)},
      {"more than 82 items", std::string(90, 'X'), 82, std::string(82, 'X')},
      {"the older 40-slot form", fixture::old_aircraft_dat({3}), 42,
       "&--X" + std::string(37, '-') + "&" + fresh.substr(42)},
  };
  for (const Case& c : cases) {
    write_file(file(), c.content);
    AircraftItems read = read_aircraft_items(session_.dos, "aircraft.dat");
    EXPECT_TRUE(read.opened) << c.what;
    EXPECT_EQ(read.found, c.found) << c.what;
    EXPECT_EQ(items_of(read), c.items) << c.what;
  }
  fs::remove(file());
  AircraftItems missing = read_aircraft_items(session_.dos, "aircraft.dat");
  // An empty file also gives 0 items and the fresh set, so `opened` is what tells a missing file
  // from it.
  EXPECT_FALSE(missing.opened);
  EXPECT_EQ(missing.found, 0);
  EXPECT_EQ(items_of(missing), fresh);
}

// The five items become the start marker and slots 1 to 4. The lower-case "x" and the "?" are
// written back as read, though neither means installed.
TEST_F(AircraftDatTest, TheWriterPutsOneItemOnEachLine) {
  write_file(file(), "& X-\r\n\t x  ?");
  AircraftItems items = read_aircraft_items(session_.dos, "aircraft.dat");
  ASSERT_TRUE(write_aircraft_items(session_.dos, "aircraft.dat", items));
  EXPECT_EQ(read_file(file()), expected_aircraft_dat({{1, 'X'}, {3, 'x'}, {4, '?'}}));
  // Writing over the file must leave no second name beside it.
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"AIRCRAFT.DAT"});
}

// The cases sit around item 41: an "X" there is a slot mark, and 41 items end at item 40, one
// short of it. Marking slot 40 checks the last mark that widening has to keep.
TEST_F(AircraftDatTest, TheFortySlotFormIsToldApartAndWidenedToEightySlots) {
  const struct {
    std::string content;
    bool forty_slots;
  } cases[] = {
      {fixture::old_aircraft_dat({3, 40}), true},
      {expected_aircraft_dat({}), false},
      {expected_aircraft_dat({{41, 'X'}}), false},
      {"&\r\n-\r\n&\r\n", false},          // too short to tell
      {std::string(41, '-'), false},
      {"", false},
  };
  for (const auto& c : cases) {
    write_file(file(), c.content);
    EXPECT_EQ(is_forty_slot_form(read_aircraft_items(session_.dos, "aircraft.dat")),
              c.forty_slots)
        << c.content;
  }
  write_file(file(), fixture::old_aircraft_dat({3, 40}));
  AircraftItems widened =
      widened_to_eighty_slots(read_aircraft_items(session_.dos, "aircraft.dat"));
  ASSERT_TRUE(write_aircraft_items(session_.dos, "temp.dat", widened));
  // Slot 41 must come out empty; an "&" there would mean the old end marker had been copied as a
  // mark.
  EXPECT_EQ(read_file(dir_.path() / "TEMP.DAT"), expected_aircraft_dat({{3, 'X'}, {40, 'X'}}));
}

TEST_F(AircraftDatTest, AMarkIsNotMadeOverAFileThatCannotBeReadAndTheCauseIsNamed) {
  const std::string marked = expected_aircraft_dat({{2, 'X'}});
  HostFs host;
  FaultyFs refused(host);
  // Refuses the opening, while the other faulty disk lets the file open and fails the read, so the
  // two causes arise at different steps.
  refused.fail_calls(FaultyFs::Call::kOpenRead, "AIRCRAFT.DAT", EACCES);
  FaultyFs failing(host);
  failing.fail_calls(FaultyFs::Call::kRead, "AIRCRAFT.DAT", EIO);
  struct Case {
    const char* what;
    RawFs* fs;
    bool as_folder;
    Cause cause;
  } cases[] = {
      {"no permission to read it", &refused, false, Cause::kAccessDenied},
      {"the disk fails while reading", &failing, false, Cause::kReadError},
      {"a folder of that name", &host, true, Cause::kNotAFile},
  };
  for (const Case& c : cases) {
    // Clears a file or a folder alike, so each case starts with nothing under the name.
    fs::remove_all(file());
    if (c.as_folder) {
      fs::create_directory(file());
    } else {
      write_file(file(), marked);
    }
    // Each case needs its own session, since the file system is chosen when the session is made.
    test::Session session(dir_.path(), "", c.fs);
    // The caller says what was not done; the cause is the one that stopped it.
    std::string text, before;
    EXPECT_EQ(slot_marks_text(session.dos, {{7, kInstalledMark}}, &text, &before).cause, c.cause)
        << c.what;
    EXPECT_EQ(session.output(), "") << c.what;
    // The folder case has no text to compare; the check of the names below covers it.
    if (!c.as_folder) {
      EXPECT_EQ(read_file(file()), marked) << c.what;
    }
    EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"AIRCRAFT.DAT"}) << c.what;
  }
}

// Slot 2 goes from "X" to "-" and slot 7 from "-" to "X" in one call, so the expected text has
// slot 7 as its only mark.
TEST_F(AircraftDatTest, TheNewTextChangesOnlyTheMarksGivenAndKeepsWhatWasRead) {
  const std::string marked = expected_aircraft_dat({{2, 'X'}});
  write_file(file(), marked);
  test::Session session(dir_.path(), "");
  std::string text, before;
  ASSERT_TRUE(slot_marks_text(session.dos, {{7, kInstalledMark}, {2, kEmptyMark}}, &text, &before));
  std::string bytes, read;
  // The text holds bare line feeds while the expected file has CR LF, so a CR is put before each
  // line feed.
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  // The other way round for `before`, which is the text as read: the CRs are taken out of the
  // file's bytes.
  for (char c : marked) {
    if (c != '\r') read += c;
  }
  EXPECT_EQ(bytes, expected_aircraft_dat({{7, 'X'}}));
  EXPECT_EQ(before, read);
  // Only the texts are made here; the file on the disk must still hold the old marks.
  EXPECT_EQ(read_file(file()), marked);
}

}  // namespace
}  // namespace tarnwick
