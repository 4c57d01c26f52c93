// HostFs on Windows, through the wide-character API.
//
// Names are UTF-8 (WTF-8, see wide_text.h) inside the program and UTF-16 at
// the API. Every path is handed over absolute behind the "\\?\" prefix, so
// no length limit applies and every on-disk name is reached exactly as a
// folder listing gave it (the Win32 layer would otherwise drop trailing dots
// and blanks and take "CON" or "NUL.TXT" for devices).
//
// What POSIX gives for free is built here the same way:
//  - a rename replaces the target (MoveFileExW with MOVEFILE_REPLACE_EXISTING)
//    and returns only once it is on the disk (MOVEFILE_WRITE_THROUGH);
//  - a flush is FlushFileBuffers; a file opened for reading is flushed
//    through a second handle that may write, as fsync may on POSIX;
//  - a file's identity is its volume's serial number and its file index;
//  - symbolic links and junctions (name-surrogate reparse points) are what
//    links are on POSIX: listed as links, removed as themselves, never
//    followed by `kind(path, false)`;
//  - errors come back as the errno values that POSIX would give, so that
//    the causes they map to are the same on both hosts.
//
// Handles are the kernel's file handles as ints: 64-bit Windows keeps only
// 32 significant bits in a handle, so that it can be shared with 32-bit
// processes, and handle values are small positive multiples of four.
#include <windows.h>
#include <winioctl.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/raw_fs.h"
#include "platform/raw_fs_batch.h"
#include "platform/wide_text.h"

namespace tarnwick {
namespace {

// Not named by every SDK's headers.
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

struct ErrorPair {
  DWORD windows;
  int posix;
};

// The errno value each Windows error means for a caller; anything else is
// EINVAL, a failure with no cause a user could act on.
constexpr ErrorPair kErrors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_DEV_NOT_EXIST, ENOENT},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {kErrorDiskQuotaExceeded, ENOSPC},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EPERM},
    {ERROR_CURRENT_DIRECTORY, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_NOT_SUPPORTED, ENOSYS},
    {ERROR_INVALID_FUNCTION, ENOSYS},
    {ERROR_CRC, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_SECTOR_NOT_FOUND, EIO},
    {ERROR_SEEK, EIO},
    {ERROR_GEN_FAILURE, EIO},
    {ERROR_IO_DEVICE, EIO},
    {ERROR_NOT_READY, EIO},
    {ERROR_DEVICE_NOT_CONNECTED, EIO},
};

int errno_of(DWORD error) {
  for (const ErrorPair& pair : kErrors) {
    if (pair.windows == error) return pair.posix;
  }
  return EINVAL;
}

HANDLE handle_of(int handle) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle));
}

int int_of(HANDLE handle) {
  return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool wide_from_narrow(std::string_view narrow, std::wstring* wide) {
  std::u16string units;
  if (!utf16_from_narrow(narrow, &units)) return false;
  wide->assign(units.begin(), units.end());
  return true;
}

std::string narrow_from_wide(const wchar_t* wide, size_t size) {
  std::u16string units(wide, wide + size);
  return narrow_from_utf16(units);
}

// True when `path` is absolute and every component is a name: nothing that
// the "\\?\" form would take literally where the Win32 form would move.
bool is_plain_absolute(const std::wstring& path) {
  size_t start;
  if (path.size() >= 3 && path[1] == L':' && is_separator(path[2])) {
    start = 3;
  } else if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]) &&
             !(path.size() >= 3 && (path[2] == L'?' || path[2] == L'.'))) {
    start = 2;
  } else {
    return false;
  }
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !is_separator(path[end])) ++end;
    std::wstring_view part(path.data() + start, end - start);
    if (part.empty() || part == L"." || part == L"..") return end == path.size() && part.empty();
    start = end + 1;
  }
  return true;
}

// The form of host path `path` that the file API gets: see the top.
bool api_path(const std::string& path, std::wstring* out) {
  std::wstring wide;
  if (!wide_from_narrow(path, &wide) || wide.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  if (wide.rfind(L"\\\\?\\", 0) == 0) {
    *out = std::move(wide);
    return true;
  }
  if (!is_plain_absolute(wide)) {
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return false;
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) return false;
    full.resize(size);
    wide = std::move(full);
    if (wide.rfind(L"\\\\?\\", 0) == 0) {
      *out = std::move(wide);
      return true;
    }
  }
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  if (wide.size() >= 2 && wide[0] == L'\\' && wide[1] == L'\\') {
    *out = L"\\\\?\\UNC\\" + wide.substr(2);
  } else {
    *out = L"\\\\?\\" + wide;
  }
  return true;
}

