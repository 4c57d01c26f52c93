// The few raw file-system calls that everything else is built on.
//
// Paths here are host paths ("/home/a/FS5/PANELS/X.PNL"), taken exactly as
// they are: no case folding, no DOS rules. Only this interface and its real
// implementation talk to the operating system, so a test can wrap it (see
// testing/faulty_fs.h) to make the disk fill up or the process "die" at a
// chosen change, and so another host can be supported by another
// implementation.
//
// Calls report failure by their result; `last_error()` then gives an errno
// value (ENOSPC for a full disk) for the caller's message.
#ifndef TARNWICK_PLATFORM_RAW_FS_H_
#define TARNWICK_PLATFORM_RAW_FS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/outcome.h"

namespace tarnwick {

enum class EntryKind { kMissing, kFile, kDirectory, kLink, kOther };

struct RawEntry {
  std::string name;  // as stored on disk
  EntryKind kind;    // as the entry itself is: a symbolic link is kLink
};

// The permissions of a file, as far as replacing it goes.
struct FileMode {
  uint32_t bits = 0;       // the host's permission bits, kept by a replacement
  bool read_only = false;  // DOS's read-only attribute: its owner may not write
  // The owner and group a replacement keeps where the program may give
  // them (as the superuser); -1 where the host has none.
  int64_t owner = -1;
  int64_t group = -1;
};

// Two paths name the same file exactly when their identities are equal.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class RawFs {
 public:
  virtual ~RawFs() = default;

  // The entries of folder `dir`, without "." and "..", in no set order;
  // false when the folder could not be read to its end.
  virtual bool list_dir(const std::string& dir, std::vector<RawEntry>* out) = 0;
  // The same entries, handed to `take` one at a time (the name only good
  // for the call) rather than held all at once; false as list_dir, after
  // `take` may have had some of them. By default through list_dir.
  using EntryTaker = std::function<void(std::string_view name, EntryKind kind)>;
  virtual bool visit_dir(const std::string& dir, const EntryTaker& take);
  // What `path` is; with `follow_links` a link reports what it points to.
  virtual EntryKind kind(const std::string& path, bool follow_links) = 0;
  virtual bool identity(const std::string& path, FileIdentity* out) = 0;
  // The permissions of the file at `path` (links followed).
  virtual bool file_mode(const std::string& path, FileMode* out) = 0;
  // Gives the open file `handle` the permission bits of `mode`, and its
  // owner and group where the process may give them (else it keeps its
  // own: that is no failure).
  virtual bool set_file_mode(int handle, const FileMode& mode) = 0;
  // The permission bits `create_new` gives a file it makes in folder `dir`,
  // where the host can tell without asking the disk each time; false where
  // it cannot (the default). A caller that wants those bits on a new file
  // need not set them.
  virtual bool new_file_bits(const std::string& dir, uint32_t* bits);

  // Handles are small non-negative integers; -1 means failure.
  virtual int open_read(const std::string& path) = 0;
  // Creates a new file; fails if anything of that name exists.
  virtual int create_new(const std::string& path) = 0;
  // Opens file `path` to write on after its first `keep` bytes, whatever
  // stood after them cut off; a missing file is made (empty, so `keep`
  // must be 0). For a file that only grows, a line at a time, in place.
  virtual int open_to_extend(const std::string& path, int64_t keep) = 0;
  // Opens file `path` to write `size` bytes over it from its first byte:
  // it is cut or lengthened to `size` first, and keeps the blocks it has
  // up to there, so that rewriting a file of about the same size frees and
  // takes no space on the disk. A missing file is made. By default the
  // file is cut to nothing and written anew, which ends the same.
  virtual int open_to_overwrite(const std::string& path, int64_t size);
  // Makes sure that file `path` can later be written over in place with
  // `size` bytes without taking space the disk may no longer have, its
  // size and bytes as they are; true where the host or its file system
  // cannot reserve room (nothing is done). False, with the error, when the
  // disk has no room.
  virtual bool reserve(const std::string& path, int64_t size);
  // Creates a file in folder `dir` that has no name yet; `link_unnamed`
  // gives it one once it is complete, so it appears whole in one step and a
  // process killed before leaves nothing behind. -1 where the host cannot
  // (the default); the caller then writes a named temporary file instead.
  virtual int create_unnamed(const std::string& dir);
  // Names the file `handle` made by `create_unnamed` `path`, which must
  // not exist yet.
  virtual bool link_unnamed(int handle, const std::string& path);
  // Bytes read, 0 at the end of the file, -1 on an error.
  virtual long read(int handle, char* buffer, size_t size) = 0;
  // Writes all `size` bytes or fails.
  virtual bool write(int handle, const char* buffer, size_t size) = 0;
  // Copies everything from the read position of `from` to `to`; the number
  // of bytes copied, or -1 when reading or writing failed, with
  // `*read_failed` telling which of the two it was.
  virtual int64_t copy_rest(int from, int to, bool* read_failed);
  virtual bool sync(int handle) = 0;
  virtual bool close(int handle) = 0;
  // Makes the entries of folder `dir` (names made, renamed, removed) durable.
  virtual bool sync_dir(const std::string& dir) = 0;
  // Flushes, at one barrier, the data of every file of `files` and the
  // entries of every folder of `folders` (host paths), as `sync` and
  // `sync_dir` would one by one: once it succeeds, all of it survives a
  // power cut. The folders are flushed in the order given, each after the
  // one before it, so that a cut part-way never keeps a later folder's
  // change without an earlier one's. The outcome names the first failure's cause. By default they
  // are flushed one by one through the calls above; a host may flush them
  // together, as long as it flushes at least as much. A host that flushes
  // whole disks asks only each file's folder which disk it is on: a file
  // gone from a folder that is there then passes unnoticed (nothing of it
  // is left to flush), while a folder that is not there fails everywhere.
  virtual Outcome sync_batch(const std::vector<std::string>& files,
                             const std::vector<std::string>& folders);

