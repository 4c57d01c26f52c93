// The built-in command interpreter, one form at a time, on a temporary tree
// whose on-disk names mix cases and include names DOS cannot see.
#include "platform/interpreter.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::names_in;
using test::read_file;
using test::write_file;
using Names = std::vector<std::string>;

std::string line(std::string_view message) { return std::string(message) + "\n"; }
std::string copied(int count) {
  char number[16];
  std::snprintf(number, sizeof number, "%9d", count);
  return number + line(messages::kFilesCopied);
}

class InterpreterTest : public ::testing::Test {
 protected:
  explicit InterpreterTest(RawFs* raw = nullptr)
      : root_(dir_.path()), session_(dir_.path(), "", raw) {}

  // Runs `command` and returns what it printed.
  std::string run(std::string_view command, CommandStatus* status = nullptr) {
    session_.io.clear_output();
    CommandStatus result = session_.dos.run_command(command);
    if (status != nullptr) *status = result;
    return session_.output();
  }
  Dos& dos() { return session_.dos; }

  test::TempDir dir_;
  fs::path root_;
  test::Session session_;
};

TEST_F(InterpreterTest, CdMovesTheProgramsOwnDirectory) {
  fs::create_directories(root_ / "NewFiles" / "spdata");
  EXPECT_EQ(run("cd newfiles\\spdata"), "");
  EXPECT_EQ(dos().current_dir(), (root_ / "NewFiles" / "spdata").string());
  EXPECT_EQ(run("CD   ..\\.."), "");
  EXPECT_EQ(dos().current_dir(), root_.string());
  EXPECT_EQ(run("  cd newfiles  "), "");
  EXPECT_EQ(run("cd.."), "");
  EXPECT_EQ(dos().current_dir(), root_.string());
  CommandStatus status;
  EXPECT_EQ(run("cd nothere", &status), line(messages::kInvalidDirectory));
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(run("cd newfiles spdata"), line(messages::kTooManyParameters));
  EXPECT_EQ(dos().current_dir(), root_.string());
}

TEST_F(InterpreterTest, CopyOneFileToANewNameOrIntoAFolder) {
  write_file(root_ / "Panels" / "cesn_s.pnl", "panel\r\n\x1a\0tail");
  fs::create_directories(root_ / "NEWFILES" / "SPDATA");
  ASSERT_EQ(run("cd newfiles\\spdata"), "");
  EXPECT_EQ(run("copy ..\\..\\panels\\cesn_s.pnl cesn_s.org"), copied(1));
  EXPECT_EQ(read_file(root_ / "NEWFILES/SPDATA/CESN_S.ORG"),
            read_file(root_ / "Panels/cesn_s.pnl"));  // bytes as they are
  EXPECT_EQ(run("copy cesn_s.org ..\\..\\PANELS"), copied(1));
  EXPECT_EQ(names_in(root_ / "Panels"), (Names{"CESN_S.ORG", "cesn_s.pnl"}));
}

TEST_F(InterpreterTest, CopyReplacesAnExistingFileUnderItsOnDiskName) {
  write_file(root_ / "tmp.pnl", "new panel");
  write_file(root_ / "panels" / "Cesn_S.Pnl", "old panel");
  ASSERT_EQ(run("copy tmp.pnl panels\\cesn_s.pnl"), copied(1));
  EXPECT_EQ(names_in(root_ / "panels"), Names{"Cesn_S.Pnl"});
  EXPECT_EQ(read_file(root_ / "panels/Cesn_S.Pnl"), "new panel");
}

TEST_F(InterpreterTest, CopyOfAWildcardTakesEachVisibleMatch) {
  for (const char* name : {"a.gau", "B.GAU", "c.Gau", "long name.gau", "x.pnl"}) {
    write_file(root_ / "src" / name, name);
  }
  write_file(root_ / "dst" / "b.gau", "old");
  fs::create_directory(root_ / "src" / "d.gau");  // a folder is not copied
  ASSERT_EQ(run("copy src\\*.gau dst"), copied(3));
  EXPECT_EQ(names_in(root_ / "dst"), (Names{"A.GAU", "C.GAU", "b.gau"}));
  EXPECT_EQ(read_file(root_ / "dst/b.gau"), "B.GAU");
  // A folder as the source means all of its files.
  EXPECT_EQ(run("copy src dst2"), line(messages::kSeveralOntoOne) + copied(0));
  fs::create_directory(root_ / "dst2");
  EXPECT_EQ(run("copy src dst2"), copied(4));
}

