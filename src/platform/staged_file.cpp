/*
 * Holds one open handle and the first failure met while writing or closing it. That failure
 * sticks: later writes are refused, and closing still releases the handle but keeps the earlier
 * cause.
 */
#include "platform/staged_file.h"

#include <utility>

namespace tarnwick {

StagedFile::StagedFile(RawFs& fs, int handle, std::string path)
    : fs_(&fs), handle_(handle), path_(std::move(path)) {}

StagedFile::StagedFile(StagedFile&& other) noexcept {
  *this = std::move(other);
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    // The file held so far would otherwise stay open once its handle is overwritten.
    close();
    fs_ = other.fs_;
    // The source is left with -1, so its destructor doesn't close the handle moved here.
    handle_ = std::exchange(other.handle_, -1);
    path_ = std::move(other.path_);
    outcome_ = other.outcome_;
  }
  return *this;
}

bool StagedFile::write(std::string_view bytes) {
  if (handle_ < 0 || !outcome_) return false;
  if (fs_->write(handle_, bytes.data(), bytes.size())) return true;
  outcome_ = Outcome::failure(cause_of_error(fs_->last_error()));
  return false;
}

Outcome StagedFile::close() {
  if (handle_ < 0) return outcome_;
  // A close that fails may have lost the last of what was written.
  bool closed = fs_->close(std::exchange(handle_, -1));
  if (!closed && outcome_) outcome_ = Outcome::failure(cause_of_error(fs_->last_error()));
  return outcome_;
}

}  // namespace tarnwick
