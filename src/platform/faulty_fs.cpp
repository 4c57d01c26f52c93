/*
 * Forwards calls to the wrapped file system and injects failures into those that alter the disk.
 * Such a call must pass change_allowed, which counts it and decides whether the crash point is
 * reached; write checks its disk-full settings before that. The calls share own_error_: a
 * simulated failure sets it, a forwarded call clears it, and last_error chooses by it.
 */
#include "platform/faulty_fs.h"

#include <cerrno>

namespace tarnwick {

void FaultyFs::reset() {
  fail_write_at_ = 0;
  // A negative value means no budget at all, while 0 means no byte is left.
  space_left_ = -1;
  crash_at_ = 0;
  changes_ = 0;
  writes_ = 0;
  crashed_ = false;
  disk_full_ = false;
  own_error_ = 0;
}

// With crash_at_ at 3, two changes go through and the third sets crashed_, which then holds until
// reset.
bool FaultyFs::change_allowed() {
  ++changes_;
  if (crash_at_ > 0 && changes_ >= crash_at_) crashed_ = true;
  if (crashed_) {
    own_error_ = EIO;
    return false;
  }
  own_error_ = 0;
  return true;
}

int FaultyFs::last_error() const {
  // When own_error_ is set, the latest call was stopped before reaching inner_, whose own error
  // would belong to an earlier call.
  return own_error_ != 0 ? own_error_ : inner_.last_error();
}

bool FaultyFs::list_dir(const std::string& dir, std::vector<RawEntry>* out) {
  own_error_ = 0;
  return inner_.list_dir(dir, out);
}

EntryKind FaultyFs::kind(const std::string& path, bool follow_links) {
  own_error_ = 0;
  return inner_.kind(path, follow_links);
}

bool FaultyFs::identity(const std::string& path, FileIdentity* out) {
  own_error_ = 0;
  return inner_.identity(path, out);
}

int FaultyFs::open_read(const std::string& path) {
  own_error_ = 0;
  return inner_.open_read(path);
}

int FaultyFs::create_new(const std::string& path) {
  if (!change_allowed()) return -1;
  return inner_.create_new(path);
}

long FaultyFs::read(int handle, char* buffer, size_t size) {
  own_error_ = 0;
  return inner_.read(handle, buffer, size);
}

bool FaultyFs::write(int handle, const char* buffer, size_t size) {
  ++writes_;
  bool over_budget =
      space_left_ >= 0 && static_cast<int64_t>(size) > space_left_;
  // A write refused here counts in writes_ but not in changes_, and uses up no budget: with 10
  // bytes left, 12 are refused whole and the 10 remain.
  if ((fail_write_at_ > 0 && writes_ >= fail_write_at_) || over_budget) {
    disk_full_ = true;
    own_error_ = ENOSPC;
    return false;
  }
  if (!change_allowed()) return false;
  if (space_left_ >= 0) space_left_ -= static_cast<int64_t>(size);
  return inner_.write(handle, buffer, size);
}

bool FaultyFs::sync(int handle) {
  own_error_ = 0;
  return inner_.sync(handle);
}

bool FaultyFs::close(int handle) {
  own_error_ = 0;
  return inner_.close(handle);
}

bool FaultyFs::sync_dir(const std::string& dir) {
  own_error_ = 0;
  return inner_.sync_dir(dir);
}

bool FaultyFs::rename(const std::string& from, const std::string& to) {
  return change_allowed() && inner_.rename(from, to);
}

bool FaultyFs::remove_file(const std::string& path) {
  return change_allowed() && inner_.remove_file(path);
}

bool FaultyFs::remove_dir(const std::string& path) {
  return change_allowed() && inner_.remove_dir(path);
}

bool FaultyFs::make_dir(const std::string& path) {
  return change_allowed() && inner_.make_dir(path);
}

bool FaultyFs::read_link(const std::string& path, std::string* target) {
  own_error_ = 0;
  return inner_.read_link(path, target);
}

bool FaultyFs::make_link(const std::string& target, const std::string& path) {
  return change_allowed() && inner_.make_link(target, path);
}

}  // namespace tarnwick
