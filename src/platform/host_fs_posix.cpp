// HostFs on a POSIX system.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/raw_fs.h"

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
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    EntryKind kind;
    switch (entry->d_type) {
      case DT_REG: kind = EntryKind::kFile; break;
      case DT_DIR: kind = EntryKind::kDirectory; break;
      case DT_LNK: kind = EntryKind::kLink; break;
      case DT_UNKNOWN: {
        struct stat st;
        if (fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        kind = kind_of_mode(st.st_mode);
        break;
      }
      default: kind = EntryKind::kOther; break;
    }
    out->push_back({name, kind});
  }
  closedir(handle);
  return true;
}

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
  return true;
}

bool HostFs::set_file_mode(int handle, const FileMode& mode) {
  return fchmod(handle, static_cast<mode_t>(mode.bits)) == 0 || fail();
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

}  // namespace

bool HostFs::sync(int handle) { return flushed(handle) || fail(); }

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

bool HostFs::remove_file(const std::string& path) {
  return unlink(path.c_str()) == 0 || fail();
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

std::string host_start_dir() {
  std::vector<char> buffer(PATH_MAX);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  return buffer.data();
}

}  // namespace tarnwick
