// The entries of a kept folder listing, packed small: a folder of 20,000
// entries is kept in about 400 KiB.
//
// Every entry a listing keeps has a valid 8.3 name (at most 8 bytes, a dot
// and 3), and its DOS name is that name in upper case. So an entry holds
// the DOS name once, laid out as DOS orders names (the name part and the
// extension, each padded with zero bytes), plus which of its letters are
// lower case on the disk: 16 bytes, and no name kept anywhere else. The
// entries are found by DOS name through an index of their positions.
#ifndef TARNWICK_PLATFORM_FILE_VIEW_ENTRIES_H_
#define TARNWICK_PLATFORM_FILE_VIEW_ENTRIES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raw_fs.h"

namespace tarnwick {

// An entry as the view hands it out.
struct ListedEntry {
  std::string dos_name;   // upper case
  std::string disk_name;  // as stored
  EntryKind kind;         // links followed
  bool is_link;
};

// The DOS name "NAME.EXT" laid out as "NAME\0\0\0\0EXT": the bytes of
// two names compare as DOS orders the names.
using DosKey = std::array<unsigned char, 11>;
// The key of an 8.3 name, in any case.
DosKey dos_key(std::string_view name);

// One entry, packed.
struct PackedEntry {
  DosKey key{};
  uint16_t lower_case = 0;  // bit i: key[i] is a lower-case letter on disk
  uint8_t kind = 0;         // an EntryKind
  bool is_link = false;

  // `disk_name` must be a valid 8.3 name.
  static PackedEntry of(std::string_view disk_name, EntryKind kind, bool is_link);
  std::string dos_name() const;
  std::string disk_name() const;
  EntryKind entry_kind() const { return static_cast<EntryKind>(kind); }
  void set_kind(EntryKind new_kind) { kind = static_cast<uint8_t>(new_kind); }
  ListedEntry listed() const { return {dos_name(), disk_name(), entry_kind(), is_link}; }
};
static_assert(sizeof(PackedEntry) == 16);

// The entries of one listing, at most one per DOS name, in the order they
// were added or sorted into; each read out as a ListedEntry.
class PackedEntries {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ListedEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ListedEntry;

    const_iterator() = default;
    explicit const_iterator(const PackedEntry* at) : at_(at) {}
    ListedEntry operator*() const { return at_->listed(); }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const PackedEntry* at_ = nullptr;
  };

  const_iterator begin() const { return const_iterator(entries_.data()); }
  const_iterator end() const { return const_iterator(entries_.data() + entries_.size()); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The position of the entry whose DOS name is `name` (in any case),
  // kNone when there is none.
  size_t find(std::string_view name) const;
  PackedEntry& at(size_t position) { return entries_[position]; }
  const PackedEntry& at(size_t position) const { return entries_[position]; }
  // Appends `entry`, whose DOS name none of the entries has; its position.
  size_t add(const PackedEntry& entry);
  void reserve(size_t count) { entries_.reserve(count); }
  // Puts the entries in DOS name order.
  void sort();
  // Drops every entry for which `drop(entry)` holds, keeping the order of
  // the others.
  template <typename Drop>
  void drop_if(Drop drop) {
    std::erase_if(entries_, drop);
    reindex();
  }

 private:
  void reindex();
  // The slot of `slots_` that holds, or would hold, the entry keyed `key`.
  size_t slot_of(const DosKey& key) const;

  std::vector<PackedEntry> entries_;
  // Open addressing: each slot a position in `entries_` + 1, 0 when free;
  // at most three quarters of them in use.
  std::vector<uint32_t> slots_;
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_FILE_VIEW_ENTRIES_H_