bool is_link_tag(DWORD attributes, DWORD reparse_tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         IsReparseTagNameSurrogate(reparse_tag);
}

EntryKind kind_of_attributes(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kDirectory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::kOther;
  return EntryKind::kFile;
}

// The reparse tag of the entry at `path` itself, 0 when it has none.
DWORD reparse_tag_of(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(path.c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return 0;
  FindClose(find);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? data.dwReserved0 : 0;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle on whatever `path` names, links followed, for asking about it.
HANDLE open_for_query(const std::wstring& path) {
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What the host knows of whatever `path` names, links followed: its
// attributes, volume and file index. False when it cannot be opened or
// asked (a link to nothing among them), with the error still to be read.
bool query_file(const std::wstring& path, BY_HANDLE_FILE_INFORMATION* info) {
  HANDLE handle = open_for_query(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool known = GetFileInformationByHandle(handle, info);
  DWORD error = GetLastError();
  CloseHandle(handle);
  if (!known) SetLastError(error);
  return known;
}

uint16_t u16_at(const unsigned char* data, size_t offset) {
  uint16_t value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

}  // namespace

HostFs::HostFs() {}

bool HostFs::fail() {
  error_ = errno_of(GetLastError());
  return false;
}

bool HostFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  out->clear();
  return visit_dir(dir, [out](std::string_view name, EntryKind kind) {
    out->push_back({std::string(name), kind});
  });
}

bool HostFs::visit_dir(const std::string& dir, const EntryTaker& take) {
  std::wstring pattern;
  if (!api_path(dir, &pattern)) return fail();
  if (!is_separator(pattern.back())) pattern.push_back(L'\\');
  pattern.push_back(L'*');
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    // A folder without entries has no error of its own here; the root of
    // a drive has no "." to find.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    fail();
    // A file where the folder should be is no missing folder.
    std::wstring folder;
    DWORD attributes = api_path(dir, &folder) ? GetFileAttributesW(folder.c_str())
                                              : INVALID_FILE_ATTRIBUTES;
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      error_ = ENOTDIR;
    }
    return false;
  }
  do {
    const wchar_t* name = data.cFileName;
    if (std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0) continue;
    EntryKind kind = is_link_tag(data.dwFileAttributes, data.dwReserved0)
                         ? EntryKind::kLink
                         : kind_of_attributes(data.dwFileAttributes);
    take(narrow_from_wide(name, std::wcslen(name)), kind);
  } while (FindNextFileW(find, &data));
  DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) {
    SetLastError(error);
    return fail();
  }
  return true;
}

EntryKind HostFs::kind(const std::string& path, bool follow_links) {
  std::wstring wide;
  if (!api_path(path, &wide)) {
    fail();
    return EntryKind::kMissing;
  }
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    fail();
    return EntryKind::kMissing;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
      !is_link_tag(attributes, reparse_tag_of(wide))) {
    return kind_of_attributes(attributes);
  }
  if (!follow_links) return EntryKind::kLink;
  BY_HANDLE_FILE_INFORMATION info;
  if (!query_file(wide, &info)) {
    fail();
    return EntryKind::kMissing;  // a link to nothing
  }
  return kind_of_attributes(info.dwFileAttributes);
}

bool HostFs::identity(const std::string& path, FileIdentity* out) {
  std::wstring wide;
  BY_HANDLE_FILE_INFORMATION info;
  if (!api_path(path, &wide) || !query_file(wide, &info)) return fail();
  out->device = info.dwVolumeSerialNumber;
  out->inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

// The attributes a replacement keeps: besides read-only (which refuses a
// replacement), hidden and system, as DOS's own attributes do.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool HostFs::file_mode(const std::string& path, FileMode* out) {
  std::wstring wide;
  BY_HANDLE_FILE_INFORMATION info;
  if (!api_path(path, &wide) || !query_file(wide, &info)) return fail();
  out->bits = info.dwFileAttributes & kKeptAttributes;
  out->read_only = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  return true;
}

bool HostFs::new_file_bits(const std::string& dir, uint32_t* bits) {
  return RawFs::new_file_bits(dir, bits);
}

bool HostFs::set_file_mode(int handle, const FileMode& mode) {
  HANDLE file = handle_of(handle);
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return fail();
  DWORD wanted = (info.dwFileAttributes & ~kKeptAttributes) | (mode.bits & kKeptAttributes);
  if (wanted == info.dwFileAttributes) return true;
  FILE_BASIC_INFO basic{};  // times of 0 stay as they are
  basic.FileAttributes = wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL;
  if (SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic)) return true;
  if (GetLastError() != ERROR_ACCESS_DENIED) return fail();
  // Opened for reading only: change them through a handle that may.
  HANDLE writer = ReOpenFile(file, FILE_WRITE_ATTRIBUTES, kShareAll, 0);
  if (writer == INVALID_HANDLE_VALUE) return fail();
  bool set = SetFileInformationByHandle(writer, FileBasicInfo, &basic, sizeof basic) || fail();
  CloseHandle(writer);
  return set;
}

