#include "platform/crc32.h"

#include <zlib.h>

namespace tarnwick {

// zlib's, which reads several bytes a step: the program checksums whole
// sounds of hundreds of MiB.
uint32_t crc32_update(uint32_t crc, const void* data, size_t size) {
  return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef*>(data), size));
}

}  // namespace tarnwick
