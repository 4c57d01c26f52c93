// The built-in command interpreter, one form at a time, on a temporary tree
// whose on-disk names mix cases and include names DOS cannot see.
#include "platform/interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// The message constants hold no line end, so this adds the one that run_command prints. A message
// that ends in a path or name, such as kFileNotFoundNamed, is joined by hand in the tests because
// the operand comes before the line end.
std::string line(std::string_view message) { return std::string(message) + "\n"; }
// The count is set right-aligned in nine columns, so copied(2) is eight spaces, "2", the
// kFilesCopied text and a line end. Sixteen bytes hold even the longest int, eleven characters and
// the terminator.
std::string copied(int count) {
  char number[16];
  std::snprintf(number, sizeof number, "%9d", count);
  return number + line(messages::kFilesCopied);
}

// One session on one temporary root per test, so a cd in one run() still holds in the next. Member
// order matters: root_ and session_ are both built from dir_.path(), so dir_ has to come first,
// and in teardown session_ goes before the folder it works in.
class InterpreterTest : public ::testing::Test {
 protected:
  // A derived fixture passes its own faulty file system as `raw`, and the session's commands then
  // meet the failures set on it. The tests' own helpers, such as write_file and read_file, take
  // just a path and so work past those failures.
  explicit InterpreterTest(RawFs* raw = nullptr)
      : root_(dir_.path()), session_(dir_.path(), "", raw) {}

  // Runs `command` and returns what it printed.
  std::string run(std::string_view command, CommandResult* result = nullptr) {
    // Without this the returned text would also hold what earlier commands printed.
    session_.io.clear_output();
    CommandResult ran = session_.dos.run_command(command);
    if (result != nullptr) *result = ran;
    return session_.output();
  }
  Dos& dos() { return session_.dos; }

  test::TempDir dir_;
  fs::path root_;
  test::Session session_;
};

// A tree written as rows, each a folder ("panels/") or a file with its
// content ("panels/x.gau=gauge"), in byte order.
void make_tree(const fs::path& root, const Names& rows) {
  // The first '=' divides a row, so content may hold further ones, and "x=" gives an empty file.
  // "src/a.gau=a" becomes a file a.gau holding "a". Many setups give a file without a row for its
  // folder, so write_file has to make the parents itself.
  for (const std::string& row : rows) {
    size_t equals = row.find('=');
    if (equals == std::string::npos) {
      fs::create_directories(root / row);
    } else {
      write_file(root / row.substr(0, equals), row.substr(equals + 1));
    }
  }
}

// The reverse of make_tree, except that each folder gets a row of its own even when files below it
// imply it. An expected tree must therefore list "full/" as well as "full/x=x".
Names rows_of_tree(const fs::path& root) {
  Names rows;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // The generic form has forward slashes on every host, so the rows compare equal on Windows
    // too.
    std::string relative = entry.path().lexically_relative(root).generic_string();
    rows.push_back(entry.is_directory() ? relative + "/" : relative + "=" + read_file(entry.path()));
  }
  // Directory iteration has no defined order, so the rows are sorted before they can be compared.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// One scenario: a tree, the command lines run on it in turn from the root,
// all that they print, and the tree they leave.
struct Scenario {
  const char* name;
  // Parents of a listed file may be left out here, but not in `tree`.
  Names setup;
  std::string lines;  // one command a line
  // The output of the commands joined in order, with nothing to mark where one ends.
  std::string output;
  Names tree;
};