int HostFs::open_read(const std::string& path) {
  std::wstring wide;
  if (!api_path(path, &wide)) {
    fail();
    return -1;
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    fail();
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      error_ = EISDIR;
    }
    return -1;
  }
  return int_of(handle);
}

int HostFs::create_new(const std::string& path) {
  std::wstring wide;
  if (!api_path(path, &wide)) {
    fail();
    return -1;
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    fail();
    return -1;
  }
  return int_of(handle);
}

namespace {

// File `path` (its API form) opened for writing, made when missing, cut or
// lengthened to `size` bytes and placed at `position`; INVALID_HANDLE_VALUE
// with the host's error on failure.
HANDLE open_sized(const std::wstring& wide, int64_t size, int64_t position) {
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return handle;
  LARGE_INTEGER end, at;
  end.QuadPart = size;
  at.QuadPart = position;
  if (!SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle) ||
      !SetFilePointerEx(handle, at, nullptr, FILE_BEGIN)) {
    DWORD error = GetLastError();
    CloseHandle(handle);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

}  // namespace

int HostFs::open_to_extend(const std::string& path, int64_t keep) {
  std::wstring wide;
  HANDLE handle = api_path(path, &wide) ? open_sized(wide, keep, keep) : INVALID_HANDLE_VALUE;
  if (handle == INVALID_HANDLE_VALUE) {
    fail();
    return -1;
  }
  return int_of(handle);
}

int HostFs::open_to_overwrite(const std::string& path, int64_t size) {
  std::wstring wide;
  HANDLE handle = api_path(path, &wide) ? open_sized(wide, size, 0) : INVALID_HANDLE_VALUE;
  if (handle == INVALID_HANDLE_VALUE) {
    fail();
    return -1;
  }
  return int_of(handle);
}

bool HostFs::reserve(const std::string& path, int64_t size) {
  std::wstring wide;
  if (!api_path(path, &wide)) {
    fail();
    return false;
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    fail();
    return false;
  }
  // An allocation below the end would cut the file: only ever more.
  LARGE_INTEGER end;
  bool reserved = GetFileSizeEx(handle, &end) != 0;
  if (reserved && size > end.QuadPart) {
    FILE_ALLOCATION_INFO room;
    room.AllocationSize.QuadPart = size;
    reserved = SetFileInformationByHandle(handle, FileAllocationInfo, &room, sizeof room) != 0;
    // Only a disk without the room says no; a host or file system that
    // cannot reserve leaves the rewrite to take its room when it comes.
    DWORD error = reserved ? 0 : GetLastError();
    reserved = reserved || (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL);
    if (!reserved) SetLastError(error);
  }
  if (!reserved) fail();
  CloseHandle(handle);
  return reserved;
}

long HostFs::read(int handle, char* buffer, size_t size) {
  DWORD wanted = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(handle_of(handle), buffer, wanted, &got, nullptr)) {
    if (GetLastError() == ERROR_HANDLE_EOF || GetLastError() == ERROR_BROKEN_PIPE) return 0;
    fail();
    return -1;
  }
  return static_cast<long>(got);
}

bool HostFs::write(int handle, const char* buffer, size_t size) {
  while (size > 0) {
    DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD put = 0;
    if (!WriteFile(handle_of(handle), buffer, chunk, &put, nullptr)) return fail();
    if (put == 0) {
      error_ = EIO;
      return false;
    }
    buffer += put;
    size -= put;
  }
  return true;
}

int64_t HostFs::copy_rest(int from, int to, bool* read_failed) {
  return RawFs::copy_rest(from, to, read_failed);
}

bool HostFs::sync(int handle) {
  HANDLE file = handle_of(handle);
  if (FlushFileBuffers(file)) return true;
  if (GetLastError() != ERROR_ACCESS_DENIED) return fail();
  // Opened for reading only: flush through a handle that may write.
  HANDLE writer = ReOpenFile(file, GENERIC_WRITE, kShareAll, 0);
  if (writer == INVALID_HANDLE_VALUE) return fail();
  bool flushed = FlushFileBuffers(writer) || fail();
  CloseHandle(writer);
  return flushed;
}

int HostFs::create_unnamed(const std::string& dir) { return RawFs::create_unnamed(dir); }

