#include "platform/console.h"
#include "testing/scripted_console_io.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(Console, ClearScreenIsOneFormFeedOffATerminal) {
  ScriptedConsoleIo pipe("");
  Console console(pipe);
  console.write("a");
  console.clear_screen();
  console.flush();
  EXPECT_EQ(pipe.output(), "a\f");

  ScriptedConsoleIo terminal("", /*terminal=*/true);
  Console on_terminal(terminal);
  on_terminal.clear_screen();
  on_terminal.flush();
  // Cursor to the top left, then erase the whole screen.
  EXPECT_EQ(terminal.output(), "\x1b[H\x1b[2J");
}

TEST(Console, OutputIsFlushedBeforeEveryRead) {
  ScriptedConsoleIo pipe("word");
  Console console(pipe);
  console.write("prompt ?");
  // Still empty: the text is only buffered, so the read below must be what sends it.
  EXPECT_EQ(pipe.output(), "");
  console.read_word();
  EXPECT_EQ(pipe.output(), "prompt ?");
}

TEST(Console, WordsAndKeysShareOneStreamOffATerminal) {
  ScriptedConsoleIo pipe("12 ab\ncd");
  Console console(pipe);
  // The word ends before the space and leaves it in the stream, where the next key finds it.
  EXPECT_EQ(console.read_word(), "12");
  EXPECT_EQ(console.read_key(), ' ');  // the very next byte, whatever it is
  EXPECT_EQ(console.read_key(), 'a');
  // The key before took the 'a', so only the rest of "ab" is left as a word.
  EXPECT_EQ(console.read_word(), "b");
  EXPECT_EQ(console.read_key(), '\n');
  EXPECT_EQ(console.read_word(), "cd");
  EXPECT_EQ(console.read_word(), "");
  EXPECT_TRUE(console.at_end());
  EXPECT_EQ(console.read_key(), 'X');
  EXPECT_EQ(console.read_key(), 'X');
}

TEST(Console, KeysOnATerminalDoNotSeeWordsTypedAhead) {
  // On a terminal the key comes from the device, not from the word buffer.
  ScriptedConsoleIo terminal("1 2\n", /*terminal=*/true);
  Console console(terminal);
  EXPECT_EQ(console.read_word(), "1");
  // The whole line was taken into the word buffer; the device is empty.
  EXPECT_EQ(console.read_key(), 'X');
  // Meeting the end of input on the device did not throw away the words already buffered.
  EXPECT_EQ(console.read_word(), "2");
}

TEST(Console, PaddedItemsAreLeftAligned) {
  ScriptedConsoleIo pipe("");
  Console console(pipe);
  // "AB" gets three spaces to fill 5 columns; "TOOLONG" is wider than 3 and is written whole,
  // neither cut nor followed by a space.
  console.write_padded("AB", 5);
  console.write_padded("TOOLONG", 3);
  console.write_int(-42);
  console.flush();
  EXPECT_EQ(pipe.output(), "AB   TOOLONG-42");
}

// The keys a terminal sends as escape sequences are read whole and passed
// over, so the key after one is the next key read.
TEST(Console, EscapeSequencesOnATerminalAreNoKeys) {
  struct Case {
    const char* name;
    std::string typed;
  };
  // The escape and the "c" of alt-c are separate literals because c is a hex digit and would
  // otherwise be read as part of \x1b.
  const Case cases[] = {
      {"up arrow", "\x1b[A"},
      {"left arrow in application mode", "\x1bOD"},
      {"ctrl-right, with parameters", "\x1b[1;5C"},
      {"F1", "\x1bOP"},
      {"F1 with a modifier, old xterm form", "\x1bO2P"},
      {"F5", "\x1b[15~"},
      {"F1 on the Linux console", "\x1b[[A"},
      {"alt-c", "\x1b" "c"},
      {"alt-up", "\x1b\x1b[A"},
      {"two arrows", "\x1b[A\x1b[B"},
      {"a sequence cut short by the next", "\x1b[1\x1b[A"},
  };
  for (const Case& c : cases) {
    // The Y shows where reading stopped: had "\x1b[1;5C" been taken as ended at the '1', the ';'
    // would come back as the key instead.
    ScriptedConsoleIo terminal(c.typed + "Y", /*terminal=*/true);
    Console console(terminal);
    EXPECT_EQ(console.read_key(), 'Y') << c.name;
  }
  ScriptedConsoleIo lone_escape("\x1b", /*terminal=*/true);
  Console console(lone_escape);
  EXPECT_EQ(console.read_key(), 'X') << "a lone Escape, then the end of input";
}

