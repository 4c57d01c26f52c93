#include "platform/file_view.h"

#include <algorithm>

#include "platform/dos_names.h"

namespace tarnwick {
namespace {

// Splits at backslashes; false for an absolute path, a drive, or an empty
// component (two backslashes in a row). A trailing backslash is allowed.
bool split_dos_path(std::string_view path, std::vector<std::string_view>* out) {
  if (path.empty() || path.front() == '\\') return false;
  if (path.find(':') != std::string_view::npos) return false;
  out->clear();
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty()) {
      if (end == path.size()) break;  // trailing backslash
      return false;
    }
    out->push_back(part);
    start = end + 1;
  }
  return !out->empty();
}

void sort_listing(Listing* listing) {
  std::sort(listing->entries.begin(), listing->entries.end(),
            [](const ListedEntry& a, const ListedEntry& b) {
              return dos_name_less(a.dos_name, b.dos_name);
            });
  listing->index.clear();
  for (size_t i = 0; i < listing->entries.size(); ++i) {
    listing->index[listing->entries[i].dos_name] = i;
  }
}

}  // namespace

std::string Place::host_path() const {
  return name.empty() ? folder : join_host(folder, name);
}

std::string join_host(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string host_parent(const std::string& folder) {
  size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos) return folder;
  if (slash == 0) return "/";
  return folder.substr(0, slash);
}

const Listing& FileView::listing(const std::string& folder) {
  auto found = listings_.find(folder);
  if (found != listings_.end()) return found->second;
  Listing& listing = listings_[folder];
  std::vector<RawEntry> raw;
  if (!fs_.list_dir(folder, &raw)) return listing;
  listing.ok = true;
  // Of names that differ only in case, the first in byte order stands for
  // all of them (the exact spelling is preferred by lookups, not here).
  std::sort(raw.begin(), raw.end(),
            [](const RawEntry& a, const RawEntry& b) { return a.name < b.name; });
  std::unordered_map<std::string, size_t> seen;
  for (const RawEntry& entry : raw) {
    if (!is_valid_dos_name(entry.name)) continue;
    std::string dos_name = dos_upper(entry.name);
    if (seen.count(dos_name) != 0) continue;
    seen.emplace(dos_name, listing.entries.size());
    EntryKind kind = entry.kind;
    bool is_link = kind == EntryKind::kLink;
    if (is_link) kind = fs_.kind(join_host(folder, entry.name), true);
    listing.entries.push_back({dos_name, entry.name, kind, is_link});
  }
  sort_listing(&listing);
  return listing;
}

const ListedEntry* FileView::find(const std::string& folder,
                                  std::string_view dos_name) {
  const Listing& list = listing(folder);
  auto found = list.index.find(dos_upper(dos_name));
  return found == list.index.end() ? nullptr : &list.entries[found->second];
}

void FileView::note_added(const std::string& folder,
                          const std::string& disk_name, EntryKind kind) {
  auto found = listings_.find(folder);
  if (found == listings_.end() || !is_valid_dos_name(disk_name)) return;
  Listing& list = found->second;
  std::string dos_name = dos_upper(disk_name);
  if (list.index.count(dos_name) != 0) return;
  list.entries.push_back({dos_name, disk_name, kind, false});
  // Keep DOS order with one insertion rather than a full sort.
  auto spot = std::upper_bound(
      list.entries.begin(), list.entries.end() - 1, list.entries.back(),
      [](const ListedEntry& a, const ListedEntry& b) {
        return dos_name_less(a.dos_name, b.dos_name);
      });
  std::rotate(spot, list.entries.end() - 1, list.entries.end());
  if (spot == list.entries.end() - 1) {
    list.index[dos_name] = list.entries.size() - 1;
  } else {
    for (size_t i = static_cast<size_t>(spot - list.entries.begin());
         i < list.entries.size(); ++i) {
      list.index[list.entries[i].dos_name] = i;
    }
  }
}

bool FileView::lookup(const std::string& folder, std::string_view name,
                      Place* place) {
  place->folder = folder;
  place->is_link = false;
  if (!is_valid_dos_name(name)) return false;
  std::string exact = join_host(folder, name);
  EntryKind kind = fs_.kind(exact, false);
  if (kind != EntryKind::kMissing) {
    place->name = std::string(name);
    place->is_link = kind == EntryKind::kLink;
    place->kind = place->is_link ? fs_.kind(exact, true) : kind;
    if (place->is_link && place->kind == EntryKind::kMissing) {
      place->kind = EntryKind::kOther;  // a dangling link is still there
    }
    return true;
  }
  const ListedEntry* entry = find(folder, name);
  if (entry != nullptr) {
    place->name = entry->disk_name;
    place->kind = entry->kind;
    place->is_link = entry->is_link;
    if (place->is_link && place->kind == EntryKind::kMissing) {
      place->kind = EntryKind::kOther;
    }
    return true;
  }
  place->name = dos_upper(name);
  place->kind = EntryKind::kMissing;
  return true;
}

bool FileView::resolve(const std::string& base, std::string_view dos_path,
                       Place* out) {
  std::vector<std::string_view> parts;
  if (!split_dos_path(dos_path, &parts)) return false;
  std::string folder = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    bool last = i + 1 == parts.size();
    if (part == "." || part == "..") {
      if (part == "..") folder = host_parent(folder);
      if (last) {
        out->folder = folder;
        out->name.clear();
        out->kind = fs_.kind(folder, true);
        out->is_link = false;
        return true;
      }
      continue;
    }
    Place step;
    if (!lookup(folder, part, &step)) return false;
    if (last) {
      *out = step;
      return true;
    }
    if (step.kind != EntryKind::kDirectory) return false;
    folder = step.host_path();
  }
  return false;
}

bool FileView::resolve_folder(const std::string& base,
                              std::string_view dos_path, std::string* folder) {
  Place place;
  if (!resolve(base, dos_path, &place) || !place.is_folder()) return false;
  *folder = place.host_path();
  return true;
}

}  // namespace tarnwick
