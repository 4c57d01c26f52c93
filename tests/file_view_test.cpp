// The kept listings of the DOS view: every name comes back as the disk
// spells it and as DOS sees it, in DOS order, found in any case however
// many entries a folder holds, and kept current by the notes of what the
// program itself changed, with the entries handed out staying in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/dos_names.h"
#include "platform/file_view.h"
#include "platform/host_path.h"
#include "test_support.h"

namespace tarnwick {
namespace {

using test::write_file;

class FileViewTest : public ::testing::Test {
 protected:
  std::vector<std::pair<std::string, std::string>> listed() {
    std::vector<std::pair<std::string, std::string>> names;
    for (const ListedEntry& entry : view_.listing(dir_.str()).entries) {
      if (entry.kind != EntryKind::kMissing) names.emplace_back(entry.dos_name, entry.disk_name);
    }
    return names;
  }

  test::TempDir dir_;
  HostFs host_;
  FileView view_{host_};
};

TEST_F(FileViewTest, NamesComeBackAsSpelledAndAsDosSeesThemInDosOrder) {
  // Any case, marks, bytes beyond ASCII, names with and without an
  // extension, and a name part that sorts before a longer one.
  const std::vector<std::string> disk_names = {
      "Gauge.Gau", "a", "AB.c", "ab1", "zz.PIX", "~1$!#_.{}~", "\xC3\xA9t\xC3\xA9.gau",
      "ABCDEFGH.IJK", "abcdefg.ij", "B.A"};
  for (const std::string& name : disk_names) {
    write_file(dir_.path() / std::u8string(name.begin(), name.end()), "x");  // UTF-8 on every host
  }
  write_file(dir_.path() / "too-long-name.txt", "not a DOS name");
  std::vector<std::pair<std::string, std::string>> expected;
  for (const std::string& name : disk_names) expected.emplace_back(dos_upper(name), name);
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return dos_name_less(a.first, b.first); });
  EXPECT_EQ(listed(), expected);
  for (const std::string& name : disk_names) {
    const ListedEntry* found = view_.find(dir_.str(), dos_upper(name));
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->disk_name, name);
    EXPECT_EQ(found->kind, EntryKind::kFile);
  }
}

TEST_F(FileViewTest, EveryOneOfManyEntriesIsFoundInAnyCaseAndNoOther) {
  for (int i = 0; i < 3000; ++i) write_file(dir_.path() / ("f" + std::to_string(i) + ".Dat"), "x");
  for (int i = 0; i < 3000; ++i) {
    const ListedEntry* found = view_.find(dir_.str(), "F" + std::to_string(i) + ".dAT");
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->disk_name, "f" + std::to_string(i) + ".Dat");
  }
  EXPECT_EQ(view_.find(dir_.str(), "F3000.DAT"), nullptr);
  EXPECT_EQ(view_.find(dir_.str(), "F1.DA"), nullptr);
  EXPECT_EQ(view_.find(dir_.str(), "F1"), nullptr);
}

// A removed name leaves a gap that readers pass over, and a name made again
// takes its place; what `find` handed out stays where it is and shows both,
// however many entries are noted in between.
TEST_F(FileViewTest, NotesKeepTheListingCurrentAndHandedOutEntriesInPlace) {
  write_file(dir_.path() / "B.GAU", "x");
  write_file(dir_.path() / "D.GAU", "x");
  ASSERT_EQ(listed().size(), 2u);
  const ListedEntry* b = view_.find(dir_.str(), "b.gau");
  ASSERT_NE(b, nullptr);
  view_.note_removed(dir_.str(), "B.GAU");
  EXPECT_EQ(b->kind, EntryKind::kMissing);
  EXPECT_EQ(view_.find(dir_.str(), "B.GAU"), nullptr);
  for (int i = 0; i < 1000; ++i) view_.note_added(dir_.str(), "N" + std::to_string(i), EntryKind::kFile);
  view_.note_added(dir_.str(), "B.GAU", EntryKind::kDirectory);
  EXPECT_EQ(b->kind, EntryKind::kDirectory);
  EXPECT_EQ(b->disk_name, "B.GAU");
  std::vector<std::pair<std::string, std::string>> names = listed();
  ASSERT_EQ(names.size(), 1002u);
  EXPECT_EQ(names.front(), (std::pair<std::string, std::string>{"B.GAU", "B.GAU"}));
  // Made again under another spelling, it is another entry than the one
  // handed out, which stays gone.
  view_.note_removed(dir_.str(), "B.GAU");
  view_.note_added(dir_.str(), "b.gau", EntryKind::kFile);
  EXPECT_EQ(b->kind, EntryKind::kMissing);
  EXPECT_EQ(view_.find(dir_.str(), "B.GAU")->disk_name, "b.gau");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& x, const auto& y) {
    return dos_name_less(x.first, y.first);
  }));
  view_.note_added(dir_.str(), "too-long-name.txt", EntryKind::kFile);  // invisible: not noted
  EXPECT_EQ(listed().size(), 1002u);
}

// On a disk that tells case apart, two spellings of one name: the first in
// byte order stands for it, each is found under its own spelling, and when
// the standing one goes the other takes its place.
TEST_F(FileViewTest, SpellingsOfOneNameStandInTurn) {
  if (!test::host_tells_case_apart()) GTEST_SKIP() << "the disk takes both names for one";
  write_file(dir_.path() / "radio.gau", "lower");
  write_file(dir_.path() / "RADIO.GAU", "upper");
  EXPECT_EQ(view_.find(dir_.str(), "radio.gau")->disk_name, "RADIO.GAU");
  EXPECT_EQ(view_.find_spelled(dir_.str(), "radio.gau")->disk_name, "radio.gau");
  EXPECT_EQ(view_.find_spelled(dir_.str(), "Radio.gau")->disk_name, "RADIO.GAU");
  view_.note_removed(dir_.str(), "RADIO.GAU");
  EXPECT_EQ(listed(), (std::vector<std::pair<std::string, std::string>>{{"RADIO.GAU", "radio.gau"}}));
  view_.note_added(dir_.str(), "Radio.Gau", EntryKind::kFile);
  EXPECT_EQ(view_.find_spelled(dir_.str(), "Radio.Gau")->disk_name, "Radio.Gau");
  EXPECT_EQ(view_.find(dir_.str(), "RADIO.GAU")->disk_name, "radio.gau");
}

}  // namespace
}  // namespace tarnwick