TEST_F(InterpreterTest, CopyToAWildcardNameRenamesEachCopy) {
  write_file(root_ / "cesn_s.org", "a");
  write_file(root_ / "lear_s.org", "b");
  ASSERT_EQ(run("copy *.org *.pnl"), copied(2));
  EXPECT_EQ(read_file(root_ / "CESN_S.PNL"), "a");
  EXPECT_EQ(read_file(root_ / "LEAR_S.PNL"), "b");
}

TEST_F(InterpreterTest, CopyOntoItselfChangesNothingByAnySpelling) {
  write_file(root_ / "Plane.Dat", "keep me");
  fs::create_directory(root_ / "sub");
  for (const char* command : {"copy plane.dat plane.dat", "copy PLANE.DAT Plane.Dat",
                              "copy plane.dat .", "copy sub\\..\\plane.dat plane.dat"}) {
    CommandStatus status;
    EXPECT_EQ(run(command, &status), line(messages::kCopiedOntoItself) + copied(0))
        << command;
    EXPECT_EQ(status, CommandStatus::kFailed);
    EXPECT_EQ(read_file(root_ / "Plane.Dat"), "keep me") << command;
  }
  EXPECT_EQ(names_in(root_), (Names{"Plane.Dat", "sub"}));
}

TEST_F(InterpreterTest, CopyOntoItselfThroughALinkChangesNothing) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(root_ / "Plane.Dat", "keep me");
  fs::create_directory(root_ / "sub");
  fs::create_symlink(root_ / "Plane.Dat", root_ / "sub" / "link.dat");
  EXPECT_EQ(run("copy sub\\link.dat plane.dat"), line(messages::kCopiedOntoItself) + copied(0));
  EXPECT_EQ(read_file(root_ / "Plane.Dat"), "keep me");
}

TEST_F(InterpreterTest, CopyOfAMissingSourceSaysSo) {
  CommandStatus status;
  EXPECT_EQ(run("copy ..\\..\\panels\\jet4_s.pnl jet4_s.org", &status),
            std::string(messages::kFileNotFoundNamed) +
                "..\\..\\panels\\jet4_s.pnl\n" + copied(0));
  EXPECT_EQ(status, CommandStatus::kNothingToDo);
  EXPECT_EQ(names_in(root_), Names{});
}

TEST_F(InterpreterTest, DelNeverAsksAndLeavesNamesDosCannotSee) {
  for (const char* name : {"a.lst", "B.LST", "keep me.lst", "c.txt"}) {
    write_file(root_ / "spdata" / name, "x");
  }
  EXPECT_EQ(run("del spdata\\*.lst"), "");
  EXPECT_EQ(names_in(root_ / "spdata"), (Names{"c.txt", "keep me.lst"}));
  EXPECT_EQ(run("DEL spdata\\*.*"), "");
  EXPECT_EQ(names_in(root_ / "spdata"), Names{"keep me.lst"});
  CommandStatus status;
  EXPECT_EQ(run("del spdata\\*.*", &status), line(messages::kFileNotFound));
  EXPECT_EQ(status, CommandStatus::kNothingToDo);
  EXPECT_EQ(run("del"), line(messages::kParameterMissing));
}

TEST_F(InterpreterTest, IfExistRunsTheCommandOnlyWhenAFileMatches) {
  EXPECT_EQ(run("if exist dirlist.lst del dirlist.lst"), "");
  write_file(root_ / "DirList.Lst", "x");
  EXPECT_EQ(run("if exist dirlist.lst del dirlist.lst"), "");
  EXPECT_EQ(names_in(root_), Names{});
  // A folder does not count as existing.
  fs::create_directories(root_ / "gauges.gau");
  fs::create_directories(root_ / "panels");
  EXPECT_EQ(run("if exist *.gau copy *.gau panels"), "");
  write_file(root_ / "x.gau", "g");
  EXPECT_EQ(run("if exist *.gau copy *.gau panels"), copied(1));
  EXPECT_EQ(run("if not exist x.gau del x.gau"), "");
  EXPECT_EQ(names_in(root_), (Names{"gauges.gau", "panels", "x.gau"}));
  EXPECT_EQ(run("if exist x.gau"), line(messages::kSyntaxError));
  EXPECT_EQ(run("if x.gau del x.gau"), line(messages::kSyntaxError));
}