bool HostFs::link_unnamed(int handle, const std::string& path) {
  return RawFs::link_unnamed(handle, path);
}

// Windows cannot flush a whole volume short of an administrator's rights:
// the files are flushed from a few threads, then the folders. Each flush
// has a HostFs of its own, for a last error of its own.
Outcome HostFs::sync_batch(const std::vector<std::string>& files,
                           const std::vector<std::string>& folders) {
  auto flush_file = [&](size_t i) {
    HostFs own;
    int handle = own.open_read(files[i]);
    if (handle < 0) return own.last_error() != 0 ? own.last_error() : EIO;
    bool synced = own.sync(handle);
    int error = own.last_error();
    own.close(handle);
    return synced ? 0 : (error != 0 ? error : EIO);
  };
  auto flush_folder = [&](size_t i) {
    HostFs own;
    if (own.sync_dir(folders[i])) return 0;
    return own.last_error() != 0 ? own.last_error() : EIO;
  };
  int error = flush_from_threads(files.size(), flush_file);
  if (error == 0) error = flush_from_threads(folders.size(), flush_folder);
  if (error == 0) return Outcome::success();
  error_ = error;
  return Outcome::failure(cause_of_error(error));
}

bool HostFs::close(int handle) { return CloseHandle(handle_of(handle)) || fail(); }

bool HostFs::sync_dir(const std::string& dir) {
  std::wstring wide;
  if (!api_path(dir, &wide)) return fail();
  HANDLE folder = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // Where a folder cannot be opened for flushing, its entries are still
    // on the disk: every rename here writes through, and the file system's
    // journal keeps the names it made. A folder that is not there is an
    // error all the same.
    if (error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_PARAMETER) return true;
    return fail();
  }
  bool flushed = FlushFileBuffers(folder);
  DWORD error = GetLastError();
  CloseHandle(folder);
  if (flushed || error == ERROR_INVALID_FUNCTION || error == ERROR_ACCESS_DENIED ||
      error == ERROR_NOT_SUPPORTED) {
    return true;
  }
  SetLastError(error);
  return fail();
}

bool HostFs::rename(const std::string& from, const std::string& to) {
  std::wstring wide_from, wide_to;
  if (!api_path(from, &wide_from) || !api_path(to, &wide_to)) return fail();
  return MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         fail();
}

// Without MOVEFILE_REPLACE_EXISTING a move never replaces anything.
bool HostFs::rename_new(const std::string& from, const std::string& to, bool* can) {
  *can = true;
  std::wstring wide_from, wide_to;
  if (!api_path(from, &wide_from) || !api_path(to, &wide_to)) return fail();
  return MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_WRITE_THROUGH) || fail();
}

bool HostFs::remove_file(const std::string& path) {
  std::wstring wide;
  if (!api_path(path, &wide)) return fail();
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    // A link to a folder is removed as a folder, which removes the link.
    if (!is_link_tag(attributes, reparse_tag_of(wide))) {
      error_ = EISDIR;
      return false;
    }
    return RemoveDirectoryW(wide.c_str()) || fail();
  }
  return DeleteFileW(wide.c_str()) || fail();
}

// Each removal has a HostFs of its own, for a last error of its own.
Outcome HostFs::remove_files(const std::vector<std::string>& paths, std::vector<bool>* gone) {
  std::vector<int> errors =
      work_from_threads(paths.size(), kRemovalThreads, kRemovalsPerThread, [&](size_t i) {
        HostFs own;
        if (own.remove_file(paths[i])) return 0;
        return own.last_error() != 0 ? own.last_error() : EIO;
      });
  int error = 0;
  Outcome removed = batch_removed(errors, gone, &error);
  if (error != 0) error_ = error;
  return removed;
}

bool HostFs::remove_dir(const std::string& path) {
  std::wstring wide;
  if (!api_path(path, &wide)) return fail();
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail();
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || is_link_tag(attributes, reparse_tag_of(wide))) {
    error_ = ENOTDIR;
    return false;
  }
  return RemoveDirectoryW(wide.c_str()) || fail();
}

bool HostFs::make_dir(const std::string& path) {
  std::wstring wide;
  if (!api_path(path, &wide)) return fail();
  return CreateDirectoryW(wide.c_str(), nullptr) || fail();
}

