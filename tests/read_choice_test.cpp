#include "menu/read_choice.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarnwick {
namespace {

TEST(ReadChoice, WordsDecidedByTheirFirstTwoCharacters) {
  struct Case {
    const char* word;
    int choice;
  };
  const Case cases[] = {
      {"1", 1},      {"01", 1},     {"05", 5},     {"1.", 0},   {"1a", 0},
      {"x", 99},     {"X", 99},     {"xyz", 99},   {"Xit", 99}, {"exit", 0},
      {"99", 99},    {"100", 10},   {"123", 12},   {"0", 0},    {"-1", 0},
      {"4", 4},      {"A", 0},      {"\xb9", 0},   {"9\xb9", 0},
      {"1234567890123456789012345678901234567890", 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choice_of_word(c.word), c.choice) << c.word;
  }
}

TEST(ReadChoice, ReadsOneWordAndLeavesTheRestOfTheLine) {
  test::TempDir dir;
  test::Session session(dir.path(), "  \n\n   3 1\n\t12345\n");
  EXPECT_EQ(read_choice(session.dos), 3);
  EXPECT_EQ(read_choice(session.dos), 1);
  EXPECT_EQ(read_choice(session.dos), 12);
  // The end of input reads as X, however often it is asked.
  EXPECT_EQ(read_choice(session.dos), kExitChoice);
  EXPECT_EQ(read_choice(session.dos), kExitChoice);
  EXPECT_EQ(session.output(), "");  // read_choice writes nothing
}

TEST(ReadChoice, LastWordWithoutLineEndStillCounts) {
  test::TempDir dir;
  test::Session session(dir.path(), "2");
  EXPECT_EQ(read_choice(session.dos), 2);
  EXPECT_EQ(read_choice(session.dos), kExitChoice);
}

}  // namespace
}  // namespace tarnwick