// Two naming rules run through the expected trees. A file that copy or a redirect creates gets an
// upper-case name, as in CESN_S.ORG, while a replaced one keeps its on-disk spelling, as in
// Cesn_S.Pnl. Names with a space are passed over by copy and dir, yet xcopy and deltree take them
// along. In the wildcard row five entries end in .gau, but d.gau is a folder and "long name.gau"
// is not visible, which leaves copied(3).
const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> rows = {
      {"copy takes the bytes as they are, to a new name or into a folder",
       {"Panels/cesn_s.pnl=panel\r\n\x1a tail", "NEWFILES/SPDATA/"},
       "cd newfiles\\spdata\ncopy ..\\..\\panels\\cesn_s.pnl cesn_s.org\n"
       "copy cesn_s.org ..\\..\\PANELS",
       copied(1) + copied(1),
       {"NEWFILES/", "NEWFILES/SPDATA/", "NEWFILES/SPDATA/CESN_S.ORG=panel\r\n\x1a tail",
        "Panels/", "Panels/CESN_S.ORG=panel\r\n\x1a tail", "Panels/cesn_s.pnl=panel\r\n\x1a tail"}},
      {"copy replaces a file under its on-disk name",
       {"tmp.pnl=new panel", "panels/Cesn_S.Pnl=old panel"},
       "copy tmp.pnl panels\\cesn_s.pnl",
       copied(1),
       {"panels/", "panels/Cesn_S.Pnl=new panel", "tmp.pnl=new panel"}},
      {"copy of a wildcard takes each match DOS can see, no folder",
       {"src/a.gau=a", "src/B.GAU=B", "src/c.Gau=c", "src/long name.gau=l", "src/x.pnl=x",
        "src/d.gau/", "dst/b.gau=old"},
       "copy src\\*.gau dst",
       copied(3),
       {"dst/", "dst/A.GAU=a", "dst/C.GAU=c", "dst/b.gau=B", "src/", "src/B.GAU=B",
        "src/a.gau=a", "src/c.Gau=c", "src/d.gau/", "src/long name.gau=l", "src/x.pnl=x"}},
      {"copy of a folder takes all its files, which go into a folder only",
       {"src/a.gau=a", "src/b.pnl=b", "src/long name.gau=l"},
       "copy src dst",
       line(messages::kSeveralOntoOne) + copied(0),
       {"src/", "src/a.gau=a", "src/b.pnl=b", "src/long name.gau=l"}},
      {"copy of a folder into a folder",
       {"src/a.gau=a", "src/b.pnl=b", "src/long name.gau=l", "dst/"},
       "copy src dst",
       copied(2),
       {"dst/", "dst/A.GAU=a", "dst/B.PNL=b", "src/", "src/a.gau=a", "src/b.pnl=b",
        "src/long name.gau=l"}},
      {"copy to a wildcard name renames each copy",
       {"cesn_s.org=a", "lear_s.org=b"},
       "copy *.org *.pnl",
       copied(2),
       {"CESN_S.PNL=a", "LEAR_S.PNL=b", "cesn_s.org=a", "lear_s.org=b"}},
      {"if exist runs the command when a file matches",
       {"DirList.Lst=x"},
       "if exist dirlist.lst del dirlist.lst\nif exist dirlist.lst del dirlist.lst",
       "",
       {}},
      {"if exist does not count a folder",
       {"gauges.gau/", "panels/"},
       "if exist *.gau copy *.gau panels",
       "",
       {"gauges.gau/", "panels/"}},
      {"if exist and if not exist on a file",
       {"x.gau=g", "panels/"},
       "if exist *.gau copy *.gau panels\nif not exist x.gau del x.gau",
       copied(1),
       {"panels/", "panels/X.GAU=g", "x.gau=g"}},
      {"if without a command or without exist is a syntax error",
       {"x.gau=g"},
       "if exist x.gau\nif x.gau del x.gau",
       line(messages::kSyntaxError) + line(messages::kSyntaxError),
       {"x.gau=g"}},
      {"dir lists folders, or every entry, by name into a file it replaces",
       {"newpanel/panel_02/", "newpanel/Panel_01/", "newpanel/extra folder/",
        "newpanel/readme.txt=x", "spdata/"},
       "cd spdata\ndir /b /ad /on ..\\newpanel > dirlist.lst\n"
       "dir /b /on ..\\newpanel > sound.lst\ndir /b /ad /on ..\\newpanel > sound.lst",
       "",
       {"newpanel/", "newpanel/Panel_01/", "newpanel/extra folder/", "newpanel/panel_02/",
        "newpanel/readme.txt=x", "spdata/", "spdata/DIRLIST.LST=PANEL_01\r\nPANEL_02\r\n",
        "spdata/SOUND.LST=PANEL_01\r\nPANEL_02\r\n"}},
      {"dir of nothing writes an empty file, and of a missing folder says so",
       {"empty/", "spdata/"},
       "cd spdata\ndir/b/on ..\\empty >sound.lst\ndir /b ..\\nothere > dirlist.lst",
       line(messages::kFileNotFound),
       {"empty/", "spdata/", "spdata/DIRLIST.LST=", "spdata/SOUND.LST="}},
      {"dir without a redirect prints the names",
       {"newpanel/panel_02/", "newpanel/Panel_01/", "newpanel/readme.txt=x"},
       "dir /b newpanel",
       "PANEL_01\nPANEL_02\nREADME.TXT\n",
       {"newpanel/", "newpanel/Panel_01/", "newpanel/panel_02/", "newpanel/readme.txt=x"}},
      {"xcopy copies the whole tree, empty folders and names as they are",
       {"newpanel/panel_01/demo.pnl=p", "newpanel/spdata/Long Name.dat=l", "newpanel/.hidden=h",
        "newpanel/panel_02/", "newfiles/newpanel/"},
       "cd newfiles\\newpanel\nxcopy ..\\..\\newpanel /s /e",
       copied(3),
       {"newfiles/", "newfiles/newpanel/", "newfiles/newpanel/.hidden=h",
        "newfiles/newpanel/panel_01/", "newfiles/newpanel/panel_01/demo.pnl=p",
        "newfiles/newpanel/panel_02/", "newfiles/newpanel/spdata/",
        "newfiles/newpanel/spdata/Long Name.dat=l", "newpanel/", "newpanel/.hidden=h",
        "newpanel/panel_01/", "newpanel/panel_01/demo.pnl=p", "newpanel/panel_02/",
        "newpanel/spdata/", "newpanel/spdata/Long Name.dat=l"}},
      {"xcopy refuses to copy a tree into itself",
       {"tree/inner/"},
       "cd tree\\inner\nxcopy .. /s /e",
       line(messages::kCyclicCopy),
       {"tree/", "tree/inner/"}},
      {"a refused cyclic xcopy makes no folder",
       {"tree/x.pnl=x"},
       "cd tree\nxcopy ..\\tree copy /s /e",
       line(messages::kCyclicCopy),
       {"tree/", "tree/x.pnl=x"}},
      {"rmdir removes only empty folders that are not current",
       {"Empty/", "full/x=x", "here/below/"},
       "rmdir empty\nrmdir full\nrmdir nothere\ncd here\\below\nrmdir ..\\below",
       line(messages::kRmdirRefused) + line(messages::kRmdirRefused) +
           std::string(messages::kRemoveCurrent) + "..\\below\n",
       {"full/", "full/x=x", "here/", "here/below/"}},
      {"deltree wants /Y, then removes everything below, names DOS cannot see too",
       {"newpanel/spdata/plane.dat=p", "newpanel/Odd Name/.x=x", "keep/precious.txt=keep"},
       "deltree newpanel\ndeltree /Y newpanel\ndeltree /y nothere",
       line(messages::kDeltreeNeedsYes) + std::string(messages::kDeleting) + "NEWPANEL...\n",
       {"keep/", "keep/precious.txt=keep"}},
      {"deltree leaves a tree that holds the current folder",
       {"keep/precious.txt=keep", "keep/inner/"},
       "cd keep\\inner\ndeltree /Y ..\\..\\keep",
       std::string(messages::kRemoveCurrent) + "KEEP\n",
       {"keep/", "keep/inner/", "keep/precious.txt=keep"}},
      {"nothing is made under a device's name",
       {"panel/a.gau=a", "panels/"},
       "copy panel\\a.gau panels\\prn.gau\ncopy panel\\a.gau panels\\con",
       line(messages::kCreationError) + copied(0) + line(messages::kCreationError) + copied(0),
       {"panel/", "panel/a.gau=a", "panels/"}},
  };
  return rows;
}

