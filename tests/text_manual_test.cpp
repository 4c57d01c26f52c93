// The manual as the Windows zip ships it, beside the program: the manual
// page rendered as plain text that any Windows editor shows as it is.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace tarnwick {
namespace {

TEST(TextManual, IsTheManualPageAsPlainTextWithDosLineEnds) {
#ifndef TARNWICK_TEXT_MANUAL
  GTEST_SKIP() << "groff is not installed here, so no text manual was made";
#else
  std::string text = test::read_file(TARNWICK_TEXT_MANUAL);
  for (const char* part : {"NAME", "SYNOPSIS", "OPTIONS", "STATUS", "tarnwick --status"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.find("\n."), std::string::npos) << "the page's source, not its text";
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool line_end = c == '\n' && i > 0 && text[i - 1] == '\r';
    bool printable = c >= ' ' && c <= '~';
    ASSERT_TRUE(printable || line_end || (c == '\r' && text[i + 1] == '\n'))
        << "byte " << int{c} << " at " << i << ": " << text.substr(i < 40 ? 0 : i - 40, 80);
  }
#endif
}

}  // namespace
}  // namespace tarnwick