TEST_F(InterpreterTest, DirListsFoldersOrEntriesByNameIntoAFile) {
  fs::create_directories(root_ / "newpanel" / "panel_02");
  fs::create_directories(root_ / "newpanel" / "Panel_01");
  fs::create_directories(root_ / "newpanel" / "extra folder");
  write_file(root_ / "newpanel" / "readme.txt", "x");
  fs::create_directories(root_ / "spdata");
  ASSERT_EQ(run("cd spdata"), "");
  EXPECT_EQ(run("dir /b /ad /on ..\\newpanel > dirlist.lst"), "");
  EXPECT_EQ(read_file(root_ / "spdata/DIRLIST.LST"), "PANEL_01\r\nPANEL_02\r\n");
  // Without /ad every visible entry is listed, sub-folders included.
  EXPECT_EQ(run("dir /b /on ..\\newpanel > dirlist.lst"), "");
  EXPECT_EQ(read_file(root_ / "spdata/DIRLIST.LST"),
            "PANEL_01\r\nPANEL_02\r\nREADME.TXT\r\n");
  EXPECT_EQ(names_in(root_ / "spdata"), Names{"DIRLIST.LST"});  // replaced
  fs::create_directories(root_ / "empty");
  EXPECT_EQ(run("dir/b/on ..\\empty >sound.lst"), "");
  EXPECT_EQ(read_file(root_ / "spdata/SOUND.LST"), "");
  EXPECT_EQ(run("dir /b ..\\nothere > sound.lst"), line(messages::kFileNotFound));
  EXPECT_EQ(read_file(root_ / "spdata/SOUND.LST"), "");
  EXPECT_EQ(run("dir /b ..\\newpanel"), "PANEL_01\nPANEL_02\nREADME.TXT\n");
}

TEST_F(InterpreterTest, XcopyCopiesTheWholeTreeWithEmptyFoldersAndNamesAsTheyAre) {
  write_file(root_ / "newpanel" / "panel_01" / "demo.pnl", "p");
  write_file(root_ / "newpanel" / "spdata" / "Long Name.dat", "l");
  write_file(root_ / "newpanel" / ".hidden", "h");
  fs::create_directories(root_ / "newpanel" / "panel_02");
  fs::create_directories(root_ / "newfiles" / "newpanel");
  ASSERT_EQ(run("cd newfiles\\newpanel"), "");
  EXPECT_EQ(run("xcopy ..\\..\\newpanel /s /e"), copied(3));
  EXPECT_EQ(test::tree_of(root_ / "newfiles" / "newpanel"),
            (Names{".hidden", "panel_01/", "panel_01/demo.pnl", "panel_02/", "spdata/",
                   "spdata/Long Name.dat"}));
  EXPECT_EQ(read_file(root_ / "newfiles/newpanel/spdata/Long Name.dat"), "l");
}

TEST_F(InterpreterTest, XcopyNeverDescendsIntoALink) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(root_ / "newpanel" / "panel_01" / "demo.pnl", "p");
  write_file(root_ / "outside" / "secret" / "file.txt", "s");
  fs::create_directory_symlink(root_ / "outside", root_ / "newpanel" / "link");
  fs::create_directories(root_ / "newfiles" / "newpanel");
  ASSERT_EQ(run("cd newfiles\\newpanel"), "");
  EXPECT_EQ(run("xcopy ..\\..\\newpanel /s /e"), copied(1));
  // A link is copied as nothing: no later command can delete through it.
  EXPECT_EQ(test::tree_of(root_ / "newfiles" / "newpanel"),
            (Names{"panel_01/", "panel_01/demo.pnl"}));
  EXPECT_EQ(read_file(root_ / "outside/secret/file.txt"), "s");
}

TEST_F(InterpreterTest, XcopyRefusesToCopyATreeIntoItself) {
  fs::create_directories(root_ / "tree" / "inner");
  ASSERT_EQ(run("cd tree\\inner"), "");
  EXPECT_EQ(run("xcopy .. /s /e"), line(messages::kCyclicCopy));
  EXPECT_EQ(test::tree_of(root_ / "tree"), Names{"inner/"});
}