  // Renames, replacing an existing file at `to`.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Renames `from` to `to` where nothing of that name exists, in one step:
  // false when something does (EEXIST) or the rename failed. Where the host
  // cannot rename that way (the default), `*can` is false and nothing was
  // done; the caller then takes the name first and renames over it.
  virtual bool rename_new(const std::string& from, const std::string& to, bool* can);
  // Removes a file or a symbolic link (never what the link points to).
  virtual bool remove_file(const std::string& path) = 0;
  // Removes every one of `paths` as remove_file does, all of them done by
  // the time it returns; `*gone` (when given) says of each path, by index,
  // whether it went. The outcome names the cause of the failure at the
  // lowest index. By default one after the other through remove_file; a
  // host may remove them from several threads at once (a path named twice
  // then goes once and fails once, as it would one after the other).
  virtual Outcome remove_files(const std::vector<std::string>& paths, std::vector<bool>* gone);
  // Removes an empty folder.
  virtual bool remove_dir(const std::string& path) = 0;
  virtual bool make_dir(const std::string& path) = 0;
  virtual bool read_link(const std::string& path, std::string* target) = 0;
  virtual bool make_link(const std::string& target, const std::string& path) = 0;
  // Gives the existing file at `existing` a second name, `path` (a new name
  // in the same file system), without copying it: both name the same
  // bytes until one of them goes. False where the host or the file system
  // cannot (the default), with nothing made.
  virtual bool make_hard_link(const std::string& existing, const std::string& path);
  // The host path that `path` really names: absolute, with every link on
  // the way, the last one too, followed. False when it leads nowhere (a
  // link to nothing) or cannot be followed; a file system that cannot tell
  // at all says false for every path.
  virtual bool real_path(const std::string& path, std::string* out);
  // The entry of folder `dir` that the host itself finds under `name` (a
  // name without wildcards), in any case where its disk ignores case: the
  // entry's on-disk name and what it is (a link as kLink). False when the
  // host cannot vouch for one: a name it does not find, an error, or a
  // host that does not answer this at all; the caller then reads the
  // folder's listing instead.
  virtual bool find_name(const std::string& dir, std::string_view name, RawEntry* out);

  virtual int last_error() const = 0;
};

// The host's own file system. A write beyond the process's file-size limit
// fails (EFBIG, a full disk) instead of killing the process.
class HostFs : public RawFs {
 public:
  HostFs();
  bool list_dir(const std::string& dir, std::vector<RawEntry>* out) override;
  bool visit_dir(const std::string& dir, const EntryTaker& take) override;
  EntryKind kind(const std::string& path, bool follow_links) override;
  bool identity(const std::string& path, FileIdentity* out) override;
  bool file_mode(const std::string& path, FileMode* out) override;
  bool set_file_mode(int handle, const FileMode& mode) override;
  bool new_file_bits(const std::string& dir, uint32_t* bits) override;
  int open_read(const std::string& path) override;
  int create_new(const std::string& path) override;
  int open_to_extend(const std::string& path, int64_t keep) override;
  int open_to_overwrite(const std::string& path, int64_t size) override;
  bool reserve(const std::string& path, int64_t size) override;
  int create_unnamed(const std::string& dir) override;
  bool link_unnamed(int handle, const std::string& path) override;
  long read(int handle, char* buffer, size_t size) override;
  bool write(int handle, const char* buffer, size_t size) override;
  int64_t copy_rest(int from, int to, bool* read_failed) override;
  bool sync(int handle) override;
  bool close(int handle) override;
  bool sync_dir(const std::string& dir) override;
  Outcome sync_batch(const std::vector<std::string>& files,
                     const std::vector<std::string>& folders) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool rename_new(const std::string& from, const std::string& to, bool* can) override;
  bool remove_file(const std::string& path) override;
  Outcome remove_files(const std::vector<std::string>& paths, std::vector<bool>* gone) override;
  bool remove_dir(const std::string& path) override;
  bool make_dir(const std::string& path) override;
  bool read_link(const std::string& path, std::string* target) override;
  bool make_link(const std::string& target, const std::string& path) override;
  bool make_hard_link(const std::string& existing, const std::string& path) override;
  bool real_path(const std::string& path, std::string* out) override;
  bool find_name(const std::string& dir, std::string_view name, RawEntry* out) override;
  int last_error() const override { return error_; }

 private:
  bool fail();
  int error_ = 0;
  // Whether each folder asked about by `new_file_bits` has a default
  // access list, which would give new files other bits than the umask's.
  std::unordered_map<std::string, bool> default_acl_;
};

// The folder the process was started in, as a host path.
std::string host_start_dir();

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_RAW_FS_H_
