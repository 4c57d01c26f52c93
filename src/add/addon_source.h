// What the user asked to add, read: a zip file (told by its content, not by
// its name) or a folder they unpacked themselves.
//
// Opening one lists its entries for the finder (unit_finder.h) and holds
// the way back to each entry's bytes. `check` reads every file once,
// before anything is written, so that damage anywhere refuses the whole
// job; it also counts the bytes, and the limits hold on those real counts:
// 32 MiB a file, 128 MiB in all, 2,000 entries. A folder's entries are
// taken as they stand on the disk: a link is an entry of its own, never
// followed.
#ifndef TARNWICK_ADD_ADDON_SOURCE_H_
#define TARNWICK_ADD_ADDON_SOURCE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "add/unit_finder.h"
#include "platform/dos.h"
#include "platform/outcome.h"
#include "zip/zip_reader.h"

namespace tarnwick {

inline constexpr uint64_t kLargestAddonFile = uint64_t{32} << 20;
inline constexpr uint64_t kLargestAddon = uint64_t{128} << 20;
inline constexpr size_t kMostAddonEntries = 2000;

// Why a source cannot be used: it could not be read (`read`, with the path
// in `where`), or its content is refused (`content`; for a folder too, as
// kTooManyEntries or kTooLarge).
struct SourceProblem {
  Outcome read;
  std::string where;
  zip::ZipProblem content;

  bool ok() const { return read.ok() && content.ok(); }
};

class AddonSource {
 public:
  // Opens host path `path` (a file or a folder; relative to the process's
  // folder, or absolute), read through `dos`, which must outlive the source.
  static SourceProblem open(Dos& dos, const std::string& path, AddonSource* out);

  bool is_folder() const { return is_folder_; }
  const std::vector<SourceEntry>& entries() const { return entries_; }
  // The size of file entry `entry`, as counted by `check`.
  uint64_t size_of(size_t entry) const { return sizes_[entry]; }

  // Reads every file entry through, checking and counting it.
  SourceProblem check();
  // Hands the bytes of file entry `entry` to `sink`.
  SourceProblem read(size_t entry, const zip::ZipSink& sink) const;

 private:
  Dos* dos_ = nullptr;
  bool is_folder_ = false;
  std::string path_;
  std::string archive_;                  // a zip, whole
  std::vector<zip::ZipEntry> zipped_;    // its entries, by entry index
  std::vector<std::string> host_paths_;  // a folder's entries, by entry index
  std::vector<SourceEntry> entries_;
  std::vector<uint64_t> sizes_;
};

}  // namespace tarnwick

#endif  // TARNWICK_ADD_ADDON_SOURCE_H_
