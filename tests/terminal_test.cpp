// The built program on a real (pseudo-)terminal: typed answers are echoed
// and need Enter, the screen is cleared by the escape sequence, and the
// terminal is left exactly as it was found on every way out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "fs5_root.h"
#include "terminal_session.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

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

// A job that succeeded draws the next menu at once: the wait for a key is
// kept for failures the program reports.
TEST_F(TerminalTest, ASuccessfulInstallationRedrawsAtOnce) {
  fixture::add_sample_sounds(root_);
  start();
  session_->type("2\r");
  ASSERT_TRUE(session_->wait_for("Enter your choice, and press Enter ?"));
  session_->type("1\r");
  ASSERT_TRUE(session_->wait_for("Enter your choice, and press Enter?"));
  session_->mark();
  session_->type("1\r");
  ASSERT_TRUE(session_->wait_for(kPrompt)) << session_->since_mark();
  EXPECT_EQ(session_->since_mark().find("Press any key"), std::string::npos);
  session_->type("x\r");
  expect_ends_cleanly();
  EXPECT_NE(test::read_file(root_ / "sound" / "prop.wav"),
            test::read_file(root_ / "NEWFILES" / "SPDATA" / "PROP.W_V"));
}

// A job the program reports as not done keeps its message on the screen
// until a key (an arrow too) is pressed; then the next menu is drawn. One
// row a manager, each stopped by a read-only simulator file in the way.
TEST_F(TerminalTest, AReportedFailureStaysOnTheScreenUntilAKey) {
  struct Case {
    const char* manager;
    std::string_view read_only;  // below the FS5 root
    std::vector<std::string_view> answers;  // the last one starts the job
    std::string_view said;
    std::vector<std::string_view> leave;  // from the menu that follows
  };
  const Case cases[] = {
      {"panels", "panels/cesn_s.pnl", {"1\r", "A", "C", "1\r"}, "was not installed", {"X", "x\r"}},
      {"sounds", "sound/prop.wav", {"2\r", "1\r", "1\r"}, "was not replaced", {"x\r"}},
      {"aircraft", "pilots/HOPPER.AIR", {"3\r", "1\r"}, "was not installed", {"x\r", "x\r"}},
  };
  fixture::add_sample_panels(root_);
  fixture::add_sample_sounds(root_);
  fixture::add_sample_aircraft(root_);
  test::write_file(root_ / "pilots" / "HOPPER.AIR", "the simulator's own, read-only");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manager);
    fs::permissions(root_ / fs::path(c.read_only),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    start();
    for (size_t i = 0; i + 1 < c.answers.size(); ++i) {
      session_->type(c.answers[i]);
      usleep(200000);  // each answer to its own menu
    }
    session_->mark();
    session_->type(c.answers.back());
    ASSERT_TRUE(session_->wait_for("Press any key to continue")) << session_->since_mark();
    EXPECT_NE(session_->since_mark().find(c.said), std::string::npos) << session_->since_mark();
    session_->mark();
    EXPECT_FALSE(session_->wait_for(kClear, 0.5)) << "the screen was cleared without a key";
    session_->type("\x1b[A");
    ASSERT_TRUE(session_->wait_for(kClear)) << "a key lets the next menu come";
    for (std::string_view answer : c.leave) {
      usleep(200000);
      session_->type(answer);
    }
    expect_ends_cleanly();
    expect_terminal_as_found();
    fs::permissions(root_ / fs::path(c.read_only), fs::perms::owner_write, fs::perm_options::add);
  }
  // With piped input the same failure waits for nothing and adds nothing:
  // the X after it is the main menu's.
  fs::permissions(root_ / "sound" / "prop.wav", fs::perms::owner_write, fs::perm_options::remove);
  std::string transcript = test::run_program_in(root_, "2\n1\n1\nX\n");
  EXPECT_NE(transcript.find("was not replaced"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("Press any key"), std::string::npos) << transcript;
  ASSERT_GE(transcript.size(), kPrompt.size());
  EXPECT_EQ(transcript.substr(transcript.size() - kPrompt.size()), kPrompt) << "ends at the main menu";
}