TEST_F(InterpreterTest, RmdirRemovesOnlyEmptyFoldersThatAreNotCurrent) {
  fs::create_directories(root_ / "Empty");
  write_file(root_ / "full" / "x", "x");
  fs::create_directories(root_ / "here" / "below");
  EXPECT_EQ(run("rmdir empty"), "");
  EXPECT_EQ(run("rmdir full"), line(messages::kRmdirRefused));
  EXPECT_EQ(run("rmdir nothere"), line(messages::kRmdirRefused));
  ASSERT_EQ(run("cd here\\below"), "");
  EXPECT_EQ(run("rmdir ..\\below"), std::string(messages::kRemoveCurrent) + "..\\below\n");
  EXPECT_EQ(run("cd ..\\.."), "");
  EXPECT_EQ(names_in(root_), (Names{"full", "here"}));
}

TEST_F(InterpreterTest, DeltreeNeverFollowsALink) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(root_ / "newpanel" / "spdata" / "plane.dat", "p");
  write_file(root_ / "keep" / "precious.txt", "keep");
  fs::create_directory_symlink(root_ / "keep", root_ / "newpanel" / "link");
  EXPECT_EQ(run("deltree /Y newpanel"), std::string(messages::kDeleting) + "NEWPANEL...\n");
  EXPECT_EQ(names_in(root_), Names{"keep"});
  EXPECT_EQ(read_file(root_ / "keep/precious.txt"), "keep");
}

TEST_F(InterpreterTest, DeltreeRemovesEverythingButTheCurrentFolder) {
  write_file(root_ / "newpanel" / "spdata" / "plane.dat", "p");
  write_file(root_ / "newpanel" / "Odd Name" / ".x", "x");
  write_file(root_ / "keep" / "precious.txt", "keep");
  EXPECT_EQ(run("deltree newpanel"), line(messages::kDeltreeNeedsYes));
  EXPECT_TRUE(fs::exists(root_ / "newpanel"));
  EXPECT_EQ(run("deltree /Y newpanel"), std::string(messages::kDeleting) + "NEWPANEL...\n");
  EXPECT_EQ(names_in(root_), Names{"keep"});
  EXPECT_EQ(read_file(root_ / "keep/precious.txt"), "keep");
  EXPECT_EQ(run("deltree /y nothere"), "");
  fs::create_directories(root_ / "keep" / "inner");
  ASSERT_EQ(run("cd keep\\inner"), "");
  EXPECT_EQ(run("deltree /Y ..\\..\\keep"), std::string(messages::kRemoveCurrent) + "KEEP\n");
  EXPECT_TRUE(fs::exists(root_ / "keep/precious.txt"));
}

TEST_F(InterpreterTest, AnythingElseIsABadCommandAndChangesNothing) {
  write_file(root_ / "x.txt", "x");
  for (const char* command : {"format c:", "echo hi > out.txt", "type x.txt", "",
                              "   ", "copyx.txt y", "dir", "dir > list.txt",
                              "del x.txt | more", "dir /b < x.txt"}) {
    CommandStatus status;
    EXPECT_EQ(run(command, &status), line(messages::kBadCommand)) << command;
    EXPECT_EQ(status, CommandStatus::kFailed) << command;
  }
  EXPECT_EQ(run("copy /z x.txt y"), std::string(messages::kInvalidSwitch) + "/Z\n");
  EXPECT_EQ(run("copy x.txt con"), line(messages::kCreationError) + copied(0));
  EXPECT_EQ(run("copy x.txt nul.txt"), line(messages::kCreationError) + copied(0));
  EXPECT_EQ(run("copy"), line(messages::kParameterMissing));
  EXPECT_EQ(names_in(root_), Names{"x.txt"});
}

TEST_F(InterpreterTest, NothingIsMadeUnderADevicesName) {
  write_file(root_ / "panel" / "a.gau", "a");
  fs::create_directories(root_ / "panels");
  EXPECT_EQ(run("copy panel\\a.gau panels\\prn.gau"), line(messages::kCreationError) + copied(0));
  EXPECT_EQ(run("copy panel\\a.gau panels\\con"), line(messages::kCreationError) + copied(0));
  EXPECT_FALSE(dos().make_dir("panels\\aux"));
  EXPECT_EQ(names_in(root_ / "panels"), Names{});
}

