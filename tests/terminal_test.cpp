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
constexpr std::string_view kKeyMenuPrompt = "Enter your choice ?";
constexpr std::string_view kSlotMenuPrompt = "Enter a number, or 'X', and press Enter?";
// How long a check that nothing happens waits: long enough for a program
// that did act to have begun writing, short enough not to add up.
constexpr double kBriefly = 0.1;

// Set up before the first start, so that every start is quick.
class TerminalTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  // Starts the program and waits for its first main menu.
  void start() {
    session_ = std::make_unique<TerminalSession>(TARNWICK_BINARY, root());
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
  // Types `keys` and waits until `text` shows after them: the next menu.
  void answer(std::string_view keys, std::string_view text) {
    session_->mark();
    session_->type(keys);
    ASSERT_TRUE(session_->wait_for(text)) << "after " << keys << ": " << session_->since_mark();
  }
  // Waits until the terminal is in key mode (the program reads a key), or
  // back as it was found; false when it did not come to that in time.
  bool wait_for_key_mode(bool key_mode) {
    for (int tries = 0; tries < 500; ++tries) {
      struct termios now;
      if (session_->settings_now(&now)) {
        bool in_key_mode = (now.c_lflag & ICANON) == 0;
        if (key_mode ? in_key_mode : test::same_settings(now, session_->settings_at_start())) {
          return true;
        }
      }
      usleep(10000);
    }
    return false;
  }
  // Ctrl-Z, then, once the stopped program has put the terminal back, the
  // shell's "fg" until the screen is drawn again up to `prompt`. The redraw
  // is what follows the mark.
  void stop_and_continue(std::string_view prompt) {
    ASSERT_TRUE(wait_for_key_mode(true)) << "the program never read a key";
    session_->type("\x1a");
    ASSERT_TRUE(wait_for_key_mode(false)) << "the stopped program left the terminal in key mode";
    session_->mark();
    // The stop takes a moment after the terminal is put back; a continue
    // sent before it is lost, so it is sent until the screen comes back.
    bool redrawn = false;
    for (int tries = 0; tries < 50 && !redrawn; ++tries) {
      ASSERT_TRUE(session_->continue_program());
      redrawn = session_->wait_for(prompt, kBriefly);
    }
    ASSERT_TRUE(redrawn) << "no redraw after continue: " << session_->since_mark();
  }

  std::unique_ptr<TerminalSession> session_;
};

