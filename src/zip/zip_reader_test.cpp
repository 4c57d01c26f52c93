// The reader over archives the test makes: sound ones read back byte for
// byte, and each kind of damage or trickery refused with its own fault.
#include "zip/zip_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/zip_writer.h"

namespace tarnwick::zip {
namespace {

using test::make_zip;
using test::ZipMember;
using test::ZipShape;

// One less than the members of the `too_many_entries` row.
constexpr size_t kMaxEntries = 2000;
// 32 MiB, above every size declared in this file, so that `kTooLarge` comes up only where a row
// sets a lower limit.
constexpr uint64_t kLimit = 32 << 20;

// Lists `archive` and reads every entry; the first problem met, and what
// each file entry held.
struct ReadBack {
  ZipProblem problem;
  std::vector<std::pair<std::string, std::string>> files;
};
// Stops at the first fault. Entries read before it stay in `files`, but the chunks of the failing
// one are dropped with `bytes`.
ReadBack read_back(const std::string& archive, uint64_t limit = kLimit) {
  ReadBack back;
  ZipListing listing = list_zip_entries(archive, kMaxEntries);
  // A failed listing has no entries, so its problem is returned without the loop running.
  back.problem = listing.problem;
  for (const ZipEntry& entry : listing.entries) {
    std::string bytes;
    ZipProblem read = read_zip_entry(archive, entry, limit, [&](std::string_view chunk) {
      bytes.append(chunk);
      return true;
    });
    if (!read.ok()) {
      back.problem = read;
      return back;
    }
    // Folders are added too, with no bytes, so `files` has the same indexes as the listing.
    back.files.emplace_back(entry.name, bytes);
  }
  return back;
}

TEST(ZipReader, ReadsStoredDeflatedAndDescribedEntriesBack) {
  // 300000 bytes fill four 64 KiB chunks and leave 37856 for a fifth, so the content must come
  // back whole across several rounds. The changed bytes, one in seven, would show up a chunk lost
  // or out of place.
  std::string big(300000, 'x');
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i * 31);
  // The comment is 25 bytes long with the end signature 10 bytes from its end, too close for a
  // 22-byte record. The search starts 22 bytes from the end and meets the real record 25 places
  // further down.
  std::string archive = make_zip(
      {
          {.name = "C172/", .content = "", .method = test::kZipStored},
          {.name = "C172/C172.PNL", .content = "panel bytes", .method = test::kZipStored},
          {.name = "C172/BIG.PCX", .content = big},
          {.name = "C172/EMPTY.GAU", .content = ""},
          {.name = "C172/LATE.BIN", .content = "sizes after the data", .data_descriptor = true},
      },
      {.comment = "a comment with PK\x05\x06 in it"});
  ZipListing listing = list_zip_entries(archive, kMaxEntries);
  ASSERT_TRUE(listing.problem.ok());
  ASSERT_EQ(listing.entries.size(), 5u);
  EXPECT_EQ(listing.entries[0].kind, EntryKind::kFolder);
  EXPECT_EQ(listing.entries[2].size, big.size());
  ReadBack back = read_back(archive);
  ASSERT_TRUE(back.problem.ok());
  EXPECT_EQ(back.files[1].second, "panel bytes");
  EXPECT_EQ(back.files[2].second, big);
  EXPECT_EQ(back.files[3].second, "");
  EXPECT_EQ(back.files[4].second, "sizes after the data");
}

TEST(ZipReader, TellsKindsByTheUnixModeAndTheName) {
  // The first three are told by the type bits: 0120000 is a link, 0020000 falls under devices, and
  // 0100000 is a plain file. The last has no Unix mode, so its closing backslash makes it a
  // folder. Nothing is unpacked here; the kinds come from the listing alone.
  std::string archive = make_zip({
      {.name = "LINK.GAU",
       .content = "../../etc",
       .method = test::kZipStored,
       .unix_mode = 0120777},
      {.name = "TTY.GAU", .content = "", .method = test::kZipStored, .unix_mode = 0020666},
      {.name = "PLAIN.GAU", .content = "x", .unix_mode = 0100644},
      {.name = "DIR\\", .content = "", .method = test::kZipStored},
  });
  ZipListing listing = list_zip_entries(archive, kMaxEntries);
  ASSERT_TRUE(listing.problem.ok());
  EXPECT_EQ(listing.entries[0].kind, EntryKind::kLink);
  EXPECT_EQ(listing.entries[1].kind, EntryKind::kDevice);
  EXPECT_EQ(listing.entries[2].kind, EntryKind::kFile);
  EXPECT_EQ(listing.entries[3].kind, EntryKind::kFolder);
}

// `archive` is a function so that the bytes are made when the row's test runs, not when the table
// is set up. `entry` is empty where the fault belongs to the archive as a whole.
struct DamageCase {
  const char* name;
  std::function<std::string()> archive;
  ZipFault fault;
  std::string entry;
  uint64_t limit = kLimit;
};

std::string one_panel() {
  return make_zip({{.name = "C172.PNL", .content = std::string(5000, 'p')},
                   {.name = "ATTIT.GAU", .content = "gauge"}});
}

// Works on its own copy and keeps the length, so every offset in the archive still holds.
std::string with_byte(std::string archive, size_t at, char value) {
  archive[at] = value;
  return archive;
}

// Some rows fail in the listing and others, such as a wrong CRC or a damaged stream, only when the
// entry is read; `read_back` reports both the same way.
const DamageCase kDamage[] = {
    {"not_a_zip", [] { return std::string("Rar!\x1a\x07\x00 whatever"); }, ZipFault::kNotAZip, ""},
    {"empty_file", [] { return std::string(); }, ZipFault::kNotAZip, ""},
    {"cut_in_half",
     [] {
       // The end record is lost, but the first local signature remains, which makes this
       // `kCutShort` and not `kNotAZip`.
       std::string a = one_panel();
       return a.substr(0, a.size() / 2);
     },
     ZipFault::kCutShort, ""},
    {"end_record_cut",
     [] {
       // Only 19 of the end record's 22 bytes are left, so no place in the search matches.
       std::string a = one_panel();
       return a.substr(0, a.size() - 3);
     },
     ZipFault::kCutShort, ""},
    {"split", [] { return make_zip({{.name = "A.PNL", .content = "a"}}, {.disk_number = 1}); },
     ZipFault::kSplit, ""},
    {"zip64", [] { return make_zip({{.name = "A.PNL", .content = "a"}}, {.zip64_end = true}); },
     ZipFault::kZip64, ""},
    {"too_many_entries",
     [] {
       // 2001 entries, one over the maximum. The count in the end record is refused before any
       // entry is read, so no name is reported.
       std::vector<ZipMember> members;
       for (int i = 0; i < 2001; ++i) {
         members.push_back(
             {.name = "F" + std::to_string(i) + ".TXT", .content = "", .method = test::kZipStored});
       }
       return make_zip(members);
     },
     ZipFault::kTooManyEntries, ""},
    {"encrypted", [] { return make_zip({{.name = "A.PNL", .content = "a", .encrypted = true}}); },
     ZipFault::kEncrypted, "A.PNL"},
    {"imploded", [] { return make_zip({{.name = "A.PNL", .content = "xx", .method = 6}}); },
     ZipFault::kUnknownMethod, "A.PNL"},
    {"wrong_crc",
     [] { return make_zip({{.name = "A.PNL", .content = "abc", .stated_crc = 1234}}); },
     ZipFault::kBadCrc, "A.PNL"},
    {"wrong_crc_stored",
     [] {
       // Stored data has its own loop in the reader, so its CRC needs a row apart from the
       // deflated one.
       return make_zip(
           {{.name = "A.PNL", .content = "abc", .method = test::kZipStored, .stated_crc = 99}});
     },
     ZipFault::kBadCrc, "A.PNL"},
    {"liar_says_ten_bytes",
     [] {
       // A mebibyte of zeros inflates to a full 65536-byte chunk in the first round, which is over
       // 10, so the sink gets nothing.
       return make_zip(
           {{.name = "BOMB.PNL", .content = std::string(1 << 20, 0), .stated_size = 10}});
     },
     ZipFault::kOverlong, "BOMB.PNL"},
    {"says_more_than_it_holds",
     [] { return make_zip({{.name = "A.PNL", .content = "short", .stated_size = 500}}); },
     ZipFault::kBadData, "A.PNL"},
    {"past_the_limit",
     [] { return make_zip({{.name = "BIG.PNL", .content = std::string(5000, 0)}}); },
     ZipFault::kTooLarge, "BIG.PNL", 4999},
    {"every_entry_over_one_stream",
     [] {
       // F0 matches the header it points at. F1 points at the same one, finds the name F0.PNL
       // there and fails on that, before the overlap check is reached.
       std::vector<ZipMember> members;
       for (int i = 0; i < 200; ++i) {
         members.push_back({.name = "F" + std::to_string(i) + ".PNL", .content = "same"});
       }
       return make_zip(members, {.every_entry_at_first_data = true});
     },
     ZipFault::kBadEntry, "F1.PNL"},
    {"local_name_differs",
     [] {
       // The name reported is the directory's, not the one changed in the local header.
       std::string a = make_zip({{.name = "A.PNL", .content = "a"}});
       return with_byte(a, 30, 'B');  // the local header's name
     },
     ZipFault::kBadEntry, "A.PNL"},
    {"local_header_gone", [] { return with_byte(one_panel(), 0, 'Q'); }, ZipFault::kBadEntry,
     "C172.PNL"},
    {"stream_damaged",
     [] {
       // The offset is the 30-byte header plus the 5 letters of the name. With all bits set the
       // stream opens with block type 3, which deflate reserves, so inflating fails at once; the
       // headers still agree and the listing passes.
       std::string a = make_zip({{.name = "A.PNL", .content = std::string(4000, 'q')}});
       return with_byte(a, 30 + 5, '\xff');  // the first byte of the deflate stream
     },
     ZipFault::kBadData, "A.PNL"},
};

// GoogleTest finds this by its name and argument type, and prints a failing row by its name
// instead of its raw bytes.
void PrintTo(const DamageCase& row, std::ostream* out) {
  *out << row.name;
}

class ZipDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ZipDamage, IsRefusedWithItsFault) {
  const DamageCase& row = GetParam();
  ReadBack back = read_back(row.archive(), row.limit);
  EXPECT_EQ(back.problem.fault, row.fault);
  EXPECT_EQ(back.problem.entry, row.entry);
}

