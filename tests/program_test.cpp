// The whole program through its entry point, with scripted input: the main
// menu, its answers, the exit path and the end of input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "fs5_root.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::run_program_in;
using test::screens_of;

const std::string kMainMenu =
    "\n"
    "                                 TARNWICK v3.1\n"
    "                 Sound, Aircraft, and Panel Manager for FS 5.1\n"
    "                       rebuilt by the tarnwick project\n"
    "\n"
    "\n"
    "                                    MAIN MENU\n"
    "\n"
    "                         1.  Panel Installation Menu.\n"
    "                         2.  Sound Installation Menu.\n"
    "                         3.  Aircraft Installation Menu.\n"
    "\n"
    "                         X.  Exit Program.\n"
    "\n"
    "\n"
    "Enter Your Choice, and press Enter ?";

// An FS5 root whose NEWFILES tree is already set up.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    fixture::make_fs5_root(dir_.path());
    run_program_in(dir_.path(), "X\n");
  }
  int menus_drawn(const std::string& output) {
    int count = 0;
    for (const std::string& screen : screens_of(output)) count += screen == kMainMenu;
    return count;
  }
  test::TempDir dir_;
};

TEST_F(ProgramTest, StartsWithStandByThenDrawsTheMainMenuExactly) {
  EXPECT_EQ(run_program_in(dir_.path(), "X\n"),
            "\f\nStand By.  Working....\n\f" + kMainMenu);
}

TEST_F(ProgramTest, WrongAnswersRedrawTheMenuWithoutAMessage) {
  std::string output = run_program_in(dir_.path(), "0 4 -1 1. 1a 100 abc 98\nX\n");
  EXPECT_EQ(menus_drawn(output), 9);
  EXPECT_EQ(screens_of(output).size(), 11u);  // "", Stand By, nine menus
}

TEST_F(ProgramTest, EmptyLinesAreSkippedNotAnswered) {
  EXPECT_EQ(menus_drawn(run_program_in(dir_.path(), "\n\n  \n\tX\n")), 1);
}

TEST_F(ProgramTest, EveryFormOfXEndsTheProgramAtTheRoot) {
  for (const char* answer : {"X", "x", "xyz", "99", "Xit"}) {
    test::Session session(dir_.path(), std::string(answer) + "\n1\n");
    run_program(session.dos, session.state);
    EXPECT_EQ(menus_drawn(session.output()), 1) << answer;
    EXPECT_EQ(session.dos.current_dir(), dir_.str()) << answer;
  }
}

TEST_F(ProgramTest, ManyAnswersOnOneLineAreReadOneByOne) {
  EXPECT_EQ(menus_drawn(run_program_in(dir_.path(), "3\n")), 2);
  // The 1 is the aircraft menu's first answer (slot 1 is empty: a redraw),
  // not a second main-menu answer.
  std::string output = run_program_in(dir_.path(), "3 1\n");
  EXPECT_EQ(menus_drawn(output), 2);
  size_t aircraft_menus = 0;
  for (const std::string& screen : screens_of(output)) {
    aircraft_menus += screen.find("AIRCRAFT INSTALLATION MENU") != std::string::npos;
  }
  EXPECT_EQ(aircraft_menus, 2u);
}

TEST_F(ProgramTest, TheEndOfInputEndsTheProgramLikeX) {
  test::Session session(dir_.path(), "");
  run_program(session.dos, session.state);
  EXPECT_EQ(menus_drawn(session.output()), 1);
  EXPECT_EQ(session.dos.current_dir(), dir_.str());
}

TEST_F(ProgramTest, ListingFilesAreRemovedBeforeTheMenuAndOnExit) {
  fs::path home = dir_.path() / "NEWFILES" / "SPDATA";
  test::write_file(dir_.path() / "DirList.lst", "x");
  test::write_file(home / "dirlist.lst", "x");
  test::write_file(home / "SOUND.LST", "x");
  test::write_file(home / "keep.txt", "x");
  run_program_in(dir_.path(), "X\n");
  EXPECT_FALSE(fs::exists(dir_.path() / "DirList.lst"));
  EXPECT_FALSE(fs::exists(home / "dirlist.lst"));
  EXPECT_FALSE(fs::exists(home / "SOUND.LST"));
  EXPECT_TRUE(fs::exists(home / "keep.txt"));
}

// The built program, as a user starts it.
int run_binary(const fs::path& dir, const std::string& input, const std::string& args,
               std::string* output) {
  test::write_file(dir.parent_path() / "input.txt", input);
  fs::path out = dir.parent_path() / "output.txt";
  std::string command = "cd '" + dir.string() + "' && '" TARNWICK_BINARY "' " + args +
                        " < '" + (dir.parent_path() / "input.txt").string() + "' > '" +
                        out.string() + "'";
  int status = std::system(command.c_str());
  *output = test::read_file(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramBinary, EndsWithStatusZeroOnXAndAtTheEndOfInput) {
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root);
  std::string output;
  EXPECT_EQ(run_binary(root, "X\n", "--ignored arguments", &output), 0);
  EXPECT_NE(output.find("Setting up your NEWFILES directory."), std::string::npos);
  EXPECT_EQ(output.substr(output.size() - kMainMenu.size()), kMainMenu);
  EXPECT_EQ(run_binary(root, "", "", &output), 0);
  EXPECT_EQ(run_binary(root, "5\n7", "", &output), 0);
}

TEST(ProgramBinary, OutsideAnFs5RootItSaysSoAndTouchesNothing) {
  test::TempDir dir;
  fs::path elsewhere = dir.path() / "elsewhere";
  test::write_file(elsewhere / "readme.txt", "x");
  std::string output;
  EXPECT_EQ(run_binary(elsewhere, "1\n", "", &output), 0);
  EXPECT_EQ(output, "\f\nStand By.  Working....\nThis is not your Flight Sim 5 directory.");
  EXPECT_EQ(test::names_in(elsewhere), std::vector<std::string>{"readme.txt"});
}

}  // namespace
}  // namespace tarnwick
