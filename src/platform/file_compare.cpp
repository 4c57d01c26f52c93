#include "platform/file_compare.h"

#include <cstring>
#include <memory>

namespace tarnwick {
namespace {

// Fills `chunk` as far as the file allows; the bytes read, -1 on an error.
long read_chunk(RawFs& fs, int handle, char* chunk, size_t size) {
  size_t filled = 0;
  while (filled < size) {
    long got = fs.read(handle, chunk + filled, size - filled);
    if (got < 0) return -1;
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  return static_cast<long>(filled);
}

}  // namespace

Outcome compare_host_files(RawFs& fs, const std::string& a, const std::string& b, bool* same,
                           bool* a_unreadable) {
  *same = false;
  bool ignored = false;
  if (a_unreadable == nullptr) a_unreadable = &ignored;
  *a_unreadable = false;
  int in_a = fs.open_read(a);
  if (in_a < 0) {
    *a_unreadable = true;
    return Outcome::failure(cause_of_read_error(fs.last_error()));
  }
  int in_b = fs.open_read(b);
  if (in_b < 0) {
    Outcome failed = Outcome::failure(cause_of_read_error(fs.last_error()));
    fs.close(in_a);
    return failed;
  }
  Outcome read = Outcome::success();
  // Left unwritten until read into: a short file touches only a page.
  constexpr size_t kChunk = 1 << 16;
  std::unique_ptr<char[]> chunk_a(new char[kChunk]), chunk_b(new char[kChunk]);
  for (;;) {
    long got_a = read_chunk(fs, in_a, chunk_a.get(), kChunk);
    long got_b = got_a < 0 ? 0 : read_chunk(fs, in_b, chunk_b.get(), kChunk);
    if (got_a < 0 || got_b < 0) {
      read = Outcome::failure(cause_of_read_error(fs.last_error()));
      *a_unreadable = got_a < 0;
      break;
    }
    if (got_a != got_b ||
        std::memcmp(chunk_a.get(), chunk_b.get(), static_cast<size_t>(got_a)) != 0) {
      break;
    }
    // A chunk that came short ended both files (read_chunk stops short
    // only at the end): nothing more to read.
    if (static_cast<size_t>(got_a) < kChunk) {
      *same = true;
      break;
    }
  }
  fs.close(in_a);
  fs.close(in_b);
  return read;
}

bool same_bytes(RawFs& fs, const std::string& a, const std::string& b) {
  bool same = false;
  return compare_host_files(fs, a, b, &same) && same;
}

}  // namespace tarnwick
