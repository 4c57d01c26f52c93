// HostFs on a POSIX system.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_set>
#include <memory>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/utsname.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#endif

#include "platform/host_path.h"
#include "platform/raw_fs.h"
#include "platform/raw_fs_batch.h"

namespace tarnwick {
namespace {

EntryKind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISDIR(mode)) return EntryKind::kDirectory;
  if (S_ISLNK(mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

}  // namespace

HostFs::HostFs() {
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which
  // the callers take for a full disk, rather than the process being killed.
  signal(SIGXFSZ, SIG_IGN);
}

bool HostFs::fail() {
  error_ = errno;
  return false;
}

namespace {

// The kind of entry `name` of the open folder `dir_fd` from what the
// listing gave (`d_type`), asking the folder itself only where the file
// system does not say; false when the entry is gone by then.
bool entry_kind(int dir_fd, const char* name, unsigned char d_type, EntryKind* kind) {
  switch (d_type) {
    case DT_REG: *kind = EntryKind::kFile; return true;
    case DT_DIR: *kind = EntryKind::kDirectory; return true;
    case DT_LNK: *kind = EntryKind::kLink; return true;
    case DT_UNKNOWN: {
      struct stat st;
      if (fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
      *kind = kind_of_mode(st.st_mode);
      return true;
    }
    default: *kind = EntryKind::kOther; return true;
  }
}

bool is_dot_or_dot_dot(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

#ifdef __linux__
// The folder is read straight from the kernel, many entries a call:
// opendir would also ask what the folder is (a stat) each time, which the
// O_DIRECTORY open already makes sure of.
bool HostFs::visit_dir(const std::string& dir, const EntryTaker& take) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail();
  constexpr size_t kBufferSize = 32 * 1024;
  std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  for (;;) {
    ssize_t got = getdents64(fd, buffer.get(), kBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fail();
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + at);
      at += entry->d_reclen;
      EntryKind kind;
      if (is_dot_or_dot_dot(entry->d_name) ||
          !entry_kind(fd, entry->d_name, entry->d_type, &kind)) {
        continue;
      }
      take(entry->d_name, kind);
    }
  }
  ::close(fd);
  return true;
}

bool HostFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  out->clear();
  return visit_dir(dir, [out](std::string_view name, EntryKind kind) {
    out->push_back({std::string(name), kind});
  });
}
#else
bool HostFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  out->clear();
  DIR* handle = opendir(dir.c_str());
  if (handle == nullptr) return fail();
  int dir_fd = dirfd(handle);
  for (;;) {
    // readdir gives no entry both at the end and on an error; only errno
    // tells them apart, and an error must not pass for the end.
    errno = 0;
    dirent* entry = readdir(handle);
    if (entry == nullptr) {
      if (errno == 0) break;
      fail();
      closedir(handle);
      return false;
    }
    EntryKind kind;
    if (is_dot_or_dot_dot(entry->d_name) ||
        !entry_kind(dir_fd, entry->d_name, entry->d_type, &kind)) {
      continue;
    }
    out->push_back({entry->d_name, kind});
  }
  closedir(handle);
  return true;
}

bool HostFs::visit_dir(const std::string& dir, const EntryTaker& take) {
  return RawFs::visit_dir(dir, take);
}
#endif

EntryKind HostFs::kind(const std::string& path, bool follow_links) {
  struct stat st;
  int rc = follow_links ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
  if (rc != 0) {
    fail();
    return EntryKind::kMissing;
  }
  return kind_of_mode(st.st_mode);
}

bool HostFs::identity(const std::string& path, FileIdentity* out) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return fail();
  out->device = static_cast<uint64_t>(st.st_dev);
  out->inode = static_cast<uint64_t>(st.st_ino);
  return true;
}

bool HostFs::file_mode(const std::string& path, FileMode* out) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return fail();
  out->bits = static_cast<uint32_t>(st.st_mode & 0777);
  out->read_only = (st.st_mode & S_IWUSR) == 0;
  out->owner = st.st_uid;
  out->group = st.st_gid;
  return true;
}

