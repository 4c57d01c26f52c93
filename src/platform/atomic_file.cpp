#include "platform/atomic_file.h"

#include <cerrno>
#include <string_view>

#include "platform/file_view.h"

namespace tarnwick {
namespace {

constexpr std::string_view kTempPrefix = ".tarnwick-";
constexpr std::string_view kTempSuffix = ".tmp";
unsigned temp_counter = 0;

std::string next_temp_path(const std::string& folder) {
  std::string name(kTempPrefix);
  name.append(std::to_string(++temp_counter)).append(kTempSuffix);
  return join_host(folder, name);
}

}  // namespace

bool is_temp_name(std::string_view name) {
  if (name.size() <= kTempPrefix.size() + kTempSuffix.size() ||
      name.substr(0, kTempPrefix.size()) != kTempPrefix ||
      name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) {
    return false;
  }
  std::string_view digits = name.substr(
      kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

int create_temp_in(RawFs& fs, const std::string& folder,
                   std::string* temp_path) {
  // A name left by an earlier, killed run is skipped over, not reused.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string path = next_temp_path(folder);
    int handle = fs.create_new(path);
    if (handle >= 0) {
      *temp_path = path;
      return handle;
    }
    if (fs.last_error() != EEXIST) return -1;
  }
  return -1;
}

bool make_temp_dir_in(RawFs& fs, const std::string& folder,
                      std::string* temp_path) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string path = next_temp_path(folder);
    if (fs.make_dir(path)) {
      *temp_path = path;
      return true;
    }
    if (fs.last_error() != EEXIST) return false;
  }
  return false;
}

bool commit_temp(RawFs& fs, int handle, const std::string& temp_path,
                 const std::string& final_path, bool durable, int* error) {
  bool ok = !durable || fs.sync(handle);
  ok = fs.close(handle) && ok;
  if (ok) ok = fs.rename(temp_path, final_path);
  if (!ok) {
    if (error != nullptr) *error = fs.last_error();
    fs.remove_file(temp_path);
    return false;
  }
  if (durable) fs.sync_dir(host_parent(final_path));
  return true;
}

bool replace_durably(RawFs& fs, const std::string& from, const std::string& to,
                     int* error) {
  int handle = fs.open_read(from);
  if (handle < 0) {
    *error = fs.last_error();
    return false;
  }
  bool synced = fs.sync(handle);
  if (!synced) *error = fs.last_error();
  fs.close(handle);
  if (!synced) return false;
  if (!fs.rename(from, to)) {
    *error = fs.last_error();
    return false;
  }
  std::string to_folder = host_parent(to);
  bool durable = fs.sync_dir(to_folder);
  std::string from_folder = host_parent(from);
  if (from_folder != to_folder) durable = fs.sync_dir(from_folder) && durable;
  if (!durable) *error = fs.last_error();
  return durable;
}

void abandon_temp(RawFs& fs, int handle, const std::string& temp_path) {
  fs.close(handle);
  fs.remove_file(temp_path);
}

bool copy_file_whole(RawFs& fs, const std::string& source,
                     const std::string& final_path, int* error) {
  int in = fs.open_read(source);
  if (in < 0) {
    *error = fs.last_error();
    return false;
  }
  std::string temp_path;
  int out = create_temp_in(fs, host_parent(final_path), &temp_path);
  if (out < 0) {
    *error = fs.last_error();
    fs.close(in);
    return false;
  }
  bool copied = fs.copy_rest(in, out) >= 0;
  if (!copied) *error = fs.last_error();
  fs.close(in);
  if (!copied) {
    abandon_temp(fs, out, temp_path);
    return false;
  }
  if (!commit_temp(fs, out, temp_path, final_path, false, error)) return false;
  return true;
}

}  // namespace tarnwick