bool HostFs::read_link(const std::string& path, std::string* target) {
  std::wstring wide;
  if (!api_path(path, &wide)) return fail();
  HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                              OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return fail();
  unsigned char buffer[MAXIMUM_REPARSE_DATA_BUFFER_SIZE];
  DWORD size = 0;
  bool read = DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer,
                              sizeof buffer, &size, nullptr) ||
              fail();
  CloseHandle(handle);
  if (!read) return false;
  // The reparse data: a tag, then for symbolic links and junctions the
  // offsets and lengths (in bytes) of two names in one path buffer; links
  // have four bytes of flags before that buffer, junctions none.
  uint32_t tag;
  std::memcpy(&tag, buffer, sizeof tag);
  size_t names_at;
  if (tag == IO_REPARSE_TAG_SYMLINK) {
    names_at = 20;
  } else if (tag == IO_REPARSE_TAG_MOUNT_POINT) {
    names_at = 16;
  } else {
    error_ = EINVAL;
    return false;
  }
  size_t substitute_offset = u16_at(buffer, 8), substitute_length = u16_at(buffer, 10);
  size_t print_offset = u16_at(buffer, 12), print_length = u16_at(buffer, 14);
  size_t offset = print_length != 0 ? print_offset : substitute_offset;
  size_t length = print_length != 0 ? print_length : substitute_length;
  if (names_at + offset + length > size) {
    error_ = EINVAL;
    return false;
  }
  std::wstring name(length / sizeof(wchar_t), L'\0');
  std::memcpy(name.data(), buffer + names_at + offset, name.size() * sizeof(wchar_t));
  *target = narrow_from_wide(name.data(), name.size());
  return true;
}

bool HostFs::make_hard_link(const std::string& existing, const std::string& path) {
  std::wstring wide_existing, wide_path;
  if (!api_path(existing, &wide_existing) || !api_path(path, &wide_path)) {
    SetLastError(ERROR_INVALID_NAME);
    return fail();
  }
  return CreateHardLinkW(wide_path.c_str(), wide_existing.c_str(), nullptr) || fail();
}

bool HostFs::make_link(const std::string& target, const std::string& path) {
  std::wstring wide_target, wide_path;
  if (!wide_from_narrow(target, &wide_target) || !api_path(path, &wide_path)) {
    SetLastError(ERROR_INVALID_NAME);
    return fail();
  }
  for (wchar_t& c : wide_target) {
    if (c == L'/') c = L'\\';
  }
  // A link to a folder must say so; a relative target counts from the
  // link's own folder.
  std::string seen_from = target;
  bool relative = !(target.size() >= 2 && (target[1] == ':' || is_separator(target[0])));
  if (relative) seen_from = join_host(host_parent(path), target);
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (kind(seen_from, true) == EntryKind::kDirectory) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  return CreateSymbolicLinkW(wide_path.c_str(), wide_target.c_str(), flags) || fail();
}

bool HostFs::real_path(const std::string& path, std::string* out) {
  std::wstring wide;
  if (!api_path(path, &wide)) return fail();
  HANDLE handle = open_for_query(wide);
  if (handle == INVALID_HANDLE_VALUE) return fail();
  std::wstring real(MAX_PATH, L'\0');
  DWORD size = GetFinalPathNameByHandleW(handle, real.data(), static_cast<DWORD>(real.size()),
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (size >= real.size()) {
    real.resize(size);
    size = GetFinalPathNameByHandleW(handle, real.data(), static_cast<DWORD>(real.size()),
                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  bool known = (size != 0 && size < real.size()) || fail();
  CloseHandle(handle);
  if (!known) return false;
  real.resize(size);
  // In the form the program's own paths have: "C:\..." or "\\server\...".
  if (real.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    real = L"\\\\" + real.substr(8);
  } else if (real.rfind(L"\\\\?\\", 0) == 0) {
    real = real.substr(4);
  }
  *out = narrow_from_wide(real.data(), real.size());
  return true;
}

bool HostFs::find_name(const std::string& dir, std::string_view name, RawEntry* out) {
  std::wstring path;
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos ||
      !api_path(join_host(dir, name), &path)) {
    return false;
  }
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return fail();
  FindClose(find);
  std::string found = narrow_from_wide(data.cFileName, std::wcslen(data.cFileName));
  // A long name found through its short alias is not the entry of that name.
  if (dos_upper(found) != dos_upper(name)) return false;
  out->kind = is_link_tag(data.dwFileAttributes, data.dwReserved0)
                  ? EntryKind::kLink
                  : kind_of_attributes(data.dwFileAttributes);
  out->name = std::move(found);
  return true;
}

std::string host_start_dir() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return ".";
  std::wstring buffer(size, L'\0');
  size = GetCurrentDirectoryW(size, buffer.data());
  if (size == 0 || size >= buffer.size()) return ".";
  return narrow_from_wide(buffer.data(), size);
}

}  // namespace tarnwick