// Each row gets a fresh folder and session, so neither files nor the current folder leak between
// rows. Inside a row the commands share one session, because many rows depend on an earlier cd.
TEST(InterpreterScenarios, EachRowPrintsAndLeavesWhatItSays) {
  for (const Scenario& row : scenarios()) {
    // Adds the row's name to a failure message; otherwise the failing row could not be told from
    // the others in the loop.
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    make_tree(dir.path(), row.setup);
    test::Session session(dir.path());
    std::string output;
    size_t start = 0;
    // The min turns "no more line ends" into the end of the text, and the step past it ends the
    // loop. For "ab\ncd", five characters, the pieces are 0 to 2 and 3 to 5, and then start is 6.
    // A line end after the last command would make one more, empty command, which prints
    // kBadCommand, so rows do not end in one.
    while (start <= row.lines.size()) {
      size_t end = std::min(row.lines.find('\n', start), row.lines.size());
      // Cleared before each command because the output is appended after each; otherwise earlier
      // text would be counted twice.
      session.io.clear_output();
      session.dos.run_command(std::string_view(row.lines).substr(start, end - start));
      output += session.output();
      start = end + 1;
    }
    EXPECT_EQ(output, row.output);
    // Sorted on a copy, so a row may list its tree in whatever order reads best.
    Names tree = row.tree;
    std::sort(tree.begin(), tree.end());
    EXPECT_EQ(rows_of_tree(dir.path()), tree);
  }
}

