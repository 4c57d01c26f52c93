/*
 * Lists a zip archive held in memory and unpacks its entries through a sink. Listing works from
 * the back: the end record gives the directory, the directory gives the entries, and only when all
 * of them are read are the local headers compared with them and the data ranges checked for
 * overlap. That second pass fills in `data_offset`, which reading an entry depends on. Reading
 * then goes through zlib or straight from the archive, 64 KiB at a time, with a running CRC
 * compared at the end. Faults are returned as values, and the first one met ends the call.
 */
#include "zip/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace tarnwick::zip {
namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
// The sizes of the fixed parts only; names, extra fields and comments follow them with lengths of
// their own.
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kLongestComment = 0xFFFF;
constexpr uint16_t kZip64ExtraId = 0x0001;

constexpr uint16_t kFlagEncrypted = 1 << 0;
constexpr uint16_t kFlagDataDescriptor = 1 << 3;
constexpr uint16_t kFlagStrongEncryption = 1 << 6;
constexpr uint16_t kFlagUtf8 = 1 << 11;

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kAesEncrypted = 99;  // WinZip's AES: encrypted, whatever packs it

constexpr uint8_t kHostUnix = 3;
// File type bits of a Unix mode, in octal: 0120777 & 0170000 is 0120000, a link.
constexpr uint32_t kUnixTypeMask = 0170000;
constexpr uint32_t kUnixFile = 0100000;
constexpr uint32_t kUnixFolder = 0040000;
constexpr uint32_t kUnixLink = 0120000;
constexpr uint32_t kDosFolderAttribute = 0x10;

struct MethodName {
  uint16_t method;
  std::string_view name;
};
// Methods 0 and 8 have no row, since the reader unpacks them; asked for 8, `zip_method_name` falls
// back to "packed by method 8".
constexpr MethodName kMethodNames[] = {
    {1, "shrunk"},   {2, "reduced"},   {3, "reduced"},   {4, "reduced"},          {5, "reduced"},
    {6, "imploded"}, {7, "tokenized"}, {9, "deflate64"}, {10, "PKWARE-imploded"}, {12, "bzip2"},
    {14, "LZMA"},    {18, "TERSE"},    {19, "LZ77"},     {93, "Zstandard"},       {95, "xz"},
    {96, "JPEG"},    {97, "WavPack"},  {98, "PPMd"},
};

// Little-endian fields at `at` of `bytes`; the caller has checked the range.
uint16_t u16(std::string_view bytes, size_t at) {
  // The casts to `uint8_t` come first because `char` may be signed: a low byte of 0xFF would
  // otherwise widen to -1 and set every higher bit. The bytes 34 12 (hex) give 0x1234.
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                     << 8);
}
uint32_t u32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(u16(bytes, at)) | static_cast<uint32_t>(u16(bytes, at + 2)) << 16;
}

// The length is compared with what is left, not added to `at`, so no sum can wrap. For 100 bytes,
// 10 at 90 fit and 11 do not; an `at` of 101 fails before the subtraction could go below zero.
bool fits(std::string_view bytes, uint64_t at, uint64_t length) {
  return at <= bytes.size() && length <= bytes.size() - at;
}

// Starts from a fresh listing, so entries gathered before the fault are dropped.
ZipListing failed(ZipFault fault, std::string entry = {}, uint16_t method = 0) {
  ZipListing listing;
  listing.problem = {fault, std::move(entry), method};
  return listing;
}

// The end record's place: the last one whose comment reaches exactly to the
// archive's end, searched in the last 64 KiB as the format allows.
bool find_end_record(std::string_view archive, size_t* at) {
  if (archive.size() < kEndRecordSize) return false;
  size_t last = archive.size() - kEndRecordSize;
  size_t first = last > kLongestComment ? last - kLongestComment : 0;
  // Runs from `last` down to `first`, both included. The test comes before the decrement, so the
  // loop also ends properly when `first` is 0, where `place >= 0` would always hold for an
  // unsigned number.
  for (size_t place = last + 1; place-- > first;) {
    // The signature alone could be bytes of a comment, so the comment length must also lead
    // exactly to the archive's end. Reading it is in range because `place` is never above `last`.
    if (u32(archive, place) == kEndSignature &&
        place + kEndRecordSize + u16(archive, place + 20) == archive.size()) {
      *at = place;
      return true;
    }
  }
  return false;
}

// Walks blocks of a 2-byte id, a 2-byte length and the data: a block at 0 with length 5 puts the
// next at 9. Each step moves on by at least 4, so the walk ends, and a length that runs past the
// end just stops it.
bool has_zip64_extra(std::string_view extra) {
  for (size_t at = 0; at + 4 <= extra.size();) {
    uint16_t id = u16(extra, at);
    uint16_t length = u16(extra, at + 2);
    if (id == kZip64ExtraId) return true;
    at += 4 + static_cast<size_t>(length);
  }
  return false;
}

