// The built program on a real (pseudo-)terminal: typed answers are echoed
// and need Enter, the screen is cleared by the escape sequence, and the
// terminal is left exactly as it was found on every way out.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>

#include "fs5_root.h"
#include "terminal_session.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::TerminalSession;

constexpr std::string_view kClear = "\x1b[H\x1b[2J";
constexpr std::string_view kPrompt = "Enter Your Choice, and press Enter ?";

class TerminalTest : public ::testing::Test {
 protected:
  TerminalTest() : root_(dir_.path() / "fs5") {
    fixture::make_fs5_root(root_);
    test::run_program_in(root_, "X\n");  // set up, so every start is quick
  }
  // Starts the program and waits for its first main menu.
  void start() {
    session_ = std::make_unique<TerminalSession>(TARNWICK_BINARY, root_);
    ASSERT_TRUE(session_->wait_for(kPrompt)) << session_->output();
  }
  void expect_ends_cleanly(int expected_status = 0) {
    int status = -1;
    ASSERT_TRUE(session_->wait_for_exit(1.0, &status)) << "still running a second later";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), expected_status);
  }
  void expect_terminal_as_found() {
    struct termios now;
    ASSERT_TRUE(session_->settings_now(&now));
    EXPECT_TRUE(test::same_settings(now, session_->settings_at_start()));
  }

  test::TempDir dir_;
  fs::path root_;
  std::unique_ptr<TerminalSession> session_;
};

TEST_F(TerminalTest, AnswersAreEchoedAndWaitForEnterScreensClearByEscapes) {
  start();
  EXPECT_EQ(session_->output().find(kClear), 0u) << "the first screen is cleared";
  session_->mark();
  session_->type("9");
  ASSERT_TRUE(session_->wait_for("9"));
  // Nothing happens before Enter: no new screen.
  EXPECT_FALSE(session_->wait_for(kClear, 0.3));
  session_->type("\r");
  ASSERT_TRUE(session_->wait_for(kPrompt));
  EXPECT_NE(session_->since_mark().find(kClear), std::string::npos)
      << "a wrong answer redraws the menu on a cleared screen";
  session_->type("x\r");
  expect_ends_cleanly();
  expect_terminal_as_found();
}

// The engine type menu takes single keys: one acts at once, without Enter
// and without an echo, and the terminal is back in line mode after it.
TEST_F(TerminalTest, KeyMenusActOnOneKeyWithoutEnterOrEcho) {
  start();
  session_->type("1\r");
  ASSERT_TRUE(session_->wait_for("AIRCRAFT ENGINE TYPE MENU"));
  ASSERT_TRUE(session_->wait_for("Enter your choice ?"));
  session_->mark();
  session_->type("A");
  ASSERT_TRUE(session_->wait_for("C.  Change Panel.")) << "the key acted without Enter";
  // What follows the key is the next screen, not the key's echo.
  EXPECT_EQ(session_->since_mark().rfind(kClear, 0), 0u) << session_->since_mark();
  session_->mark();
  session_->type("X");
  ASSERT_TRUE(session_->wait_for("AIRCRAFT ENGINE TYPE MENU"));
  session_->mark();
  session_->type("X");
  ASSERT_TRUE(session_->wait_for(kPrompt));
  expect_terminal_as_found();  // line mode again at the main menu
  session_->type("x\r");
  expect_ends_cleanly();
  expect_terminal_as_found();
}

TEST_F(TerminalTest, CtrlCInAKeyMenuRestoresTheTerminal) {
  start();
  session_->type("1\r");
  ASSERT_TRUE(session_->wait_for("Enter your choice ?"));
  session_->type("\x03");
  int status = -1;
  ASSERT_TRUE(session_->wait_for_exit(1.0, &status));
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  expect_terminal_as_found();
}

TEST_F(TerminalTest, EndOfInputLeavesThroughTheExitPath) {
  start();
  session_->type("\x04");  // Ctrl-D at the start of a line
  expect_ends_cleanly();
  expect_terminal_as_found();
  EXPECT_FALSE(fs::exists(root_ / "NEWFILES" / "SPDATA" / "DIRLIST.LST"));
}

TEST_F(TerminalTest, AHangUpEndsTheProgramWithinASecond) {
  start();
  session_->hang_up();
  expect_ends_cleanly();
}

TEST_F(TerminalTest, CtrlCEndsByTheSignalAndRestoresTheTerminal) {
  start();
  session_->type("\x03");
  int status = -1;
  ASSERT_TRUE(session_->wait_for_exit(1.0, &status));
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  expect_terminal_as_found();
}

}  // namespace
}  // namespace tarnwick