// Covers the spellings cd accepts: either case, extra blanks, and ".." with no space before it. A
// refused cd must leave the current folder where it was.
TEST_F(InterpreterTest, CdMovesTheProgramsOwnDirectory) {
  fs::create_directories(root_ / "NewFiles" / "spdata");
  EXPECT_EQ(run("cd newfiles\\spdata"), "");
  // The folder was typed in lower case, but current_dir() gives the spelling on disk, "NewFiles".
  EXPECT_EQ(dos().current_dir(), (root_ / "NewFiles" / "spdata").string());
  EXPECT_EQ(run("CD   ..\\.."), "");
  EXPECT_EQ(dos().current_dir(), root_.string());
  EXPECT_EQ(run("  cd newfiles  "), "");
  EXPECT_EQ(run("cd.."), "");
  EXPECT_EQ(dos().current_dir(), root_.string());
  CommandResult result;
  EXPECT_EQ(run("cd nothere", &result), line(messages::kInvalidDirectory));
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(run("cd newfiles spdata"), line(messages::kTooManyParameters));
  // Stands for both refusals above: neither the missing folder nor the surplus parameter moved the
  // current folder.
  EXPECT_EQ(dos().current_dir(), root_.string());
}

// The four spellings are the same name, another case, the folder alone, and a detour through sub,
// which exists just for that. Comparing the typed texts would miss three of them, and a copy that
// went ahead could destroy its own source.
TEST_F(InterpreterTest, CopyOntoItselfChangesNothingByAnySpelling) {
  write_file(root_ / "Plane.Dat", "keep me");
  fs::create_directory(root_ / "sub");
  for (const char* command : {"copy plane.dat plane.dat", "copy PLANE.DAT Plane.Dat",
                              "copy plane.dat .", "copy sub\\..\\plane.dat plane.dat"}) {
    CommandResult result;
    EXPECT_EQ(run(command, &result), line(messages::kCopiedOntoItself) + copied(0))
        << command;
    EXPECT_EQ(result.status, CommandStatus::kFailed);
    EXPECT_EQ(read_file(root_ / "Plane.Dat"), "keep me") << command;
  }
  // Also shows that no second file, such as an upper-case PLANE.DAT, appeared beside the first.
  EXPECT_EQ(names_in(root_), (Names{"Plane.Dat", "sub"}));
}

// Here the two names differ in folder and in spelling, so the match shows only once the link is
// resolved to the file it points to.
TEST_F(InterpreterTest, CopyOntoItselfThroughALinkChangesNothing) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(root_ / "Plane.Dat", "keep me");
  fs::create_directory(root_ / "sub");
  fs::create_symlink(root_ / "Plane.Dat", root_ / "sub" / "link.dat");
  EXPECT_EQ(run("copy sub\\link.dat plane.dat"), line(messages::kCopiedOntoItself) + copied(0));
  EXPECT_EQ(read_file(root_ / "Plane.Dat"), "keep me");
}

// The path would climb above the root, where nothing exists for DOS, and the message repeats it as
// typed. A missing source counts as kNothingToDo, unlike a refused copy, which is kFailed.
TEST_F(InterpreterTest, CopyOfAMissingSourceSaysSo) {
  CommandResult result;
  EXPECT_EQ(run("copy ..\\..\\panels\\jet4_s.pnl jet4_s.org", &result),
            std::string(messages::kFileNotFoundNamed) +
                "..\\..\\panels\\jet4_s.pnl\n" + copied(0));
  EXPECT_EQ(result.status, CommandStatus::kNothingToDo);
  EXPECT_EQ(names_in(root_), Names{});
}

TEST_F(InterpreterTest, DelNeverAsksAndLeavesNamesDosCannotSee) {
  for (const char* name : {"a.lst", "B.LST", "keep me.lst", "c.txt"}) {
    write_file(root_ / "spdata" / name, "x");
  }
  // The pattern ignores case and takes both a.lst and B.LST. "keep me.lst" has a space in its
  // name, so DOS does not see it and it stays.
  EXPECT_EQ(run("del spdata\\*.lst"), "");
  EXPECT_EQ(names_in(root_ / "spdata"), (Names{"c.txt", "keep me.lst"}));
  EXPECT_EQ(run("DEL spdata\\*.*"), "");
  EXPECT_EQ(names_in(root_ / "spdata"), Names{"keep me.lst"});
  CommandResult result;
  // One file is still in the folder, but it is invisible to DOS, so the pattern matches nothing
  // and del answers as it would for an empty folder.
  EXPECT_EQ(run("del spdata\\*.*", &result), line(messages::kFileNotFound));
  EXPECT_EQ(result.status, CommandStatus::kNothingToDo);
  EXPECT_EQ(run("del"), line(messages::kParameterMissing));
}