TEST_F(InterpreterTest, DeviceNamesAreInvisibleButWholeTreeCommandsTakeThemAlong) {
  if (!test::host_makes_device_named_files()) GTEST_SKIP() << test::kNoDeviceNames;
  for (const char* name : {"a.gau", "aux.gau", "CON", "Nul.Txt", "com1.gau", "lpt9", "z.gau"}) {
    write_file(root_ / "panel" / name, name);
  }
  fs::create_directories(root_ / "panels");
  // A wildcard copy passes them over and goes on to the end.
  EXPECT_EQ(run("copy panel\\*.gau panels"), copied(2));
  EXPECT_EQ(names_in(root_ / "panels"), (Names{"A.GAU", "Z.GAU"}));
  EXPECT_EQ(run("dir /b panel"), "A.GAU\nZ.GAU\n");
  EXPECT_EQ(run("copy panel\\aux.gau panels"),
            std::string(messages::kFileNotFoundNamed) + "panel\\aux.gau\n" + copied(0));
  EXPECT_FALSE(dos().find_first_file("panel\\con"));
  EXPECT_FALSE(dos().open_input("panel\\nul.txt", StreamMode::kText).outcome());
  EXPECT_EQ(run("del panel\\*.*"), "");
  EXPECT_EQ(names_in(root_ / "panel"), (Names{"CON", "Nul.Txt", "aux.gau", "com1.gau", "lpt9"}));
  // A whole-tree copy carries them along under their names; deltree
  // removes them with the rest.
  fs::create_directories(root_ / "copy");
  ASSERT_EQ(run("cd copy"), "");
  EXPECT_EQ(run("xcopy ..\\panel /s /e"), copied(5));
  EXPECT_EQ(names_in(root_ / "copy"), names_in(root_ / "panel"));
  ASSERT_EQ(run("cd .."), "");
  EXPECT_EQ(run("deltree /Y copy"), std::string(messages::kDeleting) + "COPY...\n");
  EXPECT_FALSE(fs::exists(root_ / "copy"));
}

TEST_F(InterpreterTest, XcopyKeepsFilesThatDifferOnlyInCaseAndFoldsFolders) {
  if (!test::host_tells_case_apart()) GTEST_SKIP() << test::kNoCaseTwins;
  write_file(root_ / "old" / "panel_01" / "demo.pnl", "lower");
  write_file(root_ / "old" / "panel_01" / "DEMO.PNL", "upper");
  write_file(root_ / "old" / "Panel_02" / "x.gau", "x");
  write_file(root_ / "new" / "PANEL_02" / "keep.gau", "keep");
  write_file(root_ / "new" / "panel_03", "a file named like a folder");
  write_file(root_ / "old" / "PANEL_03" / "y.gau", "y");
  ASSERT_EQ(run("cd new"), "");
  EXPECT_EQ(run("xcopy ..\\old /s /e"), copied(4));
  EXPECT_EQ(test::tree_of(root_ / "new"),
            (Names{"PANEL_02/", "PANEL_02/keep.gau", "PANEL_02/x.gau", "PANEL_03/",
                   "PANEL_03/y.gau", "panel_01/", "panel_01/DEMO.PNL", "panel_01/demo.pnl",
                   "panel_03"}));
  EXPECT_EQ(read_file(root_ / "new/panel_01/demo.pnl"), "lower");
  EXPECT_EQ(read_file(root_ / "new/panel_01/DEMO.PNL"), "upper");
}

TEST_F(InterpreterTest, ARefusedCyclicXcopyMakesNoFolder) {
  write_file(root_ / "tree" / "x.pnl", "x");
  ASSERT_EQ(run("cd tree"), "");
  EXPECT_EQ(run("xcopy ..\\tree copy /s /e"), line(messages::kCyclicCopy));
  EXPECT_EQ(names_in(root_ / "tree"), Names{"x.pnl"});
}

