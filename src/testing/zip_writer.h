// Zip archives made by tests, whole or damaged on purpose.
//
// A test states each member (name, bytes, how it is packed) and whatever
// the member's headers should get wrong; `make_zip` lays the archive out
// as a zip tool would (local headers and data, then the directory, then
// the end record). The shape's switches damage the archive as a whole.
#ifndef TARNWICK_TESTING_ZIP_WRITER_H_
#define TARNWICK_TESTING_ZIP_WRITER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::test {

inline constexpr uint16_t kZipStored = 0;
inline constexpr uint16_t kZipDeflated = 8;

struct ZipMember {
  std::string name = {};
  std::string content = {};
  uint16_t method = kZipDeflated;  // any other number: `content` stored as is under it
  uint32_t unix_mode = 0;          // made on Unix with these mode bits (0: made on DOS)
  bool utf8 = false;
  bool encrypted = false;
  bool data_descriptor = false;  // sizes and CRC after the data, not in the local header
  std::optional<uint32_t> stated_size = {};  // what the headers say the size is
  std::optional<uint32_t> stated_crc = {};
};

struct ZipShape {
  bool every_entry_at_first_data = false;  // every central entry points at member 0
  bool zip64_end = false;                  // a zip64 end record and locator, counts 0xFFFF
  uint16_t disk_number = 0;                // a part of a split archive
  std::string comment = {};
};

std::string make_zip(const std::vector<ZipMember>& members, const ZipShape& shape = {});

// `text` packed as a raw deflate stream, as a zip member holds it.
std::string deflated(const std::string& text);

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTING_ZIP_WRITER_H_
