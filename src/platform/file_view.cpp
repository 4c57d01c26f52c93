#include "platform/file_view.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/atomic_file.h"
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

// What DOS can see: a valid 8.3 name that is no device.
bool is_visible_name(std::string_view name) {
  return is_valid_dos_name(name) && !is_device_name(name);
}

// Points the index at where each entry now stands. The index holds the
// names of the entries still there, and only those, at every moment.
void reindex(Listing* listing) {
  for (size_t i = 0; i < listing->entries.size(); ++i) {
    listing->index[listing->entries[i].dos_name] = i;
  }
}

// Drops the entries removed since the listing was read, keeping the order
// of the others.
void drop_removed(Listing* listing) {
  std::erase_if(listing->entries,
                [](const ListedEntry& entry) { return entry.kind == EntryKind::kMissing; });
  listing->removed = 0;
  reindex(listing);
}

// The order of dos_name_less as one key: the name part and the extension,
// each padded with zero bytes, which sort before every byte a DOS name may
// hold, compared as unsigned bytes.
using SortKey = std::array<unsigned char, 11>;

SortKey sort_key(std::string_view dos_name) {
  SortKey key{};
  size_t dot = dos_name.find('.');
  std::string_view base = dos_name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : dos_name.substr(dot + 1);
  for (size_t i = 0; i < base.size() && i < 8; ++i) key[i] = static_cast<unsigned char>(base[i]);
  for (size_t i = 0; i < ext.size() && i < 3; ++i) key[8 + i] = static_cast<unsigned char>(ext[i]);
  return key;
}

// Sorts the entries still there in DOS name order; the entries of a
// listing are visible 8.3 names in upper case, which the key orders whole.
void sort_listing(Listing* listing) {
  std::vector<std::pair<SortKey, uint32_t>> order;
  order.reserve(listing->entries.size() - listing->removed);
  for (size_t i = 0; i < listing->entries.size(); ++i) {
    if (listing->entries[i].kind == EntryKind::kMissing) continue;
    order.emplace_back(sort_key(listing->entries[i].dos_name), static_cast<uint32_t>(i));
  }
  std::sort(order.begin(), order.end());
  std::vector<ListedEntry> sorted;
  sorted.reserve(order.size());
  for (const auto& [key, at] : order) sorted.push_back(std::move(listing->entries[at]));
  listing->entries = std::move(sorted);
  listing->removed = 0;
  reindex(listing);
}

}  // namespace

std::string Place::host_path() const {
  return name.empty() ? folder : join_host(folder, name);
}

PathTail split_at_last(std::string_view dos_path) {
  size_t slash = dos_path.find_last_of('\\');
  if (slash == std::string_view::npos) return {{}, dos_path, false};
  return {dos_path.substr(0, slash), dos_path.substr(slash + 1), true};
}

Listing& FileView::read_listing(const std::string& folder) {
  auto found = listings_.find(folder);
  if (found != listings_.end()) return found->second;
  Listing& listing = listings_[folder];
  std::vector<RawEntry> raw;
  if (!fs_.list_dir(folder, &raw)) {
    listing.cause = cause_of_read_error(fs_.last_error());
    return listing;
  }
  listing.ok = true;
  listing.entries.reserve(raw.size());
  listing.index.reserve(raw.size());
  for (RawEntry& entry : raw) {
    if (!is_visible_name(entry.name)) {
      if (is_temp_name(entry.name)) listing.leftovers.push_back(std::move(entry));
      continue;
    }
    if (entry.kind == EntryKind::kLink && !leads_inside(join_host(folder, entry.name))) {
      listing.unseen_links.push_back(std::move(entry.name));
      continue;
    }
    std::string dos_name = dos_upper(entry.name);
    ListedEntry listed{std::move(dos_name), std::move(entry.name), entry.kind, false};
    auto twin = listing.index.find(listed.dos_name);
    if (twin != listing.index.end()) {
      // Of names that differ only in case, the first in byte order stands
      // for all of them; the others are kept for lookups of their exact
      // spelling.
      ListedEntry& kept = listing.entries[twin->second];
      if (listed.disk_name < kept.disk_name) std::swap(kept, listed);
      listing.twins.push_back(std::move(listed));
      continue;
    }
    listing.index.emplace(listed.dos_name, listing.entries.size());
    listing.entries.push_back(std::move(listed));
  }
  for (std::vector<ListedEntry>* entries : {&listing.entries, &listing.twins}) {
    for (ListedEntry& entry : *entries) {
      if (entry.kind != EntryKind::kLink) continue;
      entry.is_link = true;
      entry.kind = fs_.kind(join_host(folder, entry.disk_name), true);
      if (entry.kind == EntryKind::kDirectory) folder_links_listed_ = true;
    }
  }
  listing.sorted = false;
  return listing;
}

