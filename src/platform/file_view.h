// The DOS view of the host's folders: case-insensitive lookup of relative
// DOS paths ("..\\..\\panels", "newfiles\\spdata") and the visible entries
// of a folder.
//
// A path is a run of components separated by backslashes, always relative
// to a base folder; "." and ".." move lexically, like DOS, and never above
// the top of the view (the FS5 root), as DOS cannot go above the root of a
// drive. A component finds the entry of that name in any case, through the
// folder's listing: the exactly spelled one if it exists, else the first
// match in byte order; a host that can find a name itself and tell its
// on-disk spelling (Windows) is asked first, for the first few names of a
// folder whose listing is not kept. So an entry is used under its on-disk
// name even on a disk that ignores case (which would open it under any
// spelling), and a new one gets the upper-case name on every disk. Only
// entries whose names are valid 8.3 names and not DOS device names (CON,
// AUX, COM1, "con.gau"...) are visible; the others cannot be named,
// searched or listed. A symbolic link (on Windows a reparse point that
// stands for another name) is seen as what it leads to when that lies
// inside the top, and not at all when it leads out of it or to nothing, as
// a device name is not: so nothing outside the FS5 root is ever reached.
// A path that leads nowhere yet names the upper-case entry that would be
// created. A folder that cannot be read is an error, never taken for an
// empty one.
//
// Listings are kept until they are forgotten (the program forgets them all
// whenever it has waited for the user, who may change the folders in
// between) and are kept current meanwhile: whoever makes, replaces, renames
// or removes an entry through the raw file system notes it here
// (`note_added`, `note_removed`, `forget_below`). Where a listed folder is a
// link to another folder, one folder has two listings that a note would not
// both reach, so there every note forgets all listings instead.
#ifndef TARNWICK_PLATFORM_FILE_VIEW_H_
#define TARNWICK_PLATFORM_FILE_VIEW_H_

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_view_entries.h"
#include "platform/host_path.h"
#include "platform/outcome.h"
#include "platform/raw_fs.h"

namespace tarnwick {

// Where a DOS path leads.
struct Place {
  std::string folder;  // host path of the folder that holds the entry
  std::string name;    // on-disk name, or the upper-case name to create;
                       // empty when the path ends in "." or ".."
  EntryKind kind = EntryKind::kMissing;  // what it is, links followed
  bool is_link = false;

  bool exists() const { return kind != EntryKind::kMissing; }
  bool is_folder() const { return kind == EntryKind::kDirectory; }
  bool is_file() const { return kind == EntryKind::kFile; }
  std::string host_path() const;
};

// A kept listing. Its entries are packed (file_view_entries.h) and read
// out one ListedEntry at a time: `for (const ListedEntry& entry :
// listing.entries)`.
struct Listing {
  bool ok = false;              // false: the folder could not be read
  Cause cause = Cause::kNone;   // why not
  PackedEntries entries;        // one per DOS name, in DOS name order
                                // when handed out by `listing()`; an
                                // entry removed since is left in its
                                // place as kMissing, which every
                                // reader passes over by its kind
  size_t removed = 0;           // how many entries are kMissing
  std::vector<PackedEntry> twins;  // the other spellings of names listed
                                   // above, which only a disk that tells
                                   // case apart can hold
  std::vector<std::string> unseen_links;  // disk names of links that lead
                                          // out of the top or to nothing:
                                          // never seen, and no name to use
  bool sorted = false;
  std::vector<RawEntry> leftovers;  // hidden temporaries of killed runs
                                    // (atomic_file.h), invisible to DOS
  // The entries `find` and `find_spelled` pointed to, by disk name: kept
  // until the listing is forgotten, and kept current by every note.
  std::unordered_map<std::string, ListedEntry> handed_out;
};

// A DOS path split at its last backslash: "..\\x\\*.pnl" has the folder
// part "..\\x" and the last part "*.pnl". Without a backslash the folder part
// is empty and `has_folder` false; "\\x" has an empty folder part too, but
// `has_folder` true (an absolute path).
struct PathTail {
  std::string_view folder;
  std::string_view last;
  bool has_folder = false;
};
PathTail split_at_last(std::string_view dos_path);

class FileView {
 public:
  explicit FileView(RawFs& fs) : fs_(fs) {}