TEST_F(InterpreterTest, XcopyNeverDescendsIntoALink) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(root_ / "newpanel" / "panel_01" / "demo.pnl", "p");
  write_file(root_ / "outside" / "secret" / "file.txt", "s");
  fs::create_directory_symlink(root_ / "outside", root_ / "newpanel" / "link");
  fs::create_directories(root_ / "newfiles" / "newpanel");
  // xcopy is given no destination in these tests and copies into the current folder, so this cd
  // decides where the tree lands. ASSERT stops the test if it fails, because the copy would
  // otherwise run from the root.
  ASSERT_EQ(run("cd newfiles\\newpanel"), "");
  EXPECT_EQ(run("xcopy ..\\..\\newpanel /s /e"), copied(1));
  // A link is copied as nothing: no later command can delete through it.
  EXPECT_EQ(test::tree_of(root_ / "newfiles" / "newpanel"),
            (Names{"panel_01/", "panel_01/demo.pnl"}));
  // The file behind the link is still there, and copied(1) above shows that it was not counted
  // either.
  EXPECT_EQ(read_file(root_ / "outside/secret/file.txt"), "s");
}

// The link itself must go, or newpanel could not be removed, but what it points to must stay.
TEST_F(InterpreterTest, DeltreeNeverFollowsALink) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(root_ / "newpanel" / "spdata" / "plane.dat", "p");
  write_file(root_ / "keep" / "precious.txt", "keep");
  fs::create_directory_symlink(root_ / "keep", root_ / "newpanel" / "link");
  EXPECT_EQ(run("deltree /Y newpanel"), std::string(messages::kDeleting) + "NEWPANEL...\n");
  EXPECT_EQ(names_in(root_), Names{"keep"});
  EXPECT_EQ(read_file(root_ / "keep/precious.txt"), "keep");
}

// Unknown commands, blank lines, pipes and input redirection get the same answer, as does dir
// without /b. "copyx.txt" shows that a command word must end before its operand starts. The check
// of the folder at the end proves that no redirect made a file and that the del before the pipe
// did not run.
TEST_F(InterpreterTest, AnythingElseIsABadCommandAndChangesNothing) {
  write_file(root_ / "x.txt", "x");
  for (const char* command : {"format c:", "echo hi > out.txt", "type x.txt", "",
                              "   ", "copyx.txt y", "dir", "dir > list.txt",
                              "del x.txt | more", "dir /b < x.txt"}) {
    CommandResult result;
    EXPECT_EQ(run(command, &result), line(messages::kBadCommand)) << command;
    EXPECT_EQ(result.status, CommandStatus::kFailed) << command;
  }
  // From here the commands are known ones, so each fault gets its own message. The switch is
  // printed in upper case although it was typed in lower.
  EXPECT_EQ(run("copy /z x.txt y"), std::string(messages::kInvalidSwitch) + "/Z\n");
  EXPECT_EQ(run("copy x.txt con"), line(messages::kCreationError) + copied(0));
  // An extension does not turn a device name into a file name: nul.txt is refused just as con is.
  EXPECT_EQ(run("copy x.txt nul.txt"), line(messages::kCreationError) + copied(0));
  EXPECT_EQ(run("copy"), line(messages::kParameterMissing));
  EXPECT_EQ(names_in(root_), Names{"x.txt"});
}

TEST_F(InterpreterTest, NothingIsMadeUnderADevicesName) {
  write_file(root_ / "panel" / "a.gau", "a");
  fs::create_directories(root_ / "panels");
  EXPECT_EQ(run("copy panel\\a.gau panels\\prn.gau"), line(messages::kCreationError) + copied(0));
  EXPECT_EQ(run("copy panel\\a.gau panels\\con"), line(messages::kCreationError) + copied(0));
  // The rule also holds for a direct call on Dos, not just for typed commands.
  EXPECT_FALSE(dos().make_dir("panels\\aux"));
  EXPECT_EQ(names_in(root_ / "panels"), Names{});
}