const Listing& FileView::listing(const std::string& folder) {
  Listing& listing = read_listing(folder);
  if (!listing.sorted) {
    sort_listing(&listing);
    listing.sorted = true;
  }
  return listing;
}

const ListedEntry* FileView::find(const std::string& folder,
                                  std::string_view dos_name) {
  const Listing& list = read_listing(folder);
  auto found = list.index.find(dos_upper(dos_name));
  return found == list.index.end() ? nullptr : &list.entries[found->second];
}

const ListedEntry* FileView::find_spelled(const std::string& folder,
                                          std::string_view name) {
  const ListedEntry* first = find(folder, name);
  if (first == nullptr || first->disk_name == name) return first;
  for (const ListedEntry& twin : listings_[folder].twins) {
    if (twin.disk_name == name) return &twin;
  }
  return first;
}

bool FileView::take_leftovers(const std::string& folder, std::vector<RawEntry>* out) {
  Listing& listing = read_listing(folder);
  out->clear();
  std::swap(*out, listing.leftovers);
  return listing.ok;
}

Listing* FileView::listing_to_note(const std::string& folder) {
  if (folder_links_listed_) {
    forget_all();
    return nullptr;
  }
  auto found = listings_.find(folder);
  return found == listings_.end() ? nullptr : &found->second;
}

void FileView::note_added(const std::string& folder,
                          const std::string& disk_name, EntryKind kind) {
  if (!is_visible_name(disk_name)) return;
  Listing* list = listing_to_note(folder);
  if (list == nullptr) return;
  std::erase(list->unseen_links, disk_name);  // replaced by what was made
  std::string dos_name = dos_upper(disk_name);
  auto same_name = list->index.find(dos_name);
  if (same_name != list->index.end()) {
    ListedEntry& listed = list->entries[same_name->second];
    if (listed.disk_name == disk_name) {
      listed.kind = kind;  // what was there (a link, say) is replaced
      listed.is_link = false;
      return;
    }
    // A new spelling of a listed name: a twin, on a disk that tells case
    // apart (elsewhere the host took it for the listed entry itself).
    for (ListedEntry& twin : list->twins) {
      if (twin.disk_name != disk_name) continue;
      twin.kind = kind;
      twin.is_link = false;
      return;
    }
    list->twins.push_back({std::move(dos_name), disk_name, kind, false});
    return;
  }
  // Appended out of order; the next full listing sorts once for all.
  list->index.emplace(dos_name, list->entries.size());
  list->entries.push_back({std::move(dos_name), disk_name, kind, false});
  list->sorted = false;
}

void FileView::note_removed(const std::string& folder,
                            const std::string& disk_name) {
  forget_below(join_host(folder, disk_name));
  if (!is_visible_name(disk_name)) return;
  Listing* list = listing_to_note(folder);
  if (list == nullptr) return;
  std::erase(list->unseen_links, disk_name);
  auto twin = std::find_if(list->twins.begin(), list->twins.end(),
                           [&](const ListedEntry& e) { return e.disk_name == disk_name; });
  if (twin != list->twins.end()) {
    list->twins.erase(twin);
    return;
  }
  auto same_name = list->index.find(dos_upper(disk_name));
  if (same_name == list->index.end()) return;
  size_t at = same_name->second;
  ListedEntry& listed = list->entries[at];
  if (listed.disk_name != disk_name) return;
  // The first other spelling in byte order now stands for the name.
  auto next = list->twins.end();
  for (auto it = list->twins.begin(); it != list->twins.end(); ++it) {
    if (it->dos_name == listed.dos_name &&
        (next == list->twins.end() || it->disk_name < next->disk_name)) {
      next = it;
    }
  }
  if (next != list->twins.end()) {
    listed = std::move(*next);
    list->twins.erase(next);
    return;
  }
  // Left in its place, so that a sorted listing stays sorted; once most
  // of it is gone, the rest moves up.
  list->index.erase(same_name);
  listed.kind = EntryKind::kMissing;
  listed.is_link = false;
  if (++list->removed * 2 > list->entries.size()) drop_removed(list);
}

void FileView::forget_below(const std::string& path) {
  for (auto it = listings_.begin(); it != listings_.end();) {
    it = host_path_within(it->first, path) ? listings_.erase(it) : std::next(it);
  }
}

