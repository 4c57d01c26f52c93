/*
 * Turns a host path into a list of named entries and a way to stream each one's bytes, whether the
 * path is a folder or a zip held whole in memory. `open` fills parallel vectors, so one index
 * serves the name, the size and either the zip entry or the host path. `check` goes through the
 * same `read` that hands bytes out later, so both apply the same limit to a file. A folder's files
 * have size 0 until `check` has counted them.
 */
#include "add/addon_source.h"

#include <algorithm>

#include "platform/host_path.h"

namespace tarnwick {
namespace {

// An archive may hold headers and a directory beyond its files' bytes; one
// larger than this cannot unpack within the limit.
constexpr uint64_t kLargestArchiveFile = kLargestAddon + (uint64_t{16} << 20);

SourceProblem unreadable(Outcome read, const std::string& where) {
  return {read, where, {}};
}

// The read itself counts as a success here; the fault alone makes `ok()` false.
SourceProblem refused(zip::ZipFault fault, std::string entry = {}) {
  return {Outcome::success(), {}, {fault, std::move(entry), 0}};
}

SourceKind kind_of(zip::EntryKind kind) {
  switch (kind) {
    case zip::EntryKind::kFile:
      return SourceKind::kFile;
    case zip::EntryKind::kFolder:
      return SourceKind::kFolder;
    case zip::EntryKind::kLink:
      return SourceKind::kLink;
    case zip::EntryKind::kDevice:
      break;
  }
  return SourceKind::kDevice;
}

// What is neither file, folder nor link becomes kDevice, which `find_units` refuses.
SourceKind kind_of(EntryKind kind) {
  switch (kind) {
    case EntryKind::kFile:
      return SourceKind::kFile;
    case EntryKind::kDirectory:
      return SourceKind::kFolder;
    case EntryKind::kLink:
      return SourceKind::kLink;
    case EntryKind::kMissing:
    case EntryKind::kOther:
      break;
  }
  return SourceKind::kDevice;
}

// Hands the bytes of the file at host path `path` to `sink`, refusing a
// file that passes `limit`.
SourceProblem read_file_into(Dos& dos, const std::string& path, const std::string& name,
                             uint64_t limit, const zip::ZipSink& sink) {
  uint64_t total = 0;
  SourceProblem refusal;
  Outcome read = dos.read_host_file(path, [&](std::string_view chunk) {
    // Counted before it is handed on, so the chunk that crosses the limit never reaches the sink.
    total += chunk.size();
    if (total > limit) {
      refusal = refused(zip::ZipFault::kTooLarge, name);
    } else if (!sink(chunk)) {
      refusal = refused(zip::ZipFault::kSinkRefused, name);
    }
    return refusal.ok();
  });
  if (!read) return unreadable(read, path);
  return refusal;
}

}  // namespace

SourceProblem AddonSource::open(Dos& dos, const std::string& path, AddonSource* out) {
  *out = AddonSource();
  out->dos_ = &dos;
  out->path_ = path;
  // Only the path the user gave is followed through a link; links found inside the folder stay
  // entries.
  EntryKind kind = dos.host_kind(path, /*follow_links=*/true);
  if (kind == EntryKind::kMissing) return {Outcome::failure(Cause::kNotFound), path, {}};
  if (kind == EntryKind::kDirectory) {
    out->is_folder_ = true;
    // Folder by folder, names relative to the top with "/" between.
    std::vector<std::string> pending = {""};
    // The last folder pushed is listed first: with folders A and B at the top, the order is A, B,
    // B's entries, then A's.
    while (!pending.empty()) {
      std::string relative = std::move(pending.back());
      pending.pop_back();
      std::string host = relative.empty() ? path : join_host(path, relative);
      std::vector<RawEntry> listed;
      if (Outcome read = dos.list_entries(host, &listed); !read) return unreadable(read, host);
      // Sorted by name, so the result does not hang on the order in which the host lists a folder.
      std::sort(listed.begin(), listed.end(),
                [](const RawEntry& a, const RawEntry& b) { return a.name < b.name; });
      for (const RawEntry& entry : listed) {
        std::string name = relative.empty() ? entry.name : relative + "/" + entry.name;
        out->entries_.push_back({name, kind_of(entry.kind)});
        out->host_paths_.push_back(join_host(host, entry.name));
        // Tested after each entry, so the 2,001st ends the walk however deep the tree is.
        if (out->entries_.size() > kMostAddonEntries) {
          return refused(zip::ZipFault::kTooManyEntries);
        }
        if (entry.kind == EntryKind::kDirectory) pending.push_back(name);
      }
    }
    out->sizes_.assign(out->entries_.size(), 0);
    return {};
  }
  if (kind != EntryKind::kFile) return {Outcome::failure(Cause::kNotAFile), path, {}};
  SourceProblem read =
      read_file_into(dos, path, "", kLargestArchiveFile, [out](std::string_view chunk) {
        out->archive_.append(chunk);
        return true;
      });
  if (!read.ok()) return read;
  zip::ZipListing listing = zip::list_zip_entries(out->archive_, kMostAddonEntries);
  if (!listing.problem.ok()) return {Outcome::success(), {}, listing.problem};
  out->zipped_ = std::move(listing.entries);
  for (const zip::ZipEntry& entry : out->zipped_) {
    out->entries_.push_back({entry.name, kind_of(entry.kind)});
    out->sizes_.push_back(entry.size);
  }
  return {};
}

SourceProblem AddonSource::check() {
  uint64_t total = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].kind != SourceKind::kFile) continue;
    uint64_t size = 0;
    // `this->` is needed because the new local `read` hides the method inside its own initializer.
    SourceProblem read = this->read(i, [&size](std::string_view chunk) {
      size += chunk.size();
      return true;
    });
    if (!read.ok()) return read;
    sizes_[i] = size;
    total += size;
    // Tested after each file, so the count passes the total by at most one file's limit before the
    // job stops.
    if (total > kLargestAddon) return refused(zip::ZipFault::kTooLarge);
  }
  return {};
}

SourceProblem AddonSource::read(size_t entry, const zip::ZipSink& sink) const {
  if (!is_folder_) {
    zip::ZipProblem problem =
        zip::read_zip_entry(archive_, zipped_[entry], kLargestAddonFile, sink);
    return {Outcome::success(), {}, problem};
  }
  return read_file_into(*dos_, host_paths_[entry], entries_[entry].name, kLargestAddonFile, sink);
}

}  // namespace tarnwick