  // The host folder above which no path leads (none until set).
  void set_top(std::string top) {
    top_ = std::move(top);
    real_top_.clear();
  }
  const std::string& top() const { return top_; }
  // The lexical parent of host folder `folder`, false at the top.
  bool parent_of(const std::string& folder, std::string* parent) const;

  // Resolves `dos_path` against host folder `base`. False when the path is
  // empty, absolute (leading backslash or a drive), holds an invalid name,
  // leads above the top, or a folder on the way does not exist or cannot
  // be read; then `out` is unchanged and `*why` (when given) says which.
  bool resolve(const std::string& base, std::string_view dos_path, Place* out,
               Cause* why = nullptr);
  // The host path of the existing folder `dos_path` leads to.
  bool resolve_folder(const std::string& base, std::string_view dos_path,
                      std::string* folder, Cause* why = nullptr);

  // The visible entries of host folder `folder`, in DOS order.
  const Listing& listing(const std::string& folder);
  // Looks `dos_name` up among the visible entries; nullptr when absent.
  // The entry pointed to stays, and shows every change noted to it, until
  // the folder's listing is forgotten.
  const ListedEntry* find(const std::string& folder, std::string_view dos_name);
  // The same, but an entry spelled exactly `name` comes first.
  const ListedEntry* find_spelled(const std::string& folder, std::string_view name);

  // Entry `disk_name` of host folder `folder` now exists as `kind` (made,
  // or put in the place of what was there, which it replaces in the
  // listing).
  void note_added(const std::string& folder, const std::string& disk_name,
                  EntryKind kind);
  // The temporary files and folders killed runs left in host folder
  // `folder`, which the caller is to remove; false when the folder could
  // not be read. They are taken out of the listing.
  bool take_leftovers(const std::string& folder, std::vector<RawEntry>* out);
  // Entry `disk_name` of host folder `folder` is gone. A folder's own
  // listings go with it (forget_below).
  void note_removed(const std::string& folder, const std::string& disk_name);
  // Forgets the listings of host folder `path` and of every folder below
  // it: they were removed, renamed, or changed in ways not noted.
  void forget_below(const std::string& path);
  void forget_all() {
    listings_.clear();
    names_asked_.clear();
    folder_links_listed_ = false;
  }

  RawFs& fs() { return fs_; }

 private:
  // The cached listing of `folder`, read if need be, perhaps unsorted.
  Listing& read_listing(const std::string& folder);
  // The entry of `list` spelled exactly `name`, else the one whose DOS
  // name is `name`; nullptr when there is neither.
  static const PackedEntry* find_packed(const Listing& list, std::string_view name);
  // Finds component `name` in `folder`; fills place->name and kind.
  bool lookup(const std::string& folder, std::string_view name, Place* place,
              Cause* why);

  // Whether the link at host path `link` leads to something inside the
  // top: a link that leads out of it, or to nothing, is not seen at all.
  bool leads_inside(const std::string& link);

  // The listing of `folder` to note a change in, or nullptr when none is
  // kept (or when notes cannot be trusted, see above: then all is forgotten).
  Listing* listing_to_note(const std::string& folder);

  RawFs& fs_;
  std::string top_;
  std::string real_top_;  // where the top really is, once asked
  std::unordered_map<std::string, Listing> listings_;
  // How many names each folder without a kept listing was asked for since
  // the listings were last all forgotten.
  std::unordered_map<std::string, int> names_asked_;
  bool folder_links_listed_ = false;  // some listing holds a link to a folder
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_FILE_VIEW_H_