// A Unix type of link, folder or device decides at once. A plain file or a type of 0 goes on to
// the name and the DOS attribute, so an entry marked as a Unix file is still a folder if its name
// ends in a slash.
EntryKind kind_of(uint16_t made_by, uint32_t external, std::string_view name) {
  if (made_by >> 8 == kHostUnix) {
    uint32_t type = (external >> 16) & kUnixTypeMask;
    if (type == kUnixLink) return EntryKind::kLink;
    if (type == kUnixFolder) return EntryKind::kFolder;
    if (type != kUnixFile && type != 0) return EntryKind::kDevice;
  }
  if (!name.empty() && (name.back() == '/' || name.back() == '\\')) return EntryKind::kFolder;
  if ((external & kDosFolderAttribute) != 0) return EntryKind::kFolder;
  return EntryKind::kFile;
}

// Checks the local header of `entry` against it and sets its data offset;
// the data must end before `directory_start`.
ZipFault check_local_header(std::string_view archive, uint64_t directory_start,
                            uint16_t central_flags, ZipEntry* entry) {
  uint64_t at = entry->header_offset;
  if (!fits(archive, at, kLocalHeaderSize) || u32(archive, at) != kLocalSignature) {
    return ZipFault::kBadEntry;
  }
  uint16_t flags = u16(archive, at + 6);
  uint16_t name_length = u16(archive, at + 26);
  uint16_t extra_length = u16(archive, at + 28);
  if (!fits(archive, at + kLocalHeaderSize, uint64_t{name_length} + extra_length)) {
    return ZipFault::kBadEntry;
  }
  std::string_view name = archive.substr(at + kLocalHeaderSize, name_length);
  // Of the flags only these two must agree; others, such as the UTF-8 bit, may differ between the
  // headers. As the listing has already refused encrypted central entries, a local header with the
  // encrypted bit fails here.
  if (name != entry->name || u16(archive, at + 8) != entry->method ||
      (flags & (kFlagEncrypted | kFlagDataDescriptor)) !=
          (central_flags & (kFlagEncrypted | kFlagDataDescriptor))) {
    return ZipFault::kBadEntry;
  }
  // With a data descriptor the central values stand alone: the descriptor after the data is not
  // read.
  if ((flags & kFlagDataDescriptor) == 0 &&
      (u32(archive, at + 14) != entry->crc || u32(archive, at + 18) != entry->compressed_size ||
       u32(archive, at + 22) != entry->size)) {
    return ZipFault::kBadEntry;
  }
  entry->data_offset = at + kLocalHeaderSize + name_length + extra_length;
  // Checked in this order so that the subtraction cannot wrap. Data ending right at the directory
  // is allowed.
  if (entry->data_offset > directory_start ||
      entry->compressed_size > directory_start - entry->data_offset) {
    return ZipFault::kBadEntry;
  }
  return ZipFault::kNone;
}

// No two entries' headers and data may share a byte: an archive whose
// entries point into one another could make a few bytes stand for many.
const ZipEntry* first_overlapping(const std::vector<ZipEntry>& entries) {
  // Sorts pointers, which leaves the listing in directory order; they hold only while `entries` is
  // not changed.
  std::vector<const ZipEntry*> by_place;
  by_place.reserve(entries.size());
  for (const ZipEntry& entry : entries) by_place.push_back(&entry);
  std::sort(by_place.begin(), by_place.end(), [](const ZipEntry* a, const ZipEntry* b) {
    return a->header_offset < b->header_offset;
  });
  // Neighbours are enough once sorted: if each entry starts at or after the end of the one before,
  // no two further apart can meet. With one entry covering 0 to 50 and the next header at 40, the
  // second is returned.
  for (size_t i = 1; i < by_place.size(); ++i) {
    const ZipEntry& before = *by_place[i - 1];
    if (by_place[i]->header_offset < before.data_offset + before.compressed_size) {
      return by_place[i];
    }
  }
  return nullptr;
}

}  // namespace

// An archive without entries begins with its end record, hence the second signature.
bool looks_like_zip(std::string_view bytes) {
  return bytes.size() >= 4 && (u32(bytes, 0) == kLocalSignature || u32(bytes, 0) == kEndSignature);
}

std::string zip_method_name(uint16_t method) {
  for (const MethodName& known : kMethodNames) {
    if (known.method == method) return std::string(known.name);
  }
  return "packed by method " + std::to_string(method);
}