// The folder holds seven files and five of them bear device names, with or without an extension.
// Commands that pick files by name see two, while those that take the whole tree see what is
// really there.
TEST_F(InterpreterTest, DeviceNamesAreInvisibleButWholeTreeCommandsTakeThemAlong) {
  if (!test::host_makes_device_named_files()) GTEST_SKIP() << test::kNoDeviceNames;
  for (const char* name : {"a.gau", "aux.gau", "CON", "Nul.Txt", "com1.gau", "lpt9", "z.gau"}) {
    write_file(root_ / "panel" / name, name);
  }
  fs::create_directories(root_ / "panels");
  // A wildcard copy passes them over and goes on to the end.
  EXPECT_EQ(run("copy panel\\*.gau panels"), copied(2));
  // Four names end in .gau, and aux.gau and com1.gau are passed over. Z.GAU proves that the copy
  // went on after them instead of stopping.
  EXPECT_EQ(names_in(root_ / "panels"), (Names{"A.GAU", "Z.GAU"}));
  EXPECT_EQ(run("dir /b panel"), "A.GAU\nZ.GAU\n");
  EXPECT_EQ(run("copy panel\\aux.gau panels"),
            std::string(messages::kFileNotFoundNamed) + "panel\\aux.gau\n" + copied(0));
  // A device name must not be found or opened through Dos either, even when the host really has a
  // file of that name.
  EXPECT_FALSE(dos().find_first_file("panel\\con"));
  EXPECT_FALSE(dos().open_input("panel\\nul.txt", StreamMode::kText).outcome());
  EXPECT_EQ(run("del panel\\*.*"), "");
  // Even *.* removes just a.gau and z.gau; these five are what xcopy has to carry below.
  EXPECT_EQ(names_in(root_ / "panel"), (Names{"CON", "Nul.Txt", "aux.gau", "com1.gau", "lpt9"}));
  // A whole-tree copy carries them along under their names; deltree
  // removes them with the rest.
  fs::create_directories(root_ / "copy");
  // The folder "copy" was made through std::filesystem and not through dos(), so listings taken
  // before that are dropped before cd looks for it.
  dos().forget_listings();
  ASSERT_EQ(run("cd copy"), "");
  EXPECT_EQ(run("xcopy ..\\panel /s /e"), copied(5));
  EXPECT_EQ(names_in(root_ / "copy"), names_in(root_ / "panel"));
  ASSERT_EQ(run("cd .."), "");
  EXPECT_EQ(run("deltree /Y copy"), std::string(messages::kDeleting) + "COPY...\n");
  EXPECT_FALSE(fs::exists(root_ / "copy"));
}

// Files and folders follow different rules. Files whose names differ in case stay two files, while
// a folder merges into one already there under another case. The source holds four files: the two
// demo.pnl twins, x.gau and y.gau.
TEST_F(InterpreterTest, XcopyKeepsFilesThatDifferOnlyInCaseAndFoldsFolders) {
  if (!test::host_tells_case_apart()) GTEST_SKIP() << test::kNoCaseTwins;
  write_file(root_ / "old" / "panel_01" / "demo.pnl", "lower");
  write_file(root_ / "old" / "panel_01" / "DEMO.PNL", "upper");
  write_file(root_ / "old" / "Panel_02" / "x.gau", "x");
  write_file(root_ / "new" / "PANEL_02" / "keep.gau", "keep");
  // A file does not count as the folder to merge into, so PANEL_03 is made beside it and this file
  // stays.
  write_file(root_ / "new" / "panel_03", "a file named like a folder");
  write_file(root_ / "old" / "PANEL_03" / "y.gau", "y");
  ASSERT_EQ(run("cd new"), "");
  EXPECT_EQ(run("xcopy ..\\old /s /e"), copied(4));
  EXPECT_EQ(test::tree_of(root_ / "new"),
            (Names{"PANEL_02/", "PANEL_02/keep.gau", "PANEL_02/x.gau", "PANEL_03/",
                   "PANEL_03/y.gau", "panel_01/", "panel_01/DEMO.PNL", "panel_01/demo.pnl",
                   "panel_03"}));
  // Each twin must keep its own bytes; a lookup that ignored case would write the second over the
  // first.
  EXPECT_EQ(read_file(root_ / "new/panel_01/demo.pnl"), "lower");
  EXPECT_EQ(read_file(root_ / "new/panel_01/DEMO.PNL"), "upper");
}

// The FS5 root is the top: like the root of a DOS drive, nothing is above.
TEST(InterpreterRoot, NoPathLeadsAboveTheRoot) {
  test::TempDir dir;
  const fs::path root = dir.path() / "fs5";
  write_file(dir.path() / "outside.txt", "outside");
  write_file(root / "sub" / "x.txt", "x");
  test::Session session(root);
  Dos& dos = session.dos;
  CommandResult last;
  auto run = [&](std::string_view command) {
    session.io.clear_output();
    last = dos.run_command(command);
    return session.output();
  };
  EXPECT_EQ(run("cd .."), line(messages::kInvalidDirectory));
  EXPECT_EQ(last.outcome.cause, Cause::kNotFound);
  EXPECT_EQ(dos.current_dir(), root.string());
  EXPECT_EQ(run("cd sub\\..\\.."), line(messages::kInvalidDirectory));
  EXPECT_EQ(run("copy ..\\outside.txt here.txt"),
            std::string(messages::kFileNotFoundNamed) + "..\\outside.txt\n" + copied(0));
  EXPECT_EQ(run("xcopy .. /s /e"), std::string(messages::kFileNotFoundNamed) + "..\n");
  EXPECT_FALSE(dos.find_first_file("..\\outside.txt"));
  EXPECT_FALSE(dos.change_dir(".."));
  bool same = true;
  EXPECT_TRUE(dos.compare_files("..\\outside.txt", "..\\outside.txt", &same));
  EXPECT_FALSE(same);
  ASSERT_EQ(run("cd sub"), "");
  EXPECT_EQ(run("cd ..\\.."), line(messages::kInvalidDirectory));
  EXPECT_EQ(dos.current_dir(), (root / "sub").string());
  EXPECT_EQ(run("cd .."), "");
  EXPECT_EQ(dos.current_dir(), root.string());
  EXPECT_EQ(names_in(root), (Names{"sub"}));
  EXPECT_EQ(names_in(dir.path()), (Names{"fs5", "outside.txt"}));
}