// An operation cut short by a crash is finished by the next start; on a
// terminal the line that says so stays until a key, before the main menu.
TEST_F(TerminalTest, TheStartsFinishedLineStaysOnTheScreenUntilAKey) {
  fixture::add_sample_panels(root_);
  fs::path journal = root_ / "NEWFILES" / "SPDATA" / "ORIGINAL" / "JOURNAL.TXT";
  for (int64_t change = 1; !fs::exists(journal); ++change) {
    ASSERT_LT(change, 200) << "no crash left the installation's journal";
    HostFs host;
    FaultyFs crashing(host);
    crashing.crash_at_change(change);
    test::run_program_in(root_, "1\nAC1\nX\nX\n", &crashing);
  }
  session_ = std::make_unique<TerminalSession>(TARNWICK_BINARY, root_);
  ASSERT_TRUE(session_->wait_for("Press any key to continue")) << session_->output();
  EXPECT_NE(session_->output().find("it has been finished."), std::string::npos)
      << session_->output();
  EXPECT_EQ(session_->output().find(kPrompt), std::string::npos) << "the menu came first";
  session_->type("x");
  ASSERT_TRUE(session_->wait_for(kPrompt)) << session_->output();
  session_->type("x\r");
  expect_ends_cleanly();
}

// Arrow, function and Alt keys send escape sequences whose last byte is a
// letter the key menus offer (Up ends in "A", Right in "C"); read whole,
// they change nothing in either key menu. So does a lone Escape.
TEST_F(TerminalTest, EscapeSequencesDoNothingInTheKeyMenus) {
  const std::string_view keys[] = {
      "\x1b[A",     // up: plane type A
      "\x1b[C",     // right: Change Panel
      "\x1b[D",     // left: plane type D
      "\x1bOP",     // F1
      "\x1b[15~",   // F5
      "\x1b[1;3A",  // alt-up
      "\x1b" "c",   // alt-c
      "\x1b" "x",   // alt-x
  };
  start();
  session_->type("1\r");
  ASSERT_TRUE(session_->wait_for("Enter your choice ?"));
  for (const char* menu_key : {"", "A"}) {
    if (*menu_key != '\0') {
      session_->type(menu_key);
      ASSERT_TRUE(session_->wait_for("R.  Restore Original Panel."));
      ASSERT_TRUE(session_->wait_for("Enter your choice ?"));
    }
    session_->mark();
    for (std::string_view key : keys) session_->type(key);
    session_->type("\x1b");  // a lone Escape: nothing follows it at once
    EXPECT_FALSE(session_->wait_for(kClear, 0.5))
        << "menu " << menu_key << " acted on: " << session_->since_mark();
  }
  session_->type("X");
  ASSERT_TRUE(session_->wait_for("AIRCRAFT ENGINE TYPE MENU"));
  session_->type("X");
  ASSERT_TRUE(session_->wait_for(kPrompt));
  session_->type("x\r");
  expect_ends_cleanly();
  expect_terminal_as_found();
  EXPECT_EQ(test::read_file(root_ / "NEWFILES" / "SPDATA" / "PLANE.DAT").substr(0, 13),
            "A 0 Default\r\n");
}

// Ctrl-Z stops the program with the terminal as it was found; continued,
// it draws its screen again and the key menu takes single keys as before.
TEST_F(TerminalTest, AStopInAKeyMenuPutsTheTerminalBackAndContinuingResumesKeyMode) {
  start();
  session_->type("1\r");
  ASSERT_TRUE(session_->wait_for("Enter your choice ?"));
  usleep(100000);  // the program is waiting for its key by now
  session_->type("\x1a");
  struct termios now;
  bool put_back = false;
  for (int tries = 0; tries < 200 && !put_back; ++tries) {
    usleep(10000);
    put_back = session_->settings_now(&now) &&
               test::same_settings(now, session_->settings_at_start());
  }
  ASSERT_TRUE(put_back) << "the stopped program left the terminal in key mode";
  session_->wait_for("output that never comes", 0.1);  // what the stop wrote
  session_->mark();
  bool redrawn = false;
  for (int tries = 0; tries < 30 && !redrawn; ++tries) {
    ASSERT_TRUE(session_->continue_program());
    redrawn = session_->wait_for("Enter your choice ?", 0.1);
  }
  ASSERT_TRUE(redrawn) << "no redraw after continue: " << session_->since_mark();
  EXPECT_EQ(session_->since_mark().rfind(kClear, 0), 0u) << session_->since_mark();
  EXPECT_NE(session_->since_mark().find("AIRCRAFT ENGINE TYPE MENU"), std::string::npos);
  session_->mark();
  session_->type("A");
  ASSERT_TRUE(session_->wait_for("C.  Change Panel.")) << "the key acted without Enter";
  EXPECT_EQ(session_->since_mark().rfind(kClear, 0), 0u) << "no echo: " << session_->since_mark();
  session_->type("XX");
  ASSERT_TRUE(session_->wait_for(kPrompt));
  session_->type("x\r");
  expect_ends_cleanly();
  expect_terminal_as_found();
}

}  // namespace
}  // namespace tarnwick
