// A RawFs that passes every call on to another one, unchanged: the base of
// the test doubles, each of which overrides only the calls it changes.
//
// A double that refuses a call itself says why with `set_error`, and
// `last_error()` then reports that cause instead of the wrapped file
// system's; every call passed on through this class clears it first, so a
// cause never outlives the call that set it.
//
// `copy_rest` is passed on whole as well. A double that counts or fails
// single reads and writes overrides it with `RawFs::copy_rest`, the loop of
// reads and writes, so a copy goes through its own `read` and `write`.
// The calls a host may offer or not are not passed on: with RawFs's own
// `create_unnamed` (none) and `sync_batch` (one flush after the other
// through `sync` and `sync_dir`), a program on a double makes named
// temporary files and flushes through the calls the double sees.
#ifndef TARNWICK_TESTING_FORWARDING_FS_H_
#define TARNWICK_TESTING_FORWARDING_FS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raw_fs.h"

namespace tarnwick {

class ForwardingFs : public RawFs {
 public:
  explicit ForwardingFs(RawFs& inner) : inner_(inner) {}

  bool list_dir(const std::string& dir, std::vector<RawEntry>* out) override {
    return passed().list_dir(dir, out);
  }
  EntryKind kind(const std::string& path, bool follow_links) override {
    return passed().kind(path, follow_links);
  }
  bool identity(const std::string& path, FileIdentity* out) override {
    return passed().identity(path, out);
  }
  bool file_mode(const std::string& path, FileMode* out) override {
    return passed().file_mode(path, out);
  }
  bool set_file_mode(int handle, const FileMode& mode) override {
    return passed().set_file_mode(handle, mode);
  }
  int open_read(const std::string& path) override { return passed().open_read(path); }
  int create_new(const std::string& path) override { return passed().create_new(path); }
  int open_to_extend(const std::string& path, int64_t keep) override {
    return passed().open_to_extend(path, keep);
  }
  int open_to_overwrite(const std::string& path, int64_t size) override {
    return passed().open_to_overwrite(path, size);
  }
  bool reserve(const std::string& path, int64_t size) override {
    return passed().reserve(path, size);
  }
  long read(int handle, char* buffer, size_t size) override {
    return passed().read(handle, buffer, size);
  }
  bool write(int handle, const char* buffer, size_t size) override {
    return passed().write(handle, buffer, size);
  }
  int64_t copy_rest(int from, int to, bool* read_failed) override {
    return passed().copy_rest(from, to, read_failed);
  }
  bool sync(int handle) override { return passed().sync(handle); }
  bool close(int handle) override { return passed().close(handle); }
  bool sync_dir(const std::string& dir) override { return passed().sync_dir(dir); }
  bool rename(const std::string& from, const std::string& to) override {
    return passed().rename(from, to);
  }
  bool remove_file(const std::string& path) override { return passed().remove_file(path); }
  bool remove_dir(const std::string& path) override { return passed().remove_dir(path); }
  bool make_dir(const std::string& path) override { return passed().make_dir(path); }
  bool read_link(const std::string& path, std::string* target) override {
    return passed().read_link(path, target);
  }
  bool make_hard_link(const std::string& existing, const std::string& path) override {
    return passed().make_hard_link(existing, path);
  }
  bool make_link(const std::string& target, const std::string& path) override {
    return passed().make_link(target, path);
  }
  bool real_path(const std::string& path, std::string* out) override {
    return passed().real_path(path, out);
  }
  bool find_name(const std::string& dir, std::string_view name, RawEntry* out) override {
    return passed().find_name(dir, name, out);
  }
  int last_error() const override {
    return own_error_ != 0 ? own_error_ : inner_.last_error();
  }

 protected:
  RawFs& inner() { return inner_; }
  // The cause `last_error()` reports until the next call; 0 hands it back
  // to the wrapped file system.
  void set_error(int error) { own_error_ = error; }

 private:
  RawFs& passed() {
    own_error_ = 0;
    return inner_;
  }

  RawFs& inner_;
  int own_error_ = 0;
};

}  // namespace tarnwick

#endif  // TARNWICK_TESTING_FORWARDING_FS_H_
