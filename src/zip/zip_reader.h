// A reader of zip archives that trusts nothing in them.
//
// Two calls: `list_zip_entries` reads the archive's directory and checks
// its whole structure before anyone acts on a name in it; `read_zip_entry`
// inflates one listed entry into a sink, never handing on more bytes than
// the entry declares or than the caller's limit allows, and checks its CRC.
// Whatever a damaged or hostile archive holds, both end with a problem that
// names what is wrong, and neither reads outside the bytes given.
//
// What the listing checks: the end record is found in the last 64 KiB; a
// split archive and zip64 are refused; every central entry lies inside the
// directory, and the directory before the end record; every local header
// matches its central entry (name, method, flags, and sizes and CRC unless
// they follow the data); the entries' data ranges do not overlap and end
// before the directory; only stored and deflated entries, none encrypted.
// Names are passed on as stored: whether a name may be used is the
// caller's to decide.
#ifndef TARNWICK_ZIP_ZIP_READER_H_
#define TARNWICK_ZIP_ZIP_READER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::zip {

enum class EntryKind { kFile, kFolder, kLink, kDevice };

struct ZipEntry {
  std::string name;   // the bytes as stored
  bool utf8 = false;  // the archive says the name is UTF-8
  EntryKind kind = EntryKind::kFile;
  uint16_t method = 0;  // 0 stored, 8 deflated
  uint32_t crc = 0;
  uint64_t compressed_size = 0;
  uint64_t size = 0;  // as declared; a read delivers exactly this many bytes
  uint64_t header_offset = 0;
  uint64_t data_offset = 0;
};

enum class ZipFault {
  kNone,
  kNotAZip,         // no end record, and it does not start like a zip
  kCutShort,        // it starts like a zip but has no directory at its end
  kSplit,           // one part of an archive split over several files
  kZip64,           // the zip64 extension (over 4 GiB or 65,535 entries)
  kTooManyEntries,  // more entries than the caller allows
  kBadDirectory,    // the directory or the end record is not whole
  kBadEntry,        // an entry's headers disagree, overlap or lie outside
  kEncrypted,       // an entry is encrypted
  kUnknownMethod,   // an entry is packed by a method other than stored or deflate
  kTooLarge,        // an entry is larger than the caller's limit
  kBadCrc,          // an entry's bytes fail its CRC
  kOverlong,        // an entry inflates past its declared size
  kBadData,         // an entry's deflate stream is broken or ends off its size
  kSinkRefused,     // the sink refused a chunk (its own cause is its to keep)
};

struct ZipProblem {
  ZipFault fault = ZipFault::kNone;
  std::string entry;    // the entry's stored name, when one is at fault
  uint16_t method = 0;  // for kUnknownMethod

  bool ok() const { return fault == ZipFault::kNone; }
};

struct ZipListing {
  std::vector<ZipEntry> entries;  // in directory order
  ZipProblem problem;
};

// Reads the directory of `archive`, the whole archive in memory. On any
// problem the listing holds no entries.
ZipListing list_zip_entries(std::string_view archive, size_t max_entries);

// Takes the next bytes of an entry; false stops the read (kSinkRefused).
using ZipSink = std::function<bool(std::string_view chunk)>;

// Hands the bytes of `entry` (one of `archive`'s listing) to `sink` in
// chunks. An entry declared larger than `limit` is refused before anything
// is read. The bytes handed on never pass the declared size; a stream that
// would go on is refused (kOverlong), and so is one that ends early or not
// exactly at the entry's compressed size (kBadData). The CRC is checked at
// the end: a failure after some chunks means those must be thrown away.
ZipProblem read_zip_entry(std::string_view archive, const ZipEntry& entry, uint64_t limit,
                          const ZipSink& sink);

// "imploded", "shrunk", "deflate64"...: the name of a packing method, for
// a message; "method N" for one without a name.
std::string zip_method_name(uint16_t method);

// True when `bytes` begin as a zip archive's first local header does: how
// a file is told to be a zip by its content.
bool looks_like_zip(std::string_view bytes);

}  // namespace tarnwick::zip

#endif  // TARNWICK_ZIP_ZIP_READER_H_
