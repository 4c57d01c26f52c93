/*
 * Checks how a typed word becomes a choice, first with choice_of_word on single words and then
 * with read_choice taking words from console input. Successive read_choice calls on one Dos share
 * its input position, so each expectation depends on the calls before it. LongWordIo replaces the
 * real console for the last test and makes up its input on demand, which keeps the test's own
 * memory use out of the measurement.
 */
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
  // The second character can spoil the first: "1a" and "1." give 0, while "123" gives 12 because
  // the 3 does not count. A leading x or X gives 99 whatever follows.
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

// An input of one word of `length` digits and then " 7", made up as it is
// read, so that the test itself holds none of it.
class LongWordIo : public ConsoleIo {
 public:
  explicit LongWordIo(size_t length) : length_(length) {}
  long read_input(char* buffer, size_t size) override {
    const std::string tail = " 7\n";
    size_t given = 0;
    for (; given < size && position_ < length_ + tail.size(); ++given, ++position_) {
      // The digits run from 1 to 9 and start over, so the long word begins "12" and must read as
      // 12; the tail then supplies the 7.
      buffer[given] = position_ < length_ ? static_cast<char>('1' + position_ % 9)
                                          : tail[position_ - length_];
    }
    return static_cast<long>(given);
  }
  void write_output(const char*, size_t) override {}
  bool input_is_terminal() const override { return false; }
  bool output_is_terminal() const override { return false; }
  int read_terminal_key() override { return -1; }

 private:
  size_t length_;
  size_t position_ = 0;
};

TEST(ReadChoice, AWordOfAnyLengthIsReadInConstantMemory) {
  constexpr size_t kLength = size_t{128} << 20;
  test::TempDir dir;
  HostFs host;
  LongWordIo io(kLength);
  Console console(io);
  Dos dos(host, console, dir.str());
  // Taken before the first read, so that only growth of the peak during the reads counts.
  long before = test::peak_memory_kib();
  EXPECT_EQ(read_choice(dos), 12);
  EXPECT_EQ(read_choice(dos), 7);
  EXPECT_EQ(read_choice(dos), kExitChoice);
  EXPECT_LT(test::peak_memory_kib() - before, 32 * 1024);  // far below the word's 128 MiB
}

}  // namespace
}  // namespace tarnwick
