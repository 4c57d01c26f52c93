// A disk that ignores case (NTFS, exFAT, FAT, a default macOS volume, any
// Windows disk): it opens an entry under any spelling, so only the folder's
// listing tells its real name. Entries are still entered and replaced under
// their on-disk names, and new ones get upper-case names. Where the test
// disk tells case apart, a disk that ignores case is made over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cerrno>

#include "fs5_root.h"
#include "platform/file_view.h"
#include "platform/host_path.h"
#include "test_support.h"
#include "testing/caseless_fs.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::names_in;
using test::read_file;
using test::write_file;
using Names = std::vector<std::string>;

class CaselessDiskTest : public ::testing::Test {
 protected:
  RawFs* disk() {
    return test::host_tells_case_apart() ? static_cast<RawFs*>(&caseless_) : &host_;
  }

  test::TempDir dir_;
  fs::path root_ = dir_.path();
  HostFs host_;
  test::CaselessFs caseless_{host_, dir_.str()};
};

TEST_F(CaselessDiskTest, AFolderIsEnteredUnderItsOnDiskName) {
  fs::create_directories(root_ / "NewFiles" / "SPDATA");
  test::Session session(root_, "", disk());
  for (const char* line : {"cd newfiles\\spdata", "cd ..\\..", "cd NEWFILES\\spdata"}) {
    ASSERT_EQ(session.dos.run_command(line).status, CommandStatus::kDone) << line;
  }
  EXPECT_EQ(host_base_name(session.dos.current_dir()), "SPDATA");
  EXPECT_EQ(host_base_name(host_parent(session.dos.current_dir())), "NewFiles");
  EXPECT_TRUE(session.dos.change_dir("..\\..\\newfiles"));
  EXPECT_EQ(host_base_name(session.dos.current_dir()), "NewFiles");
}

// Such a disk finds a name itself, under its on-disk spelling, without the
// whole folder being read; only a name it does not find is settled by the
// listing. A folder that cannot be listed is still an error.
TEST_F(CaselessDiskTest, TheDiskIsAskedForANameBeforeTheFolderIsRead) {
  write_file(root_ / "NewFiles" / "SpData" / "Plane.Dat", "p");
  test::TempDir outside;
  write_file(outside.path() / "OUT.DAT", "outside the root");
  bool links = test::host_makes_links();
  if (links) fs::create_symlink(outside.path() / "OUT.DAT", root_ / "NewFiles" / "SpData" / "Out.Dat");
  FaultyFs counted(*disk());
  FileView view(counted);
  view.set_top(dir_.str());
  Place place;
  ASSERT_TRUE(view.resolve(dir_.str(), "newfiles\\spdata\\PLANE.DAT", &place));
  EXPECT_EQ(place.name, "Plane.Dat");
  EXPECT_TRUE(place.is_file());
  EXPECT_EQ(host_base_name(place.folder), "SpData");
  EXPECT_EQ(counted.calls(FaultyFs::Call::kList), 0);
  if (links) {
    // A link out of the root holds its name, and is nothing to use.
    ASSERT_TRUE(view.resolve(dir_.str(), "newfiles\\spdata\\out.dat", &place));
    EXPECT_EQ(place.kind, EntryKind::kOther);
    EXPECT_EQ(counted.calls(FaultyFs::Call::kList), 0);
  }

  ASSERT_TRUE(view.resolve(dir_.str(), "newfiles\\spdata\\aircraft.dat", &place));
  EXPECT_FALSE(place.exists());
  EXPECT_EQ(place.name, "AIRCRAFT.DAT");
  EXPECT_EQ(counted.calls(FaultyFs::Call::kList), 1);

  // A folder asked for many names is read once, and its listing answers:
  // here the root, NEWFILES and SPDATA, once each.
  view.forget_all();
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(view.resolve(dir_.str(), "newfiles\\spdata\\plane.dat", &place));
    EXPECT_EQ(place.name, "Plane.Dat");
  }
  EXPECT_EQ(counted.calls(FaultyFs::Call::kList), 1 + 3);

  view.forget_all();
  counted.fail_calls(FaultyFs::Call::kList, "SPDATA", EIO);
  Cause why = Cause::kNone;
  EXPECT_FALSE(view.resolve(dir_.str(), "newfiles\\spdata\\plane.dat", &place, &why));
  EXPECT_EQ(why, Cause::kReadError);
}

