// Names between UTF-8 and the UTF-16 of the Windows API: every name a
// Windows folder can hold comes back unchanged, and bytes that name nothing
// are refused rather than guessed at.
#include "platform/wide_text.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(WideText, EveryWideNameComesBackUnchanged) {
  struct Case {
    std::u16string wide;
    std::string narrow;
  };
  const Case cases[] = {
      {u"CESN_S.PNL", "CESN_S.PNL"},
      {u"\u00e9t\u00e9.pnl", "\xc3\xa9t\xc3\xa9.pnl"},
      {u"\u20ac", "\xe2\x82\xac"},
      {u"\U0001F6E9.wav", "\xf0\x9f\x9b\xa9.wav"},  // a surrogate pair
      {std::u16string(1, char16_t(0xD83D)) + u"x", "\xed\xa0\xbdx"},  // unpaired high
      {std::u16string(1, char16_t(0xDC00)), "\xed\xb0\x80"},          // unpaired low
      {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xed\xb0\x80\xed\xa0\x80"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(narrow_from_utf16(c.wide), c.narrow);
    std::u16string back;
    ASSERT_TRUE(utf16_from_narrow(c.narrow, &back)) << c.narrow;
    EXPECT_EQ(back, c.wide) << c.narrow;
  }
}

TEST(WideText, BytesThatAreNoNameAreRefused) {
  for (const char* narrow : {
           "\x80",                      // a continuation byte alone
           "\xc3",                      // a sequence cut short
           "\xc0\xaf",                  // an overlong "/"
           "\xe0\x80\xaf",              // another one
           "\xf4\x90\x80\x80",          // beyond U+10FFFF
           "\xff",                      // never in UTF-8
           "\xed\xa0\xbd\xed\xb2\xa9",  // a pair spelled as two code points
       }) {
    std::u16string wide;
    EXPECT_FALSE(utf16_from_narrow(narrow, &wide)) << testing::PrintToString(narrow);
  }
}

// Text is handed to the console in pieces that never split a character,
// and every piece of any bytes at all is at least one byte long.
TEST(WideText, PiecesNeverSplitACharacterAndAlwaysMoveOn) {
  struct Case {
    std::string text;
    size_t limit;
    size_t piece;
  };
  const std::string euro = "\xe2\x82\xac";
  const Case cases[] = {
      {"abc", 8, 3},
      {"abcdef", 4, 4},
      {"ab" + euro, 3, 2},                       // the cut would split the euro sign
      {"ab" + euro + "x", 5, 5},                 // it ends right at the cut
      {"\xf0\x9f\x9b\xa9x", 3, 3},  // a character longer than the piece: cut all the same
      {std::string(1 << 20, '\x80') + "x", 1 << 20, 1 << 20},  // a megabyte of no UTF-8
      {std::string(8, '\xff'), 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_piece_size(c.text, c.limit), c.piece) << c.text.size() << " " << c.limit;
  }
}

}  // namespace
}  // namespace tarnwick