TEST_F(TerminalTest, AnswersAreEchoedAndWaitForEnterScreensClearByEscapes) {
  start();
  EXPECT_EQ(session_->output().find(kClear), 0u) << "the first screen is cleared";
  session_->mark();
  session_->type("9");
  ASSERT_TRUE(session_->wait_for("9"));
  // Nothing happens before Enter: no new screen.
  EXPECT_FALSE(session_->wait_for(kClear, kBriefly));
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

// Ctrl-D echoes nothing, so the program ends its last line itself: the
// shell's prompt then starts on a line of its own, not after the menu's.
TEST_F(TerminalTest, EndOfInputLeavesThroughTheExitPathOnALineOfItsOwn) {
  start();
  session_->type("\x04");  // Ctrl-D at the start of a line
  expect_ends_cleanly();
  expect_terminal_as_found();
  EXPECT_FALSE(fs::exists(root() / "NEWFILES" / "SPDATA" / "DIRLIST.LST"));
  std::string ending = std::string(kPrompt) + "\r\n";
  const std::string& output = session_->output();
  ASSERT_GE(output.size(), ending.size());
  EXPECT_EQ(output.substr(output.size() - ending.size()), ending);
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
  fixture::add_sample_sounds(root());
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
  EXPECT_NE(test::read_file(root() / "sound" / "prop.wav"),
            test::read_file(root() / "NEWFILES" / "SPDATA" / "PROP.W_V"));
}

// A job the program reports as not done keeps its message on the screen
// until a key (an arrow too) is pressed; then the next menu is drawn. One
// row a manager, each stopped by a read-only simulator file in the way.
TEST_F(TerminalTest, AReportedFailureStaysOnTheScreenUntilAKey) {
  struct Step {
    std::string_view keys;
    std::string_view then_shows;
  };
  struct Case {
    const char* manager;
    std::string_view read_only;  // below the FS5 root
    std::vector<Step> to_the_job;
    std::string_view job_keys;
    std::string_view said;
    std::string_view next_prompt;  // of the menu the key lets come
    std::vector<Step> leave;       // from there to the main menu
  };
  const Step main_menu = {"1\r", kKeyMenuPrompt};
  const Case cases[] = {
      {"panels",
       "panels/cesn_s.pnl",
       {main_menu, {"A", kKeyMenuPrompt}, {"C", "Enter a number, or 'X' and press Enter?"}},
       "1\r",
       "was not installed",
       kKeyMenuPrompt,
       {{"X", kPrompt}}},
      {"sounds",
       "sound/prop.wav",
       {{"2\r", "Enter your choice, and press Enter ?"}, {"1\r", "and press Enter?"}},
       "1\r",
       "was not replaced",
       kPrompt,
       {}},
      {"aircraft",
       "pilots/HOPPER.AIR",
       {{"3\r", kSlotMenuPrompt}},
       "1\r",
       "was not installed",
       kSlotMenuPrompt,
       {{"x\r", kPrompt}}},
  };
  fixture::add_sample_panels(root());
  fixture::add_sample_sounds(root());
  fixture::add_sample_aircraft(root());
  test::write_file(root() / "pilots" / "HOPPER.AIR", "the simulator's own, read-only");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manager);
    fs::permissions(root() / fs::path(c.read_only),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    start();
    for (const Step& step : c.to_the_job) answer(step.keys, step.then_shows);
    answer(c.job_keys, "Press any key to continue");
    EXPECT_NE(session_->since_mark().find(c.said), std::string::npos) << session_->since_mark();
    session_->mark();
    EXPECT_FALSE(session_->wait_for(kClear, kBriefly)) << "the screen was cleared without a key";
    answer("\x1b[A", c.next_prompt);  // a key lets the next menu come
    EXPECT_EQ(session_->since_mark().rfind(kClear, 0), 0u) << session_->since_mark();
    for (const Step& step : c.leave) answer(step.keys, step.then_shows);
    session_->type("x\r");
    expect_ends_cleanly();
    expect_terminal_as_found();
    fs::permissions(root() / fs::path(c.read_only), fs::perms::owner_write, fs::perm_options::add);
  }
  // With piped input the same failure waits for nothing and adds nothing:
  // the X after it is the main menu's.
  fs::permissions(root() / "sound" / "prop.wav", fs::perms::owner_write, fs::perm_options::remove);
  std::string transcript = test::run_program_in(root(), "2\n1\n1\nX\n");
  EXPECT_NE(transcript.find("was not replaced"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("Press any key"), std::string::npos) << transcript;
  ASSERT_GE(transcript.size(), kPrompt.size());
  EXPECT_EQ(transcript.substr(transcript.size() - kPrompt.size()), kPrompt) << "ends at the main menu";
}

// A menu that could not read what it shows says so before it draws, and
// the line stays until a key: a listing that home could not hold (a folder
// in its place), a record with a folder in its place since the start.
TEST_F(TerminalTest, WhatAMenuCouldNotReadStaysOnTheScreenUntilAKey) {
  struct Case {
    const char* what;
    const char* folder_in_place;  // in home
    bool after_the_start;
    std::string_view keys;
    std::string_view said;
    std::string_view next_prompt;
    std::string_view leave;  // from there to the main menu
  };
  const Case cases[] = {
      {"a listing", "DIRLIST.LST", false, "3\r",
       "The list was not made: NEWFILES\\SPDATA\\DIRLIST.LST: it is not a file.\r\n",
       kSlotMenuPrompt, "x\r"},
      {"a record", "PLANE.DAT", true, "1\r",
       "The panel record was not read: PLANE.DAT: it is not a file.\r\n", kKeyMenuPrompt, "X"},
  };
  fs::path home = root() / "NEWFILES" / "SPDATA";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path in_place = home / c.folder_in_place;
    std::string kept = fs::exists(in_place) ? test::read_file(in_place) : "";
    if (!c.after_the_start) fs::create_directory(in_place);
    start();
    if (c.after_the_start) {
      fs::remove(in_place);
      fs::create_directory(in_place);
    }
    answer(c.keys, "Press any key to continue");
    EXPECT_NE(session_->since_mark().find(c.said), std::string::npos) << session_->since_mark();
    session_->mark();
    EXPECT_FALSE(session_->wait_for(kClear, kBriefly)) << "the screen was cleared without a key";
    answer(" ", c.next_prompt);
    answer(c.leave, kPrompt);
    session_->type("x\r");
    expect_ends_cleanly();
    expect_terminal_as_found();
    fs::remove(in_place);
    if (!kept.empty()) test::write_file(in_place, kept);
  }
}