bool FileView::leads_inside(const std::string& link) {
  if (top_.empty()) return true;
  std::string target;
  if (!fs_.real_path(link, &target)) return false;
  if (real_top_.empty() && !fs_.real_path(top_, &real_top_)) real_top_ = top_;
  return host_path_within(target, real_top_);
}

bool FileView::parent_of(const std::string& folder, std::string* parent) const {
  if (!top_.empty() && folder == top_) return false;
  *parent = host_parent(folder);
  return true;
}

bool FileView::lookup(const std::string& folder, std::string_view name,
                      Place* place, Cause* why) {
  place->folder = folder;
  place->is_link = false;
  if (!is_valid_dos_name(name)) {
    *why = Cause::kNotFound;
    return false;
  }
  if (is_device_name(name)) {
    // Whatever the host holds under a device's name, DOS cannot see it.
    place->name = dos_upper(name);
    place->kind = EntryKind::kMissing;
    return true;
  }
  // A folder not listed yet is first asked for the entry itself, which a
  // host that ignores case finds without reading the whole folder, and
  // which comes back under its on-disk name, never under the spelling
  // asked for (that would become the name of the folder entered or of the
  // file replaced). A name the host cannot vouch for, a missing one
  // included, is looked up in the listing. A folder asked for many names
  // is read once instead: its kept listing then answers them all.
  constexpr int kNamesAskedBeforeListing = 8;
  RawEntry found;
  if (listings_.find(folder) == listings_.end() &&
      ++names_asked_[folder] <= kNamesAskedBeforeListing &&
      fs_.find_name(folder, name, &found)) {
    place->name = std::move(found.name);
    place->kind = found.kind;
    if (found.kind != EntryKind::kLink) return true;
    place->is_link = true;
    std::string link = join_host(folder, place->name);
    place->kind = leads_inside(link) ? fs_.kind(link, true) : EntryKind::kMissing;
    if (place->kind == EntryKind::kMissing) place->kind = EntryKind::kOther;
    if (place->kind == EntryKind::kDirectory) folder_links_listed_ = true;
    return true;
  }
  const Listing& list = read_listing(folder);
  if (!list.ok) {
    *why = list.cause;
    return false;
  }
  const ListedEntry* entry = find_spelled(folder, name);
  if (entry == nullptr) {
    // A link that is not seen still holds its name: nothing may be read
    // through it, nor made in its place.
    std::string dos_name = dos_upper(name);
    for (const std::string& link : list.unseen_links) {
      if (dos_upper(link) != dos_name) continue;
      place->name = link;
      place->kind = EntryKind::kOther;
      place->is_link = true;
      return true;
    }
  }
  if (entry != nullptr) {
    place->name = entry->disk_name;
    place->kind = entry->kind;
    place->is_link = entry->is_link;
    if (place->is_link && place->kind == EntryKind::kMissing) {
      place->kind = EntryKind::kOther;  // a dangling link is still there
    }
    return true;
  }
  place->name = dos_upper(name);
  place->kind = EntryKind::kMissing;
  return true;
}

bool FileView::resolve(const std::string& base, std::string_view dos_path,
                       Place* out, Cause* why) {
  Cause ignored = Cause::kNone;
  if (why == nullptr) why = &ignored;
  *why = Cause::kNotFound;
  std::vector<std::string_view> parts;
  if (!split_dos_path(dos_path, &parts)) return false;
  std::string folder = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    bool last = i + 1 == parts.size();
    if (part == "." || part == "..") {
      if (part == ".." && !parent_of(folder, &folder)) return false;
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
    if (!lookup(folder, part, &step, why)) return false;
    if (last) {
      *out = step;
      *why = Cause::kNone;
      return true;
    }
    if (step.kind != EntryKind::kDirectory) {
      *why = step.exists() && !step.is_link ? Cause::kNotAFolder : Cause::kNotFound;
      return false;
    }
    folder = step.host_path();
  }
  return false;
}

bool FileView::resolve_folder(const std::string& base,
                              std::string_view dos_path, std::string* folder,
                              Cause* why) {
  Place place;
  if (!resolve(base, dos_path, &place, why)) return false;
  if (!place.is_folder()) {
    if (why != nullptr) {
      *why = place.exists() && !place.is_link ? Cause::kNotAFolder : Cause::kNotFound;
    }
    return false;
  }
  *folder = place.host_path();
  return true;
}

}  // namespace tarnwick