// The folder being listed exists; it is the target of the redirect that fails, and so the message
// names that path as typed.
TEST_F(InterpreterTest, ARedirectIntoAMissingFolderSaysSo) {
  CommandResult result;
  EXPECT_EQ(run("dir /b > nothere\\dirlist.lst", &result),
            std::string(messages::kPathNotFound) + "nothere\\dirlist.lst\n");
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(result.outcome.cause, Cause::kNotFound);
}

TEST_F(InterpreterTest, AReplacedFileKeepsItsModeAndAReadOnlyOneIsRefused) {
  write_file(root_ / "new.pnl", "new");
  write_file(root_ / "panels" / "private.pnl", "old");
  write_file(root_ / "panels" / "locked.pnl", "locked");
  // With the common umask 022 a new file gets 0644, so 0640 shows whether the replacement took
  // over the old file's mode or just got a fresh one.
  fs::permissions(root_ / "panels" / "private.pnl", fs::perms(0640));
  fs::permissions(root_ / "panels" / "locked.pnl", fs::perms(0444));
  // As the host keeps them: all nine bits on POSIX, the write bits alone
  // (the read-only attribute) on Windows.
  const fs::perms kept = fs::status(root_ / "panels/private.pnl").permissions();
  // A replacement must bring the new bytes and the old permissions together, so both are checked
  // after this copy.
  EXPECT_EQ(run("copy new.pnl panels\\private.pnl"), copied(1));
  EXPECT_EQ(read_file(root_ / "panels/private.pnl"), "new");
  EXPECT_EQ(fs::status(root_ / "panels/private.pnl").permissions(), kept);
  CommandResult result;
  EXPECT_EQ(run("copy new.pnl panels\\locked.pnl", &result),
            std::string(messages::kAccessDenied) + "LOCKED.PNL\n" + copied(0));
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(read_file(root_ / "panels/locked.pnl"), "locked");
  EXPECT_EQ(fs::status(root_ / "panels/locked.pnl").permissions(), fs::perms(0444));
  // The refused copy has left no temporary file beside the two panels.
  EXPECT_EQ(names_in(root_ / "panels"), (Names{"locked.pnl", "private.pnl"}));
}

// A full disk in the middle of a copy leaves the destination as it was.
class FullDiskInterpreterTest : public InterpreterTest {
 protected:
  // The base class is constructed before full_, so while InterpreterTest is being built the
  // pointer may be stored but not called through.
  FullDiskInterpreterTest() : InterpreterTest(&full_) {}
  HostFs host_;
  // Declared after host_, which it wraps, since members are built in the order of their
  // declaration.
  FaultyFs full_{host_};
};

TEST_F(FullDiskInterpreterTest, AnInterruptedCopyNeverLeavesATruncatedFile) {
  // 3 MiB against the 1 MiB of space set below, so the copy breaks off after data has been written
  // and not at its start.
  write_file(root_ / "big.wav", std::string(3 << 20, 'b'));
  write_file(root_ / "small.wav", "s");
  write_file(root_ / "sound" / "prop.wav", "the simulator's own sound");
  full_.set_space_left(1 << 20);
  CommandResult result;
  EXPECT_EQ(run("copy big.wav sound\\prop.wav", &result),
            line(messages::kDiskFull) + copied(0));
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(read_file(root_ / "sound/prop.wav"), "the simulator's own sound");
  EXPECT_EQ(names_in(root_ / "sound"), Names{"prop.wav"});  // no temporary left
  // The copy stops at the first failure.
  EXPECT_EQ(run("copy *.wav sound"), line(messages::kDiskFull) + copied(0));
  // big.wav runs out of space and ends the command, so small.wav is not copied although it is one
  // byte long. Its absence here is the proof.
  EXPECT_EQ(names_in(root_ / "sound"), Names{"prop.wav"});
}