// The row names become part of the test names, which is why they are unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Archives, ZipDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZipReader, SeventyThousandEntriesAreZip64) {
  // More members than a 16-bit count can hold. The locator is seen before the count is compared
  // with `kMaxEntries`, so the answer is `kZip64` and not `kTooManyEntries`.
  std::vector<ZipMember> members(70000, {.name = "A", .content = "", .method = test::kZipStored});
  EXPECT_EQ(list_zip_entries(make_zip(members, {.zip64_end = true}), kMaxEntries).problem.fault,
            ZipFault::kZip64);
}

TEST(ZipReader, HandsOnNoByteBeyondTheDeclaredSize) {
  std::string archive =
      make_zip({{.name = "BOMB.PNL", .content = std::string(4 << 20, 0), .stated_size = 100000}});
  ZipListing listing = list_zip_entries(archive, kMaxEntries);
  ASSERT_TRUE(listing.problem.ok());
  // The first round hands on 65536 bytes; the second makes as many again where only 34464 are left
  // and is refused, so the count stays at 65536.
  uint64_t handed = 0;
  ZipProblem read = read_zip_entry(archive, listing.entries[0], kLimit, [&](std::string_view c) {
    handed += c.size();
    return true;
  });
  EXPECT_EQ(read.fault, ZipFault::kOverlong);
  EXPECT_LE(handed, 100000u);
}

TEST(ZipReader, ASinkThatRefusesStopsTheRead) {
  std::string archive = one_panel();
  ZipListing listing = list_zip_entries(archive, kMaxEntries);
  // The 5000 bytes come as one chunk, and the refusal must last to the end: the closing check on
  // sizes runs only when no fault is set, so it cannot replace this one.
  ZipProblem read =
      read_zip_entry(archive, listing.entries[0], kLimit, [](std::string_view) { return false; });
  EXPECT_EQ(read.fault, ZipFault::kSinkRefused);
}

TEST(ZipReader, NamesMethodsForMessages) {
  EXPECT_EQ(zip_method_name(6), "imploded");
  EXPECT_EQ(zip_method_name(1), "shrunk");
  EXPECT_EQ(zip_method_name(9), "deflate64");
  // 77 has no row in the table and takes the fallback wording.
  EXPECT_EQ(zip_method_name(77), "packed by method 77");
}

}  // namespace
}  // namespace tarnwick::zip
