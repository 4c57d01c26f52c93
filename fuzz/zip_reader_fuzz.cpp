// Any bytes as a zip archive: the directory is read and every entry within
// the limits is read into a counting sink, and nothing crashes, reads
// outside the bytes, or hands on more than an entry declares.
#include <string_view>

#include "fuzz_target.h"
#include "zip/zip_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxEntries = 2000;
  constexpr uint64_t kLimit = 1 << 20;  // small, so that a run stays quick
  std::string_view archive(reinterpret_cast<const char*>(data), size);
  tarnwick::zip::ZipListing listing = tarnwick::zip::list_zip_entries(archive, kMaxEntries);
  fuzz_check(listing.problem.ok() || listing.entries.empty());
  fuzz_check(listing.entries.size() <= kMaxEntries);
  for (const tarnwick::zip::ZipEntry& entry : listing.entries) {
    fuzz_check(entry.data_offset + entry.compressed_size <= size);
    uint64_t handed = 0;
    tarnwick::zip::ZipProblem read =
        tarnwick::zip::read_zip_entry(archive, entry, kLimit, [&](std::string_view chunk) {
          handed += chunk.size();
          return true;
        });
    fuzz_check(handed <= entry.size);
    fuzz_check(!read.ok() || handed == entry.size);
  }
  return 0;
}