// An operation cut short by a crash is finished by the next start; on a
// terminal the line that says so stays until a key, before the main menu.
TEST_F(TerminalTest, TheStartsFinishedLineStaysOnTheScreenUntilAKey) {
  fixture::add_sample_panels(root());
  fs::path journal = store() / "JOURNAL.TXT";
  // The installation crashed at each change in turn until a crash leaves
  // its journal; the round after that runs nothing, which ends the search.
  HostFs host;
  FaultyFs crashing(host);
  test::at_every_fault_point(crashing, test::Fault::kCrash, [&](int64_t) {
    if (!fs::exists(journal)) test::run_program_in(root(), "1\nAC1\nX\nX\n", &crashing);
  });
  ASSERT_TRUE(fs::exists(journal)) << "no crash left the installation's journal";
  session_ = std::make_unique<TerminalSession>(TARNWICK_BINARY, root());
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
// they change nothing in either key menu: the key typed after them is the
// first one acted on, so exactly one new screen follows. So does a lone
// Escape.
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
  // Longer than the program waits for the rest of a sequence.
  constexpr double kLoneEscape = 0.25;
  start();
  answer("1\r", kKeyMenuPrompt);
  struct Menu {
    const char* name;
    bool lone_escape_too;
    std::string_view key_after;
    std::string_view next_shows;
  };
  const Menu menus[] = {
      {"the engine type menu", false, "A", "R.  Restore Original Panel."},
      {"its sub-menu", true, "X", "AIRCRAFT ENGINE TYPE MENU"},
  };
  for (const Menu& menu : menus) {
    SCOPED_TRACE(menu.name);
    session_->mark();
    for (std::string_view key : keys) session_->type(key);
    if (menu.lone_escape_too) {
      session_->type("\x1b");  // nothing follows it at once
      EXPECT_FALSE(session_->wait_for(kClear, kLoneEscape)) << session_->since_mark();
    }
    session_->type(menu.key_after);
    ASSERT_TRUE(session_->wait_for(menu.next_shows)) << session_->since_mark();
    ASSERT_TRUE(session_->wait_for(kKeyMenuPrompt)) << session_->since_mark();
    std::string shown = session_->since_mark();
    EXPECT_EQ(shown.rfind(kClear, 0), 0u) << shown;
    EXPECT_EQ(shown.find(kClear, kClear.size()), std::string::npos) << "acted on: " << shown;
  }
  answer("X", kPrompt);
  session_->type("x\r");
  expect_ends_cleanly();
  expect_terminal_as_found();
  EXPECT_EQ(test::read_file(root() / "NEWFILES" / "SPDATA" / "PLANE.DAT").substr(0, 13),
            "A 0 Default\r\n");
}

// Ctrl-Z stops the program with the terminal as it was found; continued,
// it draws its screen again and the key menu takes single keys as before,
// from the moment the screen is back.
TEST_F(TerminalTest, AStopInAKeyMenuPutsTheTerminalBackAndContinuingResumesKeyMode) {
  start();
  answer("1\r", kKeyMenuPrompt);
  stop_and_continue(kKeyMenuPrompt);
  std::string redraw = session_->since_mark();
  size_t cleared = redraw.find(kClear);
  ASSERT_NE(cleared, std::string::npos) << redraw;
  EXPECT_NE(redraw.find("AIRCRAFT ENGINE TYPE MENU", cleared), std::string::npos) << redraw;
  answer("A", "C.  Change Panel.");  // at once, without Enter
  EXPECT_EQ(session_->since_mark().rfind(kClear, 0), 0u) << "no echo: " << session_->since_mark();
  answer("XX", kPrompt);
  session_->type("x\r");
  expect_ends_cleanly();
  expect_terminal_as_found();
}

// Stopped and continued while a failure waits for its key, the program
// draws the screen as the terminal showed it: the answer typed at the
// list's prompt ends its line, and the failure line stands on its own.
TEST_F(TerminalTest, AStopAtAFailuresWaitDrawsTheAnswerAndTheLineAsTheyWere) {
  fixture::add_sample_sounds(root());
  fs::permissions(root() / "sound" / "prop.wav",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  start();
  answer("2\r", "Enter your choice, and press Enter ?");
  answer("1\r", "and press Enter?");
  answer("1\r", "Press any key to continue");
  stop_and_continue("Press any key to continue");
  std::string redraw = session_->since_mark();
  size_t said = redraw.find("The sound was not replaced");
  ASSERT_NE(said, std::string::npos) << redraw;
  ASSERT_GE(said, 4u);
  EXPECT_EQ(redraw.substr(said - 4, 4), "?1\r\n") << "glued to the prompt: " << redraw;
  answer("q", kPrompt);
  session_->type("x\r");
  expect_ends_cleanly();
  expect_terminal_as_found();
}

}  // namespace
}  // namespace tarnwick