bool HostFs::set_file_mode(int handle, const FileMode& mode) {
  // The owner first: a change of owner may clear bits that are set next.
  if (mode.owner >= 0 && mode.group >= 0) {
    struct stat st;
    if (fstat(handle, &st) == 0 &&
        (st.st_uid != static_cast<uid_t>(mode.owner) || st.st_gid != static_cast<gid_t>(mode.group))) {
      // Only the superuser may give a file away; anyone else keeps it.
      (void)!fchown(handle, static_cast<uid_t>(mode.owner), static_cast<gid_t>(mode.group));
    }
  }
  return fchmod(handle, static_cast<mode_t>(mode.bits)) == 0 || fail();
}

bool HostFs::new_file_bits(const std::string& dir, uint32_t* bits) {
#ifdef __linux__
  // A folder with a default access list gives its new files the list's
  // bits, not the umask's: its answer is kept for the process, asked once
  // a folder; one that cannot be asked is not trusted.
  auto known = default_acl_.find(dir);
  if (known == default_acl_.end()) {
    ssize_t size = getxattr(dir.c_str(), "system.posix_acl_default", nullptr, 0);
    if (size < 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
    known = default_acl_.emplace(dir, size >= 0).first;
  }
  if (known->second) return false;
  // Read once a process: reading the umask means setting it and setting it
  // back, which no file is made in between (the threads that flush a batch
  // make none).
  static const mode_t mask = [] {
    mode_t was = umask(0);
    umask(was);
    return was;
  }();
  *bits = static_cast<uint32_t>(0666 & ~mask);
  return true;
#else
  return RawFs::new_file_bits(dir, bits);
#endif
}

int HostFs::open_read(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail();
  return fd;
}

int HostFs::create_new(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) fail();
  return fd;
}

int HostFs::open_to_extend(const std::string& path, int64_t keep) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail();
    return -1;
  }
  if (ftruncate(fd, static_cast<off_t>(keep)) != 0 ||
      lseek(fd, static_cast<off_t>(keep), SEEK_SET) < 0) {
    fail();
    ::close(fd);
    return -1;
  }
  return fd;
}

int HostFs::open_to_overwrite(const std::string& path, int64_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail();
    return -1;
  }
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    fail();
    ::close(fd);
    return -1;
  }
  return fd;
}

bool HostFs::reserve(const std::string& path, int64_t size) {
#if defined(__linux__)
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    fail();
    return false;
  }
  // Blocks past the end that the file keeps for itself, its size unchanged;
  // a file that long already has them (and blocks kept past its end would
  // only be freed again by the next cut).
  struct stat status;
  if (fstat(fd, &status) == 0 && status.st_size >= size) {
    ::close(fd);
    return true;
  }
  bool reserved = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0;
  int error = errno;
  ::close(fd);
  // Only a disk without the room says no; a file system that cannot
  // reserve leaves the rewrite to take its room when it comes.
  if (reserved || (error != ENOSPC && error != EDQUOT)) return true;
  errno = error;
  fail();
  return false;
#else
  (void)path;
  (void)size;
  return true;
#endif
}

int HostFs::create_unnamed(const std::string& dir) {
#if defined(__linux__) && defined(O_TMPFILE)
  // The name is given through /proc, which must be there for that.
  static const bool can_link = access("/proc/self/fd", X_OK) == 0;
  if (can_link) {
    int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) fail();
    return fd;
  }
#endif
  return RawFs::create_unnamed(dir);
}

bool HostFs::link_unnamed(int handle, const std::string& path) {
#ifdef __linux__
  std::string self = "/proc/self/fd/" + std::to_string(handle);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
         fail();
#else
  return RawFs::link_unnamed(handle, path);
#endif
}

long HostFs::read(int handle, char* buffer, size_t size) {
  for (;;) {
    ssize_t got = ::read(handle, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) {
      fail();
      return -1;
    }
  }
}