ZipListing list_zip_entries(std::string_view archive, size_t max_entries) {
  size_t end = 0;
  if (!find_end_record(archive, &end)) {
    // The first bytes tell a zip that lost its end from a file of another sort.
    return failed(looks_like_zip(archive) ? ZipFault::kCutShort : ZipFault::kNotAZip);
  }
  // The locator, if there is one, lies right before the end record. Looking for it first means a
  // zip64 archive is named as such whatever its 16-bit counts say.
  if (end >= kZip64LocatorSize && u32(archive, end - kZip64LocatorSize) == kZip64LocatorSignature) {
    return failed(ZipFault::kZip64);
  }
  uint16_t this_disk = u16(archive, end + 4);
  uint16_t directory_disk = u16(archive, end + 6);
  uint16_t entries_here = u16(archive, end + 8);
  uint16_t entry_count = u16(archive, end + 10);
  uint32_t directory_size = u32(archive, end + 12);
  uint32_t directory_start = u32(archive, end + 16);
  // All ones mark a value kept in the zip64 record instead.
  if (entry_count == 0xFFFF || entries_here == 0xFFFF || directory_size == 0xFFFFFFFF ||
      directory_start == 0xFFFFFFFF) {
    return failed(ZipFault::kZip64);
  }
  if (this_disk != 0 || directory_disk != 0 || entries_here != entry_count) {
    return failed(ZipFault::kSplit);
  }
  // Checked before the reserve below, so the caller's maximum also bounds the memory taken for
  // entries.
  if (entry_count > max_entries) return failed(ZipFault::kTooManyEntries);
  // The directory must end exactly where the end record starts, which also refuses an archive with
  // bytes put in front of it, since its offsets no longer fit. The sum is 64-bit because two
  // 32-bit fields can pass 4 GiB.
  if (uint64_t{directory_start} + directory_size != end) return failed(ZipFault::kBadDirectory);

  ZipListing listing;
  listing.entries.reserve(entry_count);
  // Runs parallel to `listing.entries`: the local header check needs the raw flags, which
  // `ZipEntry` does not carry.
  std::vector<uint16_t> flags_of;
  flags_of.reserve(entry_count);
  uint64_t at = directory_start;
  for (uint32_t index = 0; index < entry_count; ++index) {
    if (at + kCentralHeaderSize > end || u32(archive, at) != kCentralSignature) {
      return failed(ZipFault::kBadDirectory);
    }
    uint16_t name_length = u16(archive, at + 28);
    uint16_t extra_length = u16(archive, at + 30);
    uint16_t comment_length = u16(archive, at + 32);
    // 64-bit, and compared with `end` before the name or extra field is taken.
    uint64_t next = at + kCentralHeaderSize + name_length + extra_length + comment_length;
    if (next > end) return failed(ZipFault::kBadDirectory);
    ZipEntry entry;
    entry.name = std::string(archive.substr(at + kCentralHeaderSize, name_length));
    uint16_t flags = u16(archive, at + 8);
    entry.utf8 = (flags & kFlagUtf8) != 0;
    entry.method = u16(archive, at + 10);
    entry.crc = u32(archive, at + 16);
    entry.compressed_size = u32(archive, at + 20);
    entry.size = u32(archive, at + 24);
    entry.header_offset = u32(archive, at + 42);
    entry.kind = kind_of(u16(archive, at + 4), u32(archive, at + 38), entry.name);
    std::string_view extra = archive.substr(at + kCentralHeaderSize + name_length, extra_length);
    if (entry.compressed_size == 0xFFFFFFFF || entry.size == 0xFFFFFFFF ||
        entry.header_offset == 0xFFFFFFFF || has_zip64_extra(extra)) {
      return failed(ZipFault::kZip64, entry.name);
    }
    if (u16(archive, at + 34) != 0) return failed(ZipFault::kSplit, entry.name);
    if ((flags & (kFlagEncrypted | kFlagStrongEncryption)) != 0 || entry.method == kAesEncrypted) {
      return failed(ZipFault::kEncrypted, entry.name);
    }
    if (entry.method != kStored && entry.method != kDeflated) {
      return failed(ZipFault::kUnknownMethod, entry.name, entry.method);
    }
    // Stored bytes are their own content, so both sizes must match; `read_zip_entry` counts on
    // this to keep stored data within the declared size. A folder must declare no content, though
    // its packed form may take a few bytes.
    if ((entry.method == kStored && entry.compressed_size != entry.size) ||
        (entry.kind == EntryKind::kFolder && entry.size != 0)) {
      return failed(ZipFault::kBadEntry, entry.name);
    }
    listing.entries.push_back(std::move(entry));
    flags_of.push_back(flags);
    at = next;
  }
  // Bytes left over mean the directory holds more than the count says.
  if (at != end) return failed(ZipFault::kBadDirectory);
  for (size_t index = 0; index < listing.entries.size(); ++index) {
    ZipEntry& entry = listing.entries[index];
    if (check_local_header(archive, directory_start, flags_of[index], &entry) != ZipFault::kNone) {
      return failed(ZipFault::kBadEntry, entry.name);
    }
  }
  // Must follow the loop above, which sets the `data_offset` each range's end is worked out from.
  if (const ZipEntry* overlapping = first_overlapping(listing.entries)) {
    return failed(ZipFault::kBadEntry, overlapping->name);
  }
  return listing;
}

