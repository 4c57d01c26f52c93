// How much a folder's disk can still take, asked before a job writes many
// files, so that it can refuse at once rather than fill the disk and take
// everything back.
#ifndef TARNWICK_PLATFORM_FREE_SPACE_H_
#define TARNWICK_PLATFORM_FREE_SPACE_H_

#include <cstdint>
#include <string>

namespace tarnwick {

// The bytes the process may still write on the disk of host folder
// `folder`; false when the host cannot tell, and a caller then goes on
// and meets a full disk, if at all, on a write.
bool free_space_at(const std::string& folder, uint64_t* bytes);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_FREE_SPACE_H_