// The FS5 root is the top: like the root of a DOS drive, nothing is above.
TEST(InterpreterRoot, NoPathLeadsAboveTheRoot) {
  test::TempDir dir;
  const fs::path root = dir.path() / "fs5";
  write_file(dir.path() / "outside.txt", "outside");
  write_file(root / "sub" / "x.txt", "x");
  test::Session session(root);
  Dos& dos = session.dos;
  auto run = [&](std::string_view command) {
    session.io.clear_output();
    dos.run_command(command);
    return session.output();
  };
  EXPECT_EQ(run("cd .."), line(messages::kInvalidDirectory));
  EXPECT_EQ(dos.last_command_outcome().cause, Cause::kNotFound);
  EXPECT_EQ(dos.current_dir(), root.string());
  EXPECT_EQ(run("cd sub\\..\\.."), line(messages::kInvalidDirectory));
  EXPECT_EQ(run("copy ..\\outside.txt here.txt"),
            std::string(messages::kFileNotFoundNamed) + "..\\outside.txt\n" + copied(0));
  EXPECT_EQ(run("xcopy .. /s /e"), std::string(messages::kFileNotFoundNamed) + "..\n");
  EXPECT_FALSE(dos.find_first_file("..\\outside.txt"));
  EXPECT_EQ(dos.change_dir(".."), -1);
  EXPECT_FALSE(dos.same_contents("..\\outside.txt", "..\\outside.txt"));
  ASSERT_EQ(run("cd sub"), "");
  EXPECT_EQ(run("cd ..\\.."), line(messages::kInvalidDirectory));
  EXPECT_EQ(dos.current_dir(), (root / "sub").string());
  EXPECT_EQ(run("cd .."), "");
  EXPECT_EQ(dos.current_dir(), root.string());
  EXPECT_EQ(names_in(root), (Names{"sub"}));
  EXPECT_EQ(names_in(dir.path()), (Names{"fs5", "outside.txt"}));
}

TEST_F(InterpreterTest, ARedirectIntoAMissingFolderSaysSo) {
  CommandStatus status;
  EXPECT_EQ(run("dir /b > nothere\\dirlist.lst", &status),
            std::string(messages::kPathNotFound) + "nothere\\dirlist.lst\n");
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(dos().last_command_outcome().cause, Cause::kNotFound);
}

TEST_F(InterpreterTest, AReplacedFileKeepsItsModeAndAReadOnlyOneIsRefused) {
  write_file(root_ / "new.pnl", "new");
  write_file(root_ / "panels" / "private.pnl", "old");
  write_file(root_ / "panels" / "locked.pnl", "locked");
  fs::permissions(root_ / "panels" / "private.pnl", fs::perms(0640));
  fs::permissions(root_ / "panels" / "locked.pnl", fs::perms(0444));
  // As the host keeps them: all nine bits on POSIX, the write bits alone
  // (the read-only attribute) on Windows.
  const fs::perms kept = fs::status(root_ / "panels/private.pnl").permissions();
  EXPECT_EQ(run("copy new.pnl panels\\private.pnl"), copied(1));
  EXPECT_EQ(read_file(root_ / "panels/private.pnl"), "new");
  EXPECT_EQ(fs::status(root_ / "panels/private.pnl").permissions(), kept);
  CommandStatus status;
  EXPECT_EQ(run("copy new.pnl panels\\locked.pnl", &status),
            std::string(messages::kAccessDenied) + "LOCKED.PNL\n" + copied(0));
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(read_file(root_ / "panels/locked.pnl"), "locked");
  EXPECT_EQ(fs::status(root_ / "panels/locked.pnl").permissions(), fs::perms(0444));
  EXPECT_EQ(names_in(root_ / "panels"), (Names{"locked.pnl", "private.pnl"}));
}

// A full disk in the middle of a copy leaves the destination as it was.
class FullDiskInterpreterTest : public InterpreterTest {
 protected:
  FullDiskInterpreterTest() : InterpreterTest(&full_) {}
  HostFs host_;
  FaultyFs full_{host_};
};