namespace {

constexpr size_t kChunk = 64 * 1024;

// Also used for success: with `kNone` the result names the entry but is still `ok()`.
ZipProblem problem(ZipFault fault, const ZipEntry& entry) {
  return {fault, entry.name, 0};
}

// zlib counts in 32-bit units; a chunk of input at a time keeps every count
// in range whatever the entry's size.
ZipProblem inflate_into(std::string_view data, const ZipEntry& entry, const ZipSink& sink,
                        uint32_t* crc) {
  // Each round refills the input if it is used up, inflates into `out`, checks the amount, then
  // passes it on. Once the state is set up, faults leave the loop by its end or a `break`, not a
  // return, so that `inflateEnd` is reached.
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return problem(ZipFault::kBadData, entry);
  std::string out(kChunk, '\0');
  uint64_t given = 0;  // input handed to zlib so far
  uint64_t produced = 0;
  ZipFault fault = ZipFault::kNone;
  int status = Z_OK;
  while (fault == ZipFault::kNone && status != Z_STREAM_END) {
    if (stream.avail_in == 0 && given < data.size()) {
      size_t take = std::min<uint64_t>(kChunk, data.size() - given);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + given));
      stream.avail_in = static_cast<uInt>(take);
      given += take;
    }
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    status = inflate(&stream, Z_NO_FLUSH);
    size_t made = out.size() - stream.avail_out;
    // `Z_BUF_ERROR` with nothing made means zlib can get no further; going on would loop forever.
    if (status != Z_OK && status != Z_STREAM_END && !(status == Z_BUF_ERROR && made > 0)) {
      fault = ZipFault::kBadData;  // broken, or its input ran out before its end
      break;
    }
    // Tested before the sink sees the chunk. `produced` never passes `entry.size`, so the
    // subtraction cannot wrap: with 100000 declared and 65536 handed on, 34464 are left, and a
    // full second chunk is refused whole.
    if (made > entry.size - produced) {
      fault = ZipFault::kOverlong;
      break;
    }
    produced += made;
    if (made > 0) {
      *crc = static_cast<uint32_t>(
          ::crc32(*crc, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(made)));
      if (!sink(std::string_view(out.data(), made))) fault = ZipFault::kSinkRefused;
    }
  }
  // A stream can end well and still be wrong: input may remain, in zlib or not yet given to it, or
  // the output may fall short of the declared size.
  if (fault == ZipFault::kNone &&
      (stream.avail_in != 0 || given != data.size() || produced != entry.size)) {
    fault = ZipFault::kBadData;  // the stream ended before its data, or short of its size
  }
  inflateEnd(&stream);
  return problem(fault, entry);
}

}  // namespace

ZipProblem read_zip_entry(std::string_view archive, const ZipEntry& entry, uint64_t limit,
                          const ZipSink& sink) {
  // The declared size is enough to test, since neither path below hands on more than that for a
  // listed entry.
  if (entry.size > limit) return problem(ZipFault::kTooLarge, entry);
  if (!fits(archive, entry.data_offset, entry.compressed_size)) {
    return problem(ZipFault::kBadEntry, entry);
  }
  std::string_view data = archive.substr(entry.data_offset, entry.compressed_size);
  // The CRC of no bytes, 0, so an empty entry must state a CRC of 0.
  uint32_t crc = static_cast<uint32_t>(::crc32(0, nullptr, 0));
  if (entry.method == kDeflated) {
    ZipProblem inflated = inflate_into(data, entry, sink, &crc);
    if (!inflated.ok()) return inflated;
  } else if (entry.method == kStored) {
    // `substr` shortens the last piece: 70000 bytes go out as 65536 and 4464.
    for (size_t at = 0; at < data.size(); at += kChunk) {
      std::string_view chunk = data.substr(at, kChunk);
      crc = static_cast<uint32_t>(::crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()),
                                          static_cast<uInt>(chunk.size())));
      if (!sink(chunk)) return problem(ZipFault::kSinkRefused, entry);
    }
  } else {
    // Not reached for an entry from the listing, which refuses other methods.
    return {ZipFault::kUnknownMethod, entry.name, entry.method};
  }
  if (crc != entry.crc) return problem(ZipFault::kBadCrc, entry);
  return {};
}

}  // namespace tarnwick::zip
