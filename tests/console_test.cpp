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
  EXPECT_EQ(terminal.output(), "\x1b[H\x1b[2J");
}

TEST(Console, OutputIsFlushedBeforeEveryRead) {
  ScriptedConsoleIo pipe("word");
  Console console(pipe);
  console.write("prompt ?");
  EXPECT_EQ(pipe.output(), "");
  console.read_word();
  EXPECT_EQ(pipe.output(), "prompt ?");
}

TEST(Console, WordsAndKeysShareOneStreamOffATerminal) {
  ScriptedConsoleIo pipe("12 ab\ncd");
  Console console(pipe);
  EXPECT_EQ(console.read_word(), "12");
  EXPECT_EQ(console.read_key(), ' ');  // the very next byte, whatever it is
  EXPECT_EQ(console.read_key(), 'a');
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
  EXPECT_EQ(console.read_word(), "2");
}

TEST(Console, PaddedItemsAreLeftAligned) {
  ScriptedConsoleIo pipe("");
  Console console(pipe);
  console.write_padded("AB", 5);
  console.write_padded("TOOLONG", 3);
  console.write_int(-42);
  console.flush();
  EXPECT_EQ(pipe.output(), "AB   TOOLONG-42");
}

}  // namespace
}  // namespace tarnwick