TEST(Console, OffATerminalAnEscapeSequenceIsBytesAsEver) {
  ScriptedConsoleIo pipe("\x1b[A");
  Console console(pipe);
  EXPECT_EQ(console.read_key(), '\x1b');
  EXPECT_EQ(console.read_key(), '[');
  EXPECT_EQ(console.read_key(), 'A');
}

TEST(Console, ANotedFailureWaitsForAKeyBeforeTheNextClearOnATerminal) {
  const std::string clear = "\x1b[H\x1b[2J";
  // The arrow is for the wait and the Q for the read after it; an arrow taken only in part would
  // leave '[' or 'A' to be read.
  ScriptedConsoleIo terminal("\x1b[AQ", /*terminal=*/true);
  Console console(terminal);
  console.write("PROP.WAV was not replaced: the disk is full.");
  console.note_failure();
  console.clear_screen();
  EXPECT_EQ(terminal.output(), "PROP.WAV was not replaced: the disk is full.\n"
                               "Press any key to continue" + clear);
  EXPECT_EQ(console.read_key(), 'Q') << "an arrow is a key to go on with, taken whole";
  // Drops the output so far, so that the second clear is compared alone.
  terminal.clear_output();
  console.clear_screen();
  EXPECT_EQ(terminal.output(), clear) << "the mark is forgotten after one wait";
}

TEST(Console, PipedInputNeverWaitsAfterAFailure) {
  ScriptedConsoleIo pipe("1\n");
  Console console(pipe);
  console.write("The panel was not installed: the disk is full.\n");
  console.note_failure();
  console.clear_screen();
  console.flush();
  EXPECT_EQ(pipe.output(), "The panel was not installed: the disk is full.\n\f");
  // A wait would have eaten the "1", and each later answer in a piped script would reach the wrong
  // question.
  EXPECT_EQ(console.read_word(), "1") << "no input was taken";
}

// A terminal on which the program is stopped and continued once, in the
// middle of its first key read, and that logs when key mode is asked for.
// Its typed line is read as words; its one key is "A".
class StoppedOnceTerminal : public ConsoleIo {
 public:
  explicit StoppedOnceTerminal(std::string line) : line_(std::move(line)) {}
  long read_input(char* buffer, size_t size) override {
    size_t got = line_.copy(buffer, size);
    line_.erase(0, got);
    return static_cast<long>(got);
  }
  int read_terminal_key() override {
    if (!stopped_) {
      stopped_ = true;
      return kContinued;
    }
    return 'A';
  }
  void write_output(const char* data, size_t size) override { log_.append(data, size); }
  void enter_key_mode() override { log_.append("[key mode]"); }
  void clear_terminal() override { log_.append("[clear]"); }
  bool input_is_terminal() const override { return true; }
  bool output_is_terminal() const override { return true; }
  const std::string& log() const { return log_; }

 private:
  std::string line_;
  bool stopped_ = false;
  std::string log_;
};

// Continued in a key read, the screen comes back with key mode already
// set, so a key typed as soon as the prompt shows is not echoed; continued
// at "Press any key", the screen keeps the answer the terminal echoed, so
// the failure line after it does not stick to the prompt.
TEST(Console, AContinueDrawsTheScreenAgainAsTheTerminalShowedIt) {
  StoppedOnceTerminal key_menu("");
  Console in_key_menu(key_menu);
  in_key_menu.write("Enter your choice ?");
  EXPECT_EQ(in_key_menu.read_key(), 'A');
  EXPECT_EQ(key_menu.log(), "[key mode]Enter your choice ?[key mode][clear]Enter your choice ?");

  StoppedOnceTerminal word_menu("1\n");
  Console console(word_menu);
  console.write("press Enter?");
  EXPECT_EQ(console.read_word(), "1");
  console.write("The sound was not replaced.\n");
  console.note_failure();
  console.clear_screen();  // the wait: continued in it, then 'A'
  EXPECT_NE(word_menu.log().find("[clear]press Enter?1\nThe sound was not replaced.\n"
                                 "Press any key to continue"),
            std::string::npos)
      << word_menu.log();
}

}  // namespace
}  // namespace tarnwick