TEST_F(CaselessDiskTest, AReplacedFileKeepsItsOnDiskName) {
  struct Case {
    const char* label;
    std::function<void(Dos&)> replace;
  };
  const Case cases[] = {
      {"copy to its name", [](Dos& dos) { dos.run_command("copy tmp.pnl panels\\cesn_s.pnl"); }},
      {"copy into its folder", [](Dos& dos) { dos.run_command("copy tmp\\cesn_s.pnl panels"); }},
      {"copy of a wildcard", [](Dos& dos) { dos.run_command("copy tmp\\*.pnl panels"); }},
      {"xcopy of a tree", [](Dos& dos) {
         dos.run_command("cd panels");
         dos.run_command("xcopy ..\\tmp /s /e");
       }},
      {"a durable replace", [](Dos& dos) { dos.replace_file("tmp.pnl", "panels\\cesn_s.pnl"); }},
      {"an output file", [](Dos& dos) {
         OutFile out = dos.open_output("panels\\cesn_s.pnl", StreamMode::kBytes);
         out.write("new panel");
         out.close();
       }},
  };
  for (const Case& c : cases) {
    write_file(root_ / "Panels" / "Cesn_S.Pnl", "old panel");
    write_file(root_ / "tmp.pnl", "new panel");
    write_file(root_ / "tmp" / "CESN_S.PNL", "new panel");
    test::Session session(root_, "", disk());
    c.replace(session.dos);
    EXPECT_EQ(names_in(root_ / "Panels"), Names{"Cesn_S.Pnl"}) << c.label;
    EXPECT_EQ(read_file(root_ / "Panels" / "Cesn_S.Pnl"), "new panel") << c.label;
  }
}

TEST_F(CaselessDiskTest, NewEntriesAreUpperCaseAndNoSecondSpellingIsMade) {
  fs::create_directory(root_ / "Sound");
  write_file(root_ / "Plane.Dat", "keep");
  write_file(root_ / "tmp.pnl", "panel");
  test::Session session(root_, "", disk());
  Dos& dos = session.dos;
  EXPECT_TRUE(dos.make_dir("sound").ok());
  EXPECT_TRUE(dos.make_dir("newfiles").ok());
  EXPECT_FALSE(dos.rename_file("tmp.pnl", "plane.dat"));  // that name is taken
  EXPECT_EQ(dos.run_command("copy tmp.pnl sound\\new.pnl").status, CommandStatus::kDone);
  EXPECT_EQ(names_in(root_), (Names{"NEWFILES", "Plane.Dat", "Sound", "tmp.pnl"}));
  EXPECT_EQ(names_in(root_ / "Sound"), Names{"NEW.PNL"});
  EXPECT_EQ(read_file(root_ / "Plane.Dat"), "keep");
}

// The simulator's folders and files in upper case, as a Windows copy of the
// simulator has them: a panel installed and restored leaves every name so.
TEST_F(CaselessDiskTest, InstallingAndRestoringAPanelKeepsTheSimulatorsNames) {
  fixture::make_fs5_root(root_, {fixture::Layout::kFresh, /*upper_case_names=*/true});
  test::run_program_in(root_, "X\n", disk());
  fixture::add_sample_panels(root_);
  const Names before = names_in(root_ / "PANELS");
  test::run_program_in(root_, "1\nAC3\nX\nX\n", disk());
  EXPECT_EQ(read_file(root_ / "PANELS" / "T_ATTIT.PIX"),
            "made-up sample picture: attitude indicator\r\n");
  EXPECT_EQ(read_file(root_ / "PANELS" / "CESN_S.PNL"),
            "made-up sample panel CLASSIC\r\ngauges CLS_RPM\r\n");
  Names installed = before;
  installed.push_back("CLS_RPM.GAU");
  std::sort(installed.begin(), installed.end());
  EXPECT_EQ(names_in(root_ / "PANELS"), installed);
  test::run_program_in(root_, "1\nARX\nX\n", disk());
  EXPECT_EQ(names_in(root_ / "PANELS"), before);
  EXPECT_EQ(read_file(root_ / "PANELS" / "T_ATTIT.PIX"), fixture::simulator_content("t_attit.pix"));
}

}  // namespace
}  // namespace tarnwick
