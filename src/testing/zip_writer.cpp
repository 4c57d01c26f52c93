/*
 * Builds a zip archive in one string, front to back. `make_zip` first writes each member's local
 * header and data, keeping in `placed` the offset and field values it used; from those records it
 * then writes the central directory, followed by an optional zip64 record and locator and the end
 * record. Since both headers of a member draw on `placed`, a misstated CRC or size is normally the
 * same in both. Numbers go out low byte first through the `put` helpers.
 */
#include "testing/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace tarnwick::test {
namespace {

// Only the low 16 bits are written: 70000 would go out as 4464.
void put16(std::string* out, uint32_t value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>((value >> 8) & 0xFF));
}
void put32(std::string* out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}
void put64(std::string* out, uint64_t value) {
  put32(out, static_cast<uint32_t>(value));
  put32(out, static_cast<uint32_t>(value >> 32));
}

constexpr uint16_t kVersion = 20;
constexpr uint16_t kMadeOnUnix = 3 << 8 | kVersion;

// `crc` and `size` are what the headers say, which a member may set apart from its data;
// `compressed` is the real packed length.
struct Placed {
  uint32_t offset;
  uint32_t crc;
  uint32_t compressed;
  uint32_t size;
  uint16_t flags;
};

}  // namespace

std::string deflated(const std::string& text) {
  z_stream stream{};
  // Negative window bits give a raw stream, without the zlib header and checksum that a zip member
  // does not hold.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // `deflateBound` allows for the worst case, so a single `Z_FINISH` call can take the whole text;
  // the string is then cut to `total_out`.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

std::string make_zip(const std::vector<ZipMember>& members, const ZipShape& shape) {
  std::string out;
  std::vector<Placed> placed;
  for (const ZipMember& member : members) {
    std::string data = member.method == kZipDeflated ? deflated(member.content) : member.content;
    uint32_t crc =
        static_cast<uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(member.content.data()),
                                      static_cast<uInt>(member.content.size())));
    Placed place{
        static_cast<uint32_t>(out.size()), member.stated_crc.value_or(crc),
        static_cast<uint32_t>(data.size()),
        member.stated_size.value_or(static_cast<uint32_t>(member.content.size())),
        static_cast<uint16_t>((member.encrypted ? 1 : 0) | (member.data_descriptor ? 1 << 3 : 0) |
                              (member.utf8 ? 1 << 11 : 0))};
    put32(&out, 0x04034b50);
    put16(&out, kVersion);
    put16(&out, place.flags);
    put16(&out, member.method);
    put32(&out, 0);  // time and date
    put32(&out, member.data_descriptor ? 0 : place.crc);
    put32(&out, member.data_descriptor ? 0 : place.compressed);
    put32(&out, member.data_descriptor ? 0 : place.size);
    put16(&out, static_cast<uint32_t>(member.name.size()));
    put16(&out, 0);
    out += member.name;
    out += data;
    if (member.data_descriptor) {
      put32(&out, 0x08074b50);
      put32(&out, place.crc);
      put32(&out, place.compressed);
      put32(&out, place.size);
    }
    placed.push_back(place);
  }
  uint64_t directory_start = out.size();
  for (size_t i = 0; i < members.size(); ++i) {
    const ZipMember& member = members[i];
    // With the switch on, an entry takes member 0's offset, sizes, CRC and flags but keeps its own
    // name and method.
    const Placed& place = shape.every_entry_at_first_data ? placed[0] : placed[i];
    put32(&out, 0x02014b50);
    put16(&out, member.unix_mode != 0 ? kMadeOnUnix : kVersion);
    put16(&out, kVersion);
    put16(&out, place.flags);
    put16(&out, member.method);
    put32(&out, 0);
    put32(&out, place.crc);
    put32(&out, place.compressed);
    put32(&out, place.size);
    put16(&out, static_cast<uint32_t>(member.name.size()));
    put16(&out, 0);
    put16(&out, 0);
    put16(&out, shape.disk_number);
    put16(&out, 0);
    // The Unix mode sits in the high half; the low half, where DOS attributes go, stays 0.
    put32(&out, member.unix_mode << 16);
    put32(&out, place.offset);
    out += member.name;
  }
  uint64_t directory_size = out.size() - directory_start;
  uint32_t count = static_cast<uint32_t>(members.size());
  if (shape.zip64_end) {
    uint64_t record = out.size();
    put32(&out, 0x06064b50);
    // The record is 56 bytes long, and this field leaves out the signature and itself: 56 - 12 =
    // 44.
    put64(&out, 44);
    put16(&out, kVersion);
    put16(&out, kVersion);
    put32(&out, 0);
    put32(&out, 0);
    put64(&out, count);
    put64(&out, count);
    put64(&out, directory_size);
    put64(&out, directory_start);
    put32(&out, 0x07064b50);
    put32(&out, 0);
    put64(&out, record);
    put32(&out, 1);
    // All ones in the 16-bit counts refer a reader to the zip64 record; the size and start below
    // keep their real values.
    count = 0xFFFF;
  }
  put32(&out, 0x06054b50);
  put16(&out, shape.disk_number);
  put16(&out, shape.disk_number);
  put16(&out, count);
  put16(&out, count);
  put32(&out, static_cast<uint32_t>(directory_size));
  put32(&out, static_cast<uint32_t>(directory_start));
  put16(&out, static_cast<uint32_t>(shape.comment.size()));
  out += shape.comment;
  return out;
}

}  // namespace tarnwick::test
