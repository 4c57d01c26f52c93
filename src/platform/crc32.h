// CRC-32 (the polynomial of zip, PNG and Ethernet, reflected, 0xEDB88320),
// so that the program's own files can tell when they were damaged and a
// file can be told from what was installed without reading its source.
//
// crc32_update continues a checksum over more bytes: start from 0, and the
// result of each call is the CRC-32 of everything given so far.
#ifndef TARNWICK_PLATFORM_CRC32_H_
#define TARNWICK_PLATFORM_CRC32_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarnwick {

uint32_t crc32_update(uint32_t crc, const void* data, size_t size);

inline uint32_t crc32_of(std::string_view bytes) {
  return crc32_update(0, bytes.data(), bytes.size());
}

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_CRC32_H_
