#include "platform/file_view.h"

#include <algorithm>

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

// Drops the entries removed since the listing was read, keeping the order
// of the others.
void drop_removed(Listing* listing) {
  listing->entries.drop_if(
      [](const PackedEntry& entry) { return entry.entry_kind() == EntryKind::kMissing; });
  listing->removed = 0;
}

// Brings what `find` handed out for `entry` up to date, if anything.
void refresh_handed_out(Listing* listing, const PackedEntry& entry) {
  if (listing->handed_out.empty()) return;
  auto handed = listing->handed_out.find(entry.disk_name());
  if (handed != listing->handed_out.end()) handed->second = entry.listed();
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
  // Taken one entry at a time: a folder of many entries is never held in
  // full as the host lists it.
  bool read = fs_.visit_dir(folder, [&](std::string_view name, EntryKind kind) {
    if (!is_visible_name(name)) {
      if (is_temp_name(name)) listing.leftovers.push_back({std::string(name), kind});
      return;
    }
    if (kind == EntryKind::kLink && !leads_inside(join_host(folder, name))) {
      listing.unseen_links.emplace_back(name);
      return;
    }
    PackedEntry packed = PackedEntry::of(name, kind, false);
    size_t twin = listing.entries.find(name);
    if (twin != PackedEntries::kNone) {
      // Of names that differ only in case, the first in byte order stands
      // for all of them; the others are kept for lookups of their exact
      // spelling.
      PackedEntry& kept = listing.entries.at(twin);
      if (name < kept.disk_name()) std::swap(kept, packed);
      listing.twins.push_back(packed);
      return;
    }
    listing.entries.add(packed);
  });
  if (!read) {
    listing = Listing{};
    listing.cause = cause_of_read_error(fs_.last_error());
    return listing;
  }
  listing.ok = true;
  auto follow = [&](PackedEntry& entry) {
    if (entry.entry_kind() != EntryKind::kLink) return;
    entry.is_link = true;
    entry.set_kind(fs_.kind(join_host(folder, entry.disk_name()), true));
    if (entry.entry_kind() == EntryKind::kDirectory) folder_links_listed_ = true;
  };
  for (size_t i = 0; i < listing.entries.size(); ++i) follow(listing.entries.at(i));
  for (PackedEntry& twin : listing.twins) follow(twin);
  listing.sorted = false;
  return listing;
}

const Listing& FileView::listing(const std::string& folder) {
  Listing& listing = read_listing(folder);
  if (!listing.sorted) {
    if (listing.removed != 0) drop_removed(&listing);
    listing.entries.sort();
    listing.sorted = true;
  }
  return listing;
}

const PackedEntry* FileView::find_packed(const Listing& list, std::string_view name) {
  size_t at = list.entries.find(name);
  if (at == PackedEntries::kNone) return nullptr;
  const PackedEntry& first = list.entries.at(at);
  if (first.entry_kind() == EntryKind::kMissing) return nullptr;
  if (!list.twins.empty() && first.disk_name() != name) {
    for (const PackedEntry& twin : list.twins) {
      if (twin.disk_name() == name) return &twin;
    }
  }
  return &first;
}

namespace {

// What `find` hands out for `entry` of `list`: kept in the listing, so that
// it stays where it is while the listing does.
const ListedEntry* hand_out(Listing& list, const PackedEntry* entry) {
  if (entry == nullptr) return nullptr;
  ListedEntry listed = entry->listed();
  ListedEntry& kept = list.handed_out[listed.disk_name];
  kept = std::move(listed);
  return &kept;
}

}  // namespace

const ListedEntry* FileView::find(const std::string& folder,
                                  std::string_view dos_name) {
  Listing& list = read_listing(folder);
  size_t at = list.entries.find(dos_name);
  if (at == PackedEntries::kNone) return nullptr;
  const PackedEntry& entry = list.entries.at(at);
  return entry.entry_kind() == EntryKind::kMissing ? nullptr : hand_out(list, &entry);
}

const ListedEntry* FileView::find_spelled(const std::string& folder,
                                          std::string_view name) {
  Listing& list = read_listing(folder);
  return hand_out(list, find_packed(list, name));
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
  PackedEntry made = PackedEntry::of(disk_name, kind, false);
  size_t at = list->entries.find(disk_name);
  if (at == PackedEntries::kNone) {
    // Appended out of order; the next full listing sorts once for all.
    list->entries.add(made);
    list->sorted = false;
    refresh_handed_out(list, made);
    return;
  }
  PackedEntry& listed = list->entries.at(at);
  if (listed.entry_kind() == EntryKind::kMissing) {
    // A name removed earlier is back, in its place in the order.
    listed = made;
    --list->removed;
  } else if (listed.lower_case == made.lower_case) {
    listed = made;  // what was there (a link, say) is replaced
  } else {
    // A new spelling of a listed name: a twin, on a disk that tells case
    // apart (elsewhere the host took it for the listed entry itself).
    auto twin = std::find_if(list->twins.begin(), list->twins.end(), [&](const PackedEntry& e) {
      return e.key == made.key && e.lower_case == made.lower_case;
    });
    if (twin != list->twins.end()) {
      *twin = made;
    } else {
      list->twins.push_back(made);
    }
  }
  refresh_handed_out(list, made);
}

void FileView::note_removed(const std::string& folder,
                            const std::string& disk_name) {
  forget_below(join_host(folder, disk_name));
  if (!is_visible_name(disk_name)) return;
  Listing* list = listing_to_note(folder);
  if (list == nullptr) return;
  std::erase(list->unseen_links, disk_name);
  PackedEntry gone = PackedEntry::of(disk_name, EntryKind::kMissing, false);
  refresh_handed_out(list, gone);
  auto same = [&](const PackedEntry& e) {
    return e.key == gone.key && e.lower_case == gone.lower_case;
  };
  auto twin = std::find_if(list->twins.begin(), list->twins.end(), same);
  if (twin != list->twins.end()) {
    list->twins.erase(twin);
    return;
  }
  size_t at = list->entries.find(disk_name);
  if (at == PackedEntries::kNone) return;
  PackedEntry& listed = list->entries.at(at);
  if (!same(listed) || listed.entry_kind() == EntryKind::kMissing) return;
  // The first other spelling in byte order now stands for the name.
  auto next = list->twins.end();
  for (auto it = list->twins.begin(); it != list->twins.end(); ++it) {
    if (it->key == listed.key &&
        (next == list->twins.end() || it->disk_name() < next->disk_name())) {
      next = it;
    }
  }
  if (next != list->twins.end()) {
    listed = *next;
    list->twins.erase(next);
    return;
  }
  // Left in its place, so that a sorted listing stays sorted; once most
  // of it is gone, the rest moves up.
  listed = gone;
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
  const PackedEntry* entry = find_packed(list, name);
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
    place->name = entry->disk_name();
    place->kind = entry->entry_kind();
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
