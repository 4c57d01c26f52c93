// Whole folder trees on the host, taken as they stand on the disk: every
// entry counts, whatever its name, and a symbolic link is an entry of its
// own, never followed out of the tree.
#ifndef TARNWICK_PLATFORM_HOST_TREE_H_
#define TARNWICK_PLATFORM_HOST_TREE_H_

#include <string>

#include "platform/outcome.h"
#include "platform/raw_fs.h"

namespace tarnwick {

// Removes everything below host folder `folder`, then `folder` itself. It
// goes on past entries it cannot remove; the outcome names the cause of the
// first one (something then stayed).
Outcome remove_tree(RawFs& fs, const std::string& folder);

// Flushes to the disk, at one barrier (RawFs::sync_batch), every plain file
// below host folder `folder`, every folder below it, and `folder` itself,
// so that all of the tree as it stands survives a power cut. The outcome
// names the first failure's cause.
Outcome flush_tree(RawFs& fs, const std::string& folder);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_HOST_TREE_H_
