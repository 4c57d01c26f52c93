// The whole program through its entry point, with scripted input: the main
// menu, its answers, the exit path and the end of input.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#endif

#include "fs5_root.h"
#include "platform/messages.h"
#include "shell/main_loop.h"
#include "shell/shell_messages.h"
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

// Scripted input that changes the tree while the main menu waits for its
// first answer, as a user (or a disk that goes away) may.
class ChangingInput : public ScriptedConsoleIo {
 public:
  ChangingInput(std::string input, std::function<void()> change)
      : ScriptedConsoleIo(std::move(input)), change_(std::move(change)) {}
  long read_input(char* buffer, size_t size) override {
    if (change_) std::exchange(change_, nullptr)();
    return ScriptedConsoleIo::read_input(buffer, size);
  }

 private:
  std::function<void()> change_;
};

// When home cannot be entered at the end (a file in its place, a link to a
// disk that is not mounted), the exit path deletes nothing anywhere else
// and stays at the root. `change` moves home away while the main menu waits.
void expect_exit_stays_at_root(const fs::path& root, const std::function<void()>& change) {
  const fs::path home = root / "NEWFILES" / "SPDATA";
  test::write_file(root / "mine.lst", "the user's own");
  HostFs host;
  ChangingInput io("X\n", change);
  Console console(io);
  Dos dos(host, console, root.string());
  ProgramState state;
  run_program(dos, state);
  EXPECT_EQ(dos.current_dir(), root.string());
  EXPECT_TRUE(fs::exists(root / "mine.lst"));
  fs::remove(home);
  fs::rename(root / "moved", home);
}

TEST_F(ProgramTest, TheExitPathDeletesOnlyInHomeAndStaysAtTheRoot) {
  const fs::path root = dir_.path();
  expect_exit_stays_at_root(root, [&] {
    fs::rename(root / "NEWFILES" / "SPDATA", root / "moved");
    test::write_file(root / "NEWFILES" / "SPDATA", "a file where home was");
  });
}

TEST_F(ProgramTest, TheExitPathDeletesNothingThroughALinkWhereHomeWas) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  const fs::path root = dir_.path();
  expect_exit_stays_at_root(root, [&] {
    fs::rename(root / "NEWFILES" / "SPDATA", root / "moved");
    fs::create_directory_symlink(root / "unmounted" / "disk", root / "NEWFILES" / "SPDATA");
  });
}

// The built program, as a user starts it.
int run_binary(const fs::path& dir, const std::string& input, const std::string& args,
               std::string* output) {
  return test::run_binary(TARNWICK_BINARY, dir, input, args, output);
}

TEST(ProgramBinary, EndsWithStatusZeroOnXAndAtTheEndOfInput) {
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root);
  std::string output;
  EXPECT_EQ(run_binary(root, "X\n", "", &output), 0);
  EXPECT_NE(output.find("Setting up your NEWFILES directory."), std::string::npos);
  EXPECT_EQ(output.substr(output.size() - kMainMenu.size()), kMainMenu);
  EXPECT_EQ(run_binary(root, "", "", &output), 0);
  EXPECT_EQ(run_binary(root, "5\n7", "", &output), 0);
}

// A non-blocking standard input and a file-size limit are POSIX's own;
// Windows has neither.
#ifndef _WIN32
// Starts the built program in `dir` with standard input `input_fd`, after
// `prepare` has run in the child, and runs `meanwhile`; sets `*output` to
// what it printed (through a pipe, which no file-size limit touches) and
// returns its exit status, or -1 when a signal ended it.
int start_binary(const fs::path& dir, int input_fd, const std::function<void()>& prepare,
                 const std::function<void()>& meanwhile, std::string* output) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    if (dup2(input_fd, 0) < 0 || dup2(out[1], 1) < 0 || chdir(dir.c_str()) != 0) _exit(127);
    close(out[0]);
    prepare();
    execl(TARNWICK_BINARY, TARNWICK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  meanwhile();
  output->clear();
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
    output->append(buffer, static_cast<size_t>(got));
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Input in non-blocking mode that arrives late is waited for: here the
// answer 0 (the menu is drawn again), then X, a while after the start.
TEST(ProgramBinary, WaitsForInputInNonBlockingMode) {
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root);
  std::string output;
  ASSERT_EQ(run_binary(root, "X\n", "", &output), 0);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  signal(SIGPIPE, SIG_IGN);  // a program that left early is a failure, not a kill
  fcntl(pipe_fds[0], F_SETFL, fcntl(pipe_fds[0], F_GETFL) | O_NONBLOCK);
  int status = start_binary(
      root, pipe_fds[0], [&] { close(pipe_fds[1]); },
      [&] {
        close(pipe_fds[0]);
        for (const char* answer : {"0\n", "X\n"}) {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          EXPECT_EQ(write(pipe_fds[1], answer, 2), 2);
        }
        close(pipe_fds[1]);
      },
      &output);
  EXPECT_EQ(status, 0);
  std::vector<std::string> screens = test::screens_of(output);
  EXPECT_EQ(std::count(screens.begin(), screens.end(), kMainMenu), 2);
}

// A file-size limit (ulimit -f) is a full disk: the setup stops and says
// so, and the program ends normally, not killed by SIGXFSZ.
// A file-size limit (ulimit -f) is named as such: freeing space would not help.
TEST(ProgramBinary, AFileSizeLimitIsNamedAsALimitNotAFullDisk) {
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root);
  int input = open("/dev/null", O_RDONLY);
  std::string output;
  int status = start_binary(
      root, input,
      [] {
        struct rlimit limit {0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
      },
      [] {}, &output);
  close(input);
  EXPECT_EQ(status, 0);
  EXPECT_NE(output.find(std::string(shell_messages::kSetupStopped) + "making folder NEWFILES: " +
                        std::string(messages::kCauseTooLarge) + "."),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(test::names_in(root),
            (std::vector<std::string>{"fs5.com", "panels", "pilots", "sound", "texture"}));
}

#endif  // _WIN32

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
