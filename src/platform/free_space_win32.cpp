/*
 * Asks Windows how many bytes the calling user may still write, disk quotas counted, once the
 * folder's name is UTF-16.
 */
#include <windows.h>

#include "platform/free_space.h"
#include "platform/wide_text.h"

namespace tarnwick {

bool free_space_at(const std::string& folder, uint64_t* bytes) {
  std::u16string units;
  // On either failure `*bytes` stays as it was.
  if (!utf16_from_narrow(folder, &units)) return false;
  std::wstring wide(units.begin(), units.end());
  ULARGE_INTEGER for_caller{};
  if (!GetDiskFreeSpaceExW(wide.c_str(), &for_caller, nullptr, nullptr)) return false;
  *bytes = for_caller.QuadPart;
  return true;
}

}  // namespace tarnwick
