#include "add/addon_source.h"

#include <algorithm>

#include "platform/host_path.h"

namespace tarnwick {
namespace {

// An archive may hold headers and a directory beyond its files' bytes; one
// larger than this cannot unpack within the limit.
constexpr uint64_t kLargestArchiveFile = kLargestAddon + (uint64_t{16} << 20);
constexpr size_t kChunk = 64 * 1024;

SourceProblem unreadable(RawFs& fs, const std::string& where) {
  return {Outcome::failure(cause_of_read_error(fs.last_error())), where, {}};
}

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

// Hands the bytes of the open file `handle` to `sink`, refusing a file
// that passes `limit`.
SourceProblem read_file_into(RawFs& fs, int handle, const std::string& path,
                             const std::string& name, uint64_t limit, const zip::ZipSink& sink) {
  std::string buffer(kChunk, '\0');
  uint64_t total = 0;
  for (;;) {
    long got = fs.read(handle, buffer.data(), buffer.size());
    if (got < 0) return unreadable(fs, path);
    if (got == 0) return {};
    total += static_cast<uint64_t>(got);
    if (total > limit) return refused(zip::ZipFault::kTooLarge, name);
    if (!sink(std::string_view(buffer.data(), static_cast<size_t>(got)))) {
      return refused(zip::ZipFault::kSinkRefused, name);
    }
  }
}

}  // namespace

SourceProblem AddonSource::open(RawFs& fs, const std::string& path, AddonSource* out) {
  *out = AddonSource();
  out->fs_ = &fs;
  out->path_ = path;
  EntryKind kind = fs.kind(path, /*follow_links=*/true);
  if (kind == EntryKind::kMissing) return {Outcome::failure(Cause::kNotFound), path, {}};
  if (kind == EntryKind::kDirectory) {
    out->is_folder_ = true;
    // Folder by folder, names relative to the top with "/" between.
    std::vector<std::string> pending = {""};
    while (!pending.empty()) {
      std::string relative = std::move(pending.back());
      pending.pop_back();
      std::string host = relative.empty() ? path : join_host(path, relative);
      std::vector<RawEntry> listed;
      if (!fs.list_dir(host, &listed)) return unreadable(fs, host);
      std::sort(listed.begin(), listed.end(),
                [](const RawEntry& a, const RawEntry& b) { return a.name < b.name; });
      for (const RawEntry& entry : listed) {
        std::string name = relative.empty() ? entry.name : relative + "/" + entry.name;
        out->entries_.push_back({name, kind_of(entry.kind)});
        out->host_paths_.push_back(join_host(host, entry.name));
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
  int handle = fs.open_read(path);
  if (handle < 0) return unreadable(fs, path);
  SourceProblem read =
      read_file_into(fs, handle, path, "", kLargestArchiveFile, [out](std::string_view chunk) {
        out->archive_.append(chunk);
        return true;
      });
  fs.close(handle);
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
    SourceProblem read = this->read(i, [&size](std::string_view chunk) {
      size += chunk.size();
      return true;
    });
    if (!read.ok()) return read;
    sizes_[i] = size;
    total += size;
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
  const std::string& path = host_paths_[entry];
  int handle = fs_->open_read(path);
  if (handle < 0) return unreadable(*fs_, path);
  SourceProblem read =
      read_file_into(*fs_, handle, path, entries_[entry].name, kLargestAddonFile, sink);
  fs_->close(handle);
  return read;
}

}  // namespace tarnwick
