// The DOS file services on a case-sensitive host: lookups in any case,
// upper-case creation, searches that see only DOS names, in DOS order.
#include <gtest/gtest.h>

#include "test_support.h"

namespace tarnwick {
namespace {

using test::read_file;
using test::write_file;

class DosServicesTest : public ::testing::Test {
 protected:
  DosServicesTest() : session_(dir_.path()), dos_(session_.dos) {}

  std::vector<std::string> search(std::string_view pattern) {
    std::vector<std::string> found;
    for (auto name = dos_.find_first_file(pattern); name; name = dos_.find_next_file()) {
      found.push_back(*name);
    }
    return found;
  }

  test::TempDir dir_;
  test::Session session_;
  Dos& dos_;
};

TEST_F(DosServicesTest, ChangeDirFindsFoldersInAnyCaseAndMovesLexically) {
  std::filesystem::create_directories(dir_.path() / "NewFiles" / "SPDATA");
  EXPECT_EQ(dos_.change_dir("newfiles\\spdata"), 0);
  EXPECT_EQ(dos_.current_dir(), (dir_.path() / "NewFiles" / "SPDATA").string());
  EXPECT_EQ(dos_.change_dir("..\\.."), 0);
  EXPECT_EQ(dos_.current_dir(), dir_.str());
  for (const char* bad : {"nothere", "newfiles\\nothere", "\\", "c:\\newfiles",
                          "newfiles\\\\spdata", ""}) {
    EXPECT_EQ(dos_.change_dir(bad), -1) << bad;
    EXPECT_EQ(dos_.current_dir(), dir_.str()) << bad;
  }
}

TEST_F(DosServicesTest, NewEntriesAreUpperCaseAndExistingOnesKeepTheirNames) {
  EXPECT_TRUE(dos_.make_dir("newfiles"));
  EXPECT_TRUE(dos_.make_dir("NEWFILES"));  // exists: left as it is
  std::filesystem::create_directory(dir_.path() / "Sound");
  EXPECT_TRUE(dos_.make_dir("sound"));
  EXPECT_FALSE(dos_.make_dir("con"));
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"NEWFILES", "Sound"}));
}

TEST_F(DosServicesTest, SearchesSeeOnlyPlainFilesWithDosNamesInDosOrder) {
  for (const char* name : {"b.pnl", "A.PNL", "a_b.pnl", "Long name.pnl", ".hid.pnl",
                           "toolongname.pnl", "c.pnlx"}) {
    write_file(dir_.path() / name, "x");
  }
  std::filesystem::create_directory(dir_.path() / "DIR.PNL");
  EXPECT_EQ(search("*.pnl"), (std::vector<std::string>{"A.PNL", "A_B.PNL", "B.PNL"}));
  EXPECT_EQ(search("b.PNL"), std::vector<std::string>{"B.PNL"});
  EXPECT_EQ(search("*.gau"), std::vector<std::string>{});
  EXPECT_FALSE(dos_.find_next_file());
}

TEST_F(DosServicesTest, SearchesSeeALinkToAFileAsThatFile) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(dir_.path() / "b.pnl", "x");
  std::filesystem::create_symlink(dir_.path() / "b.pnl", dir_.path() / "LINK.PNL");
  EXPECT_EQ(search("*.pnl"), (std::vector<std::string>{"B.PNL", "LINK.PNL"}));
}

TEST_F(DosServicesTest, SearchesTakeAFolderPart) {
  write_file(dir_.path() / "Panels" / "cesn_s.pnl", "x");
  EXPECT_EQ(search("panels\\*.*"), std::vector<std::string>{"CESN_S.PNL"});
  EXPECT_EQ(search("nothere\\*.*"), std::vector<std::string>{});
  std::filesystem::create_directories(dir_.path() / "NEWFILES" / "SPDATA");
  ASSERT_EQ(dos_.change_dir("newfiles\\spdata"), 0);
  EXPECT_EQ(search("..\\..\\panels\\CESN_S.pnl"), std::vector<std::string>{"CESN_S.PNL"});
}

TEST_F(DosServicesTest, OfCaseTwinsTheExactSpellingWinsThenByteOrder) {
  if (!test::host_tells_case_apart()) GTEST_SKIP() << test::kNoCaseTwins;
  write_file(dir_.path() / "plane.dat", "lower");
  write_file(dir_.path() / "PLANE.DAT", "upper");
  write_file(dir_.path() / "Plane.Dat", "mixed");
  EXPECT_EQ(search("*.dat"), std::vector<std::string>{"PLANE.DAT"});  // listed once
  InFile exact = dos_.open_input("Plane.Dat", StreamMode::kText);
  EXPECT_EQ(exact.read_word(), "mixed");
  InFile other = dos_.open_input("plane.DAT", StreamMode::kText);
  EXPECT_EQ(other.read_word(), "upper");  // "PLANE.DAT" is first in byte order
}

TEST_F(DosServicesTest, DeleteAndRename) {
  write_file(dir_.path() / "Tmp.Pnl", "panel");
  write_file(dir_.path() / "OTHER.PNL", "other");
  std::filesystem::create_directory(dir_.path() / "FOLDER");
  EXPECT_FALSE(dos_.rename_file("tmp.pnl", "other.pnl"));  // the new name exists
  EXPECT_TRUE(dos_.rename_file("tmp.pnl", "cesn_s.pnl"));
  EXPECT_EQ(read_file(dir_.path() / "CESN_S.PNL"), "panel");
  EXPECT_EQ(dos_.delete_file("CESN_S.pnl"), 0);
  EXPECT_EQ(dos_.delete_file("cesn_s.pnl"), -1);
  EXPECT_EQ(dos_.delete_file("folder"), -1);
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"FOLDER", "OTHER.PNL"}));
}

TEST_F(DosServicesTest, OutputFilesGoToTheOnDiskNameOrANewUpperCaseOne) {
  write_file(dir_.path() / "Plane.dat", "old");
  OutFile replace = dos_.open_output("PLANE.DAT", StreamMode::kText);
  replace.write("new");
  EXPECT_TRUE(replace.close());
  OutFile create = dos_.open_output("temp.dat", StreamMode::kText);
  EXPECT_TRUE(create.close());
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"Plane.dat", "TEMP.DAT"}));
  EXPECT_EQ(read_file(dir_.path() / "Plane.dat"), "new");
}

}  // namespace
}  // namespace tarnwick
