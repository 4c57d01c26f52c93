/*
 * Turns 8.3 names into fixed-size keys and back, and finds packed entries by key through a hash
 * table with linear probing. Lookup and insertion both go through one probe, so they agree on
 * where a key belongs. The table stores positions in the entry vector, so whatever moves entries
 * must rebuild it before the next lookup.
 */
#include "platform/file_view_entries.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr size_t kBaseSize = 8;

bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }

// FNV-1a over the key's bytes.
size_t hash_of(const DosKey& key) {
  uint64_t hash = 1469598103934665603u;
  for (unsigned char byte : key) {
    hash ^= byte;
    hash *= 1099511628211u;
  }
  // Slots are picked by the low bits alone, so the high half is folded into them.
  return static_cast<size_t>(hash ^ (hash >> 32));
}

// The name held in `key` with the letters of `lower_case` in lower case.
std::string name_of(const DosKey& key, uint16_t lower_case) {
  std::string name;
  name.reserve(12);
  auto put = [&](size_t at) {
    char c = static_cast<char>(key[at]);
    name.push_back((lower_case >> at & 1) != 0 ? static_cast<char>(c - 'A' + 'a') : c);
  };
  for (size_t at = 0; at < kBaseSize && key[at] != 0; ++at) put(at);
  // A name without an extension gets no trailing dot.
  if (key[kBaseSize] != 0) {
    name.push_back('.');
    for (size_t at = kBaseSize; at < key.size() && key[at] != 0; ++at) put(at);
  }
  return name;
}

}  // namespace

DosKey dos_key(std::string_view name) {
  DosKey key{};
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  for (size_t i = 0; i < base.size() && i < kBaseSize; ++i) {
    key[i] = static_cast<unsigned char>(dos_upper(base[i]));
  }
  for (size_t i = 0; i < ext.size() && kBaseSize + i < key.size(); ++i) {
    key[kBaseSize + i] = static_cast<unsigned char>(dos_upper(ext[i]));
  }
  return key;
}

PackedEntry PackedEntry::of(std::string_view disk_name, EntryKind kind, bool is_link) {
  PackedEntry entry;
  entry.key = dos_key(disk_name);
  size_t dot = disk_name.find('.');
  for (size_t i = 0; i < disk_name.size(); ++i) {
    if (!is_lower_letter(disk_name[i])) continue;
    // Maps a position in the name to one in the key: in "ab.Gau" the "a" at 4 follows the dot at
    // 2, so its bit is 8 + (4 - 2 - 1) = 9.
    size_t at = dot == std::string_view::npos || i < dot ? i : kBaseSize + (i - dot - 1);
    if (at >= entry.key.size()) break;
    entry.lower_case = static_cast<uint16_t>(entry.lower_case | 1u << at);
  }
  entry.set_kind(kind);
  entry.is_link = is_link;
  return entry;
}

std::string PackedEntry::dos_name() const { return name_of(key, 0); }

std::string PackedEntry::disk_name() const { return name_of(key, lower_case); }

size_t PackedEntries::slot_of(const DosKey& key) const {
  size_t mask = slots_.size() - 1;
  // The mask needs a power-of-two table, and the loop ends only because some slots stay free.
  for (size_t slot = hash_of(key) & mask;; slot = (slot + 1) & mask) {
    uint32_t held = slots_[slot];
    if (held == 0 || entries_[held - 1].key == key) return slot;
  }
}

size_t PackedEntries::find(std::string_view name) const {
  if (slots_.empty()) return kNone;
  uint32_t held = slots_[slot_of(dos_key(name))];
  return held == 0 ? kNone : held - 1;
}

size_t PackedEntries::add(const PackedEntry& entry) {
  entries_.push_back(entry);
  // Also true for the first entry, when there are no slots to probe yet. With 16 slots the 13th
  // entry (52 > 48) triggers the rebuild, which indexes it too.
  if ((entries_.size()) * 4 > slots_.size() * 3) {
    reindex();
  } else {
    slots_[slot_of(entry.key)] = static_cast<uint32_t>(entries_.size());
  }
  return entries_.size() - 1;
}

void PackedEntries::sort() {
  std::sort(entries_.begin(), entries_.end(),
            [](const PackedEntry& a, const PackedEntry& b) { return a.key < b.key; });
  // Sorting changed the positions the slots hold.
  reindex();
}

void PackedEntries::reindex() {
  size_t wanted = 16;
  while (wanted * 3 < entries_.size() * 4) wanted *= 2;
  // Clearing every slot drops stale positions; 13 entries get 32 slots.
  slots_.assign(wanted, 0);
  for (size_t i = 0; i < entries_.size(); ++i) {
    slots_[slot_of(entries_[i].key)] = static_cast<uint32_t>(i + 1);
  }
}

}  // namespace tarnwick
