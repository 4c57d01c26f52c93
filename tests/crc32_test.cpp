// The checksum the program's own files carry: the standard CRC-32, so that
// a file's value can be checked with any tool, and continued over pieces.
#include "platform/crc32.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/outcome.h"

namespace tarnwick {
namespace {

TEST(Crc32Test, GivesTheStandardValuesAndContinuesOverPieces) {
  EXPECT_EQ(crc32_of(""), 0u);
  EXPECT_EQ(crc32_of("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32_of("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  uint32_t pieces = crc32_update(0, "12345", 5);
  EXPECT_EQ(crc32_update(pieces, "6789", 4), 0xCBF43926u);
}

// A file past the size limit is no full disk: freeing space would not help.
TEST(CauseTest, ASizeLimitIsToldApartFromAFullDisk) {
  EXPECT_EQ(cause_of_error(ENOSPC), Cause::kDiskFull);
  EXPECT_EQ(cause_of_error(EFBIG), Cause::kTooLarge);
  EXPECT_NE(cause_text(Cause::kTooLarge), cause_text(Cause::kDiskFull));
}

}  // namespace
}  // namespace tarnwick