TEST_F(FullDiskInterpreterTest, AnInterruptedCopyNeverLeavesATruncatedFile) {
  write_file(root_ / "big.wav", std::string(3 << 20, 'b'));
  write_file(root_ / "small.wav", "s");
  write_file(root_ / "sound" / "prop.wav", "the simulator's own sound");
  full_.set_space_left(1 << 20);
  CommandStatus status;
  EXPECT_EQ(run("copy big.wav sound\\prop.wav", &status),
            line(messages::kDiskFull) + copied(0));
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(read_file(root_ / "sound/prop.wav"), "the simulator's own sound");
  EXPECT_EQ(names_in(root_ / "sound"), Names{"prop.wav"});  // no temporary left
  // The copy stops at the first failure.
  EXPECT_EQ(run("copy *.wav sound"), line(messages::kDiskFull) + copied(0));
  EXPECT_EQ(names_in(root_ / "sound"), Names{"prop.wav"});
}

TEST_F(FullDiskInterpreterTest, ACrashAtAnyChangeOfACopyLeavesOldOrNew) {
  write_file(root_ / "new.pnl", std::string(3 << 20, 'n'));
  const std::string old_content = "old panel";
  test::at_every_fault_point(full_, test::Fault::kCrash, [&](int64_t) {
    write_file(root_ / "panels" / "cesn_s.pnl", old_content);
    run("copy new.pnl panels\\cesn_s.pnl");
    std::string after = read_file(root_ / "panels/cesn_s.pnl");
    EXPECT_TRUE(after == old_content || after == read_file(root_ / "new.pnl"));
  });
  full_.reset();
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

// Failures of the disk itself, each reported with its real cause.
class FailingDiskInterpreterTest : public InterpreterTest {
 protected:
  FailingDiskInterpreterTest() : InterpreterTest(&faulty_) {}
  HostFs host_;
  FaultyFs faulty_{host_};
};

TEST_F(FailingDiskInterpreterTest, DelAndDeltreeNameTheCauseOfTheCallThatFailed) {
  for (const char* name : {"a.lst", "b.lst", "c.lst"}) write_file(root_ / name, "x");
  write_file(root_ / "tree" / "inner" / "stuck.txt", "x");
  write_file(root_ / "tree" / "zz.txt", "x");
  faulty_.fail_calls(FaultyFs::Call::kRemove, "b.lst", EIO);
  faulty_.fail_calls(FaultyFs::Call::kRemove, "stuck.txt", EIO);
  faulty_.fail_calls(FaultyFs::Call::kRemove, "zz.txt", EACCES);
  CommandStatus status;
  EXPECT_EQ(run("del *.lst", &status), std::string(messages::kWriteFault) + "B.LST\n");
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(dos().last_command_outcome().cause, Cause::kWriteError);
  EXPECT_EQ(names_in(root_), (Names{"b.lst", "tree"}));
  // The first failure is named, not whatever a later call left behind.
  EXPECT_EQ(run("deltree /Y tree", &status),
            std::string(messages::kDeleting) + "TREE...\n" +
                std::string(messages::kWriteFault) + "TREE\n");
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(dos().last_command_outcome().cause, Cause::kWriteError);
  EXPECT_EQ(test::tree_of(root_ / "tree"), (Names{"inner/", "inner/stuck.txt", "zz.txt"}));
}

TEST_F(FailingDiskInterpreterTest, AFolderThatCannotBeReadIsAnErrorNotAnEmptyFolder) {
  write_file(root_ / "Panels" / "CESN_S.PNL", "panel");
  fs::create_directories(root_ / "spdata");
  faulty_.fail_calls(FaultyFs::Call::kList, "Panels", EIO);
  CommandStatus status;
  EXPECT_EQ(run("copy panels\\cesn_s.pnl spdata", &status),
            std::string(messages::kReadFault) + "panels\\cesn_s.pnl\n" + copied(0));
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(run("del panels\\*.*", &status), std::string(messages::kReadFault) + "panels\\*.*\n");
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(run("xcopy panels\\*.pnl spdata", &status),
            std::string(messages::kReadFault) + "panels\\*.pnl\n");
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(run("dir /b panels > spdata\\dirlist.lst", &status),
            std::string(messages::kReadFault) + "panels\n");
  EXPECT_EQ(status, CommandStatus::kFailed);
  EXPECT_EQ(dos().last_command_outcome().cause, Cause::kReadError);
  EXPECT_EQ(read_file(root_ / "Panels/CESN_S.PNL"), "panel");
}

}  // namespace
}  // namespace tarnwick