bool HostFs::write(int handle, const char* buffer, size_t size) {
  while (size > 0) {
    ssize_t put = ::write(handle, buffer, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return fail();
    }
    buffer += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

int64_t HostFs::copy_rest(int from, int to, bool* read_failed) {
  int64_t total = 0;
#ifdef __linux__
  // The kernel copies without bringing the bytes up here. Where it cannot
  // (an old kernel, a file system without support), and on any error, the
  // plain loop goes on from where it stopped: it meets the error again and
  // can tell whether reading or writing failed.
  for (;;) {
    ssize_t moved = copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (moved > 0) {
      total += moved;
      continue;
    }
    if (moved == 0) {
      *read_failed = false;
      return total;
    }
    if (errno != EINTR) break;
  }
#endif
  int64_t rest = RawFs::copy_rest(from, to, read_failed);
  return rest < 0 ? -1 : total + rest;
}

namespace {

// Flushes the file or folder `fd` to the disk itself. On macOS fsync stops
// at the drive's own cache, and only F_FULLFSYNC goes through it; where a
// file system cannot do that (some network disks), fsync is all there is.
// A file system that offers no flush at all (EINVAL, ENOTSUP) leaves
// nothing to wait for; that is no failure.
bool flushed(int fd) {
#ifdef F_FULLFSYNC
  if (fcntl(fd, F_FULLFSYNC) == 0) return true;
  if (errno != ENOTSUP && errno != EINVAL && errno != ENOTTY) return false;
#endif
  return fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
}

// Flushes every one of `paths` (raw_fs_batch.h): the error of the failure
// at the lowest index, 0 when none failed.
int flush_each(const std::vector<std::string>& paths) {
  return flush_from_threads(paths.size(), [&](size_t i) {
    int fd = open(paths[i].c_str(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 || !flushed(fd) ? (errno != 0 ? errno : EIO) : 0;
    if (fd >= 0) ::close(fd);
    return error;
  });
}

#ifdef __linux__
// One syncfs costs about what two fsyncs do (a few dirty files; it grows
// slowly with more), so it is used for any batch of two paths or more.
constexpr size_t kWholeFileSystemBatch = 2;

// syncfs flushes a whole file system at one barrier, and reports the
// errors of writing it back from Linux 5.8 on; before that it would not
// tell a failed write from a good one.
bool syncfs_reports_errors() {
  static const bool reports = [] {
    utsname name;
    if (uname(&name) != 0) return false;
    int major = 0, minor = 0;
    if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
    return major > 5 || (major == 5 && minor >= 8);
  }();
  return reports;
}

// The local file systems whose syncfs flushes every file's data and every
// folder's entries down through the drive's cache, as fsync does for one.
bool syncfs_flushes_all(const struct statfs& info) {
  switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// Flushes every file system holding one of `files` or `folders` with one
// syncfs each. Each folder is asked once which disk it is on, a file's own
// folder for the file: a file lies on its folder's disk unless something
// is mounted over the file itself, which the program never does. So a
// file that has gone from a folder that is there is not noticed here
// (nothing of it is left to flush). False when a syncfs cannot be
// trusted for some of those disks (then nothing was done, and the caller
// flushes one by one); else true, with `*error` the error of the first
// failure, 0 when none failed.
bool flush_whole_file_systems(const std::vector<std::string>& files,
                              const std::vector<std::string>& folders, int* error) {
  if (!syncfs_reports_errors()) return false;
  std::unordered_set<std::string> asked;
  std::map<dev_t, std::string> one_folder_per_device;
  auto ask = [&](std::string folder) {
    if (asked.count(folder) != 0) return true;
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) {
      *error = errno;
      return false;
    }
    one_folder_per_device.emplace(st.st_dev, folder);
    asked.insert(std::move(folder));
    return true;
  };
  for (const std::string& file : files) {
    if (!ask(host_parent(file))) return true;
  }
  for (const std::string& folder : folders) {
    if (!ask(folder)) return true;
  }
  std::vector<int> handles;
  auto close_all = [&] {
    for (int fd : handles) ::close(fd);
  };
  for (const auto& [device, folder] : one_folder_per_device) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct statfs info;
    if (fd < 0 || fstatfs(fd, &info) != 0) {
      *error = errno;
      if (fd >= 0) ::close(fd);
      close_all();
      return true;
    }
    handles.push_back(fd);
    if (!syncfs_flushes_all(info)) {
      close_all();
      return false;
    }
  }
  *error = 0;
  for (int fd : handles) {
    if (syncfs(fd) != 0 && *error == 0) *error = errno;
  }
  close_all();
  return true;
}
#endif

}  // namespace

bool HostFs::sync(int handle) { return flushed(handle) || fail(); }

Outcome HostFs::sync_batch(const std::vector<std::string>& files,
                           const std::vector<std::string>& folders) {
  auto result = [this](int error) {
    if (error == 0) return Outcome::success();
    error_ = error;
    return Outcome::failure(cause_of_error(error));
  };
#ifdef __linux__
  // A whole file system flushes what others wrote to it too, which costs
  // more than one fsync but less than two: a lone path is flushed alone.
  if (files.size() + folders.size() >= kWholeFileSystemBatch) {
    int error = 0;
    if (flush_whole_file_systems(files, folders, &error)) return result(error);
  }
#endif
  // The files' data before the folders' entries that name them, and the
  // folders one by one, in their order.
  int files_error = flush_each(files);
  if (files_error != 0) return result(files_error);
  for (const std::string& folder : folders) {
    if (!sync_dir(folder)) return result(error_);
  }
  return Outcome::success();
}

bool HostFs::close(int handle) { return ::close(handle) == 0 || fail(); }

bool HostFs::sync_dir(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail();
  bool ok = flushed(fd) || fail();
  ::close(fd);
  return ok;
}

bool HostFs::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 || fail();
}

bool HostFs::rename_new(const std::string& from, const std::string& to, bool* can) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    *can = true;
    return true;
  }
  // A kernel or file system without the flag says so before doing anything.
  *can = errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP;
  return fail();
#else
  return RawFs::rename_new(from, to, can);
#endif
}

