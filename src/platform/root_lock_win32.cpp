// RootLock on Windows: a named mutex whose name is the root folder's
// identity (its volume's serial number and its file index), so that every
// path to the folder, in any spelling, through any link, names the same
// lock. The mutex lives as long as a handle on it does, and the kernel
// closes the handle when the process ends, however it ends. It sits in the
// global namespace, so programs of other sessions and users meet it too
// (in the session's own where this program may not make global names).
//
// The folder itself is left alone: a handle that shared less with others
// would refuse them, and this program, opens that a lock need not refuse.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/root_lock.h"
#include "platform/wide_text.h"

namespace tarnwick {

RootLock::~RootLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool RootLock::take(const std::string& folder) {
  std::u16string units;
  if (!utf16_from_narrow(folder, &units)) return true;
  std::wstring wide(units.begin(), units.end());
  HANDLE opened = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return true;  // the start-up check will say why
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(opened, &info);
  CloseHandle(opened);
  if (!known) return true;
  wchar_t id[48];
  std::swprintf(id, 48, L"tarnwick-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  std::wstring global = std::wstring(L"Global\\") + id;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, global.c_str());
  if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED) {
    // Either another user's program made it, and this one may not open it,
    // or this one may not make names in the global namespace at all; then
    // the session's own namespace has to do.
    HANDLE other = OpenMutexW(SYNCHRONIZE, FALSE, global.c_str());
    if (other != nullptr || GetLastError() == ERROR_ACCESS_DENIED) {
      if (other != nullptr) CloseHandle(other);
      return false;
    }
    mutex = CreateMutexW(nullptr, FALSE, (std::wstring(L"Local\\") + id).c_str());
  }
  if (mutex == nullptr) return true;  // no lock to be had here
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(mutex);
  return true;
}

}  // namespace tarnwick
