// A new file written a chunk at a time where DOS does not see it yet: under
// a hidden temporary name (atomic_file.h), or under its own name in a hidden
// folder. For a caller that stages what an operation puts in place later
// with its own renames (the `--add` writer); nothing is flushed here, the
// operation's barrier does that.
//
// Made through Dos::create_staged_file and Dos::create_file_at. A stream
// dropped without `close()` closes its file and leaves it where it is: the
// caller knows its path and takes it back with what else it staged.
#ifndef TARNWICK_PLATFORM_STAGED_FILE_H_
#define TARNWICK_PLATFORM_STAGED_FILE_H_

#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "platform/raw_fs.h"

namespace tarnwick {

class StagedFile {
 public:
  // A file that could not be made, for `cause`.
  explicit StagedFile(Cause cause = Cause::kOther) : outcome_(Outcome::failure(cause)) {}
  // The file open as `handle` at host path `path`, just made.
  StagedFile(RawFs& fs, int handle, std::string path);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile() { close(); }

  // Whether the file was made; its host path then.
  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // Writes every byte of `bytes`, or fails; once a write has failed,
  // nothing more is written.
  bool write(std::string_view bytes);
  // Closes the file: success only when it was made and every write and
  // the close itself succeeded, else the cause of the first failure. A
  // second call returns the first one's answer.
  Outcome close();
  Outcome outcome() const { return outcome_; }

 private:
  RawFs* fs_ = nullptr;
  int handle_ = -1;
  std::string path_;
  Outcome outcome_;
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_STAGED_FILE_H_