bool HostFs::remove_file(const std::string& path) {
  return unlink(path.c_str()) == 0 || fail();
}

// Freeing a file that was flushed can wait for the disk inside unlink (a
// disk that discards freed blocks): a batch is removed from a few threads,
// so that those waits overlap.
Outcome HostFs::remove_files(const std::vector<std::string>& paths, std::vector<bool>* gone) {
  std::vector<int> errors =
      work_from_threads(paths.size(), kRemovalThreads, kRemovalsPerThread,
                        [&](size_t i) { return unlink(paths[i].c_str()) == 0 ? 0 : errno; });
  int error = 0;
  Outcome removed = batch_removed(errors, gone, &error);
  if (error != 0) error_ = error;
  return removed;
}

bool HostFs::remove_dir(const std::string& path) {
  return rmdir(path.c_str()) == 0 || fail();
}

bool HostFs::make_dir(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0 || fail();
}

bool HostFs::read_link(const std::string& path, std::string* target) {
  char buffer[PATH_MAX];
  ssize_t size = readlink(path.c_str(), buffer, sizeof buffer);
  if (size < 0) return fail();
  target->assign(buffer, static_cast<size_t>(size));
  return true;
}

bool HostFs::make_hard_link(const std::string& existing, const std::string& path) {
  return ::link(existing.c_str(), path.c_str()) == 0 || fail();
}

bool HostFs::make_link(const std::string& target, const std::string& path) {
  return symlink(target.c_str(), path.c_str()) == 0 || fail();
}

bool HostFs::real_path(const std::string& path, std::string* out) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return fail();
  out->assign(real);
  std::free(real);
  return true;
}

// A POSIX disk may or may not tell case apart, and nothing says which
// cheaply: names are found through the listings.
bool HostFs::find_name(const std::string&, std::string_view, RawEntry*) { return false; }

std::string host_start_dir() {
  std::vector<char> buffer(PATH_MAX);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  return buffer.data();
}

}  // namespace tarnwick