TEST_F(FullDiskInterpreterTest, ACrashAtAnyChangeOfACopyLeavesOldOrNew) {
  write_file(root_ / "new.pnl", std::string(3 << 20, 'n'));
  const std::string old_content = "old panel";
  // The body runs again for each point at which a copy changes the disk, with a crash there. The
  // size of new.pnl makes a half-written destination easy to tell from both whole contents.
  test::at_every_fault_point(full_, test::Fault::kCrash, [&](int64_t) {
    // Written anew in each round, because an earlier round may have got far enough to leave the
    // new panel in place.
    write_file(root_ / "panels" / "cesn_s.pnl", old_content);
    run("copy new.pnl panels\\cesn_s.pnl");
    std::string after = read_file(root_ / "panels/cesn_s.pnl");
    // Either whole file will do, since a crash may come before or after the replacement; a mixture
    // or a shortened file will not.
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
  // Passes on the address of a member that is built later, under the same limits as in
  // FullDiskInterpreterTest.
  FailingDiskInterpreterTest() : InterpreterTest(&faulty_) {}
  HostFs host_;
  FaultyFs faulty_{host_};
};

TEST_F(FailingDiskInterpreterTest, DelAndDeltreeNameTheCauseOfTheCallThatFailed) {
  for (const char* name : {"a.lst", "b.lst", "c.lst"}) write_file(root_ / name, "x");
  write_file(root_ / "tree" / "inner" / "stuck.txt", "x");
  write_file(root_ / "tree" / "zz.txt", "x");
  // Each failure is tied to one kind of call and one file name, so other removals work as usual.
  faulty_.fail_calls(FaultyFs::Call::kRemove, "b.lst", EIO);
  faulty_.fail_calls(FaultyFs::Call::kRemove, "stuck.txt", EIO);
  // A different error from the one for stuck.txt, so that the result shows which of the two
  // failures was reported.
  faulty_.fail_calls(FaultyFs::Call::kRemove, "zz.txt", EACCES);
  CommandResult result;
  EXPECT_EQ(run("del *.lst", &result), std::string(messages::kWriteFault) + "B.LST\n");
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(result.outcome.cause, Cause::kWriteError);
  // del went on after the failure: a.lst and c.lst are gone, and b.lst alone is left of the three.
  EXPECT_EQ(names_in(root_), (Names{"b.lst", "tree"}));
  // The first failure is named, not whatever a later call left behind.
  EXPECT_EQ(run("deltree /Y tree", &result),
            std::string(messages::kDeleting) + "TREE...\n" +
                std::string(messages::kWriteFault) + "TREE\n");
  // EIO on stuck.txt gives kWriteError, and the later EACCES on zz.txt does not replace it. The
  // message names TREE, the folder given to the command, and not the file that could not be
  // removed.
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(result.outcome.cause, Cause::kWriteError);
  // inner stays because stuck.txt is still in it, and tree stays in turn because it is not empty.
  EXPECT_EQ(test::tree_of(root_ / "tree"), (Names{"inner/", "inner/stuck.txt", "zz.txt"}));
}

// If a failed listing passed for an empty folder, these commands would say that nothing was found.
// Each must report kReadFault with the operand as typed, and end as kFailed instead of
// kNothingToDo.
TEST_F(FailingDiskInterpreterTest, AFolderThatCannotBeReadIsAnErrorNotAnEmptyFolder) {
  write_file(root_ / "Panels" / "CESN_S.PNL", "panel");
  fs::create_directories(root_ / "spdata");
  // The name is given as it is on disk, although the commands below type it in lower case. EIO
  // from a listing becomes kReadError, while from a removal it becomes kWriteError.
  faulty_.fail_calls(FaultyFs::Call::kList, "Panels", EIO);
  CommandResult result;
  EXPECT_EQ(run("copy panels\\cesn_s.pnl spdata", &result),
            std::string(messages::kReadFault) + "panels\\cesn_s.pnl\n" + copied(0));
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(run("del panels\\*.*", &result), std::string(messages::kReadFault) + "panels\\*.*\n");
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(run("xcopy panels\\*.pnl spdata", &result),
            std::string(messages::kReadFault) + "panels\\*.pnl\n");
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(run("dir /b panels > spdata\\dirlist.lst", &result),
            std::string(messages::kReadFault) + "panels\n");
  EXPECT_EQ(result.status, CommandStatus::kFailed);
  EXPECT_EQ(result.outcome.cause, Cause::kReadError);
  // The del with *.* among these commands must not have touched a folder it could not list.
  EXPECT_EQ(read_file(root_ / "Panels/CESN_S.PNL"), "panel");
}

}  // namespace
}  // namespace tarnwick
