#include "platform/dos.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/dos_names.h"
#include "platform/interpreter.h"

namespace tarnwick {
namespace {

// Fills `chunk` as far as the file allows; the bytes read, -1 on an error.
long read_chunk(RawFs& fs, int handle, std::string* chunk) {
  size_t filled = 0;
  while (filled < chunk->size()) {
    long got = fs.read(handle, chunk->data() + filled, chunk->size() - filled);
    if (got < 0) return -1;
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  return static_cast<long>(filled);
}

}  // namespace

Dos::Dos(RawFs& fs, Console& console, std::string start_dir)
    : fs_(fs), console_(console), view_(fs), current_dir_(std::move(start_dir)) {}

CommandStatus Dos::run_command(std::string_view line) {
  console_.flush();
  view_.forget_all();
  return run_command_line(*this, line);
}

int Dos::change_dir(std::string_view path) {
  view_.forget_all();
  std::string folder;
  if (!view_.resolve_folder(current_dir_, path, &folder)) return -1;
  current_dir_ = folder;
  return 0;
}

bool Dos::make_dir(std::string_view name) {
  view_.forget_all();
  Place place;
  if (!view_.resolve(current_dir_, name, &place)) return false;
  if (place.exists()) return place.is_folder();
  if (is_device_name(place.name)) return false;
  return fs_.make_dir(place.host_path());
}

bool Dos::make_dir_holding(std::string_view name, std::string_view file_name,
                           std::string_view content) {
  view_.forget_all();
  Place place;
  if (!view_.resolve(current_dir_, name, &place) || place.name.empty() ||
      !is_valid_dos_name(file_name) || is_device_name(place.name)) {
    return false;
  }
  if (place.exists()) {
    if (!place.is_folder()) return false;
    OutFile file(fs_, join_host(place.host_path(), dos_upper(file_name)), StreamMode::kText);
    file.write(content);
    return file.close();
  }
  std::string building;
  if (!make_temp_dir_in(fs_, place.folder, &building)) return false;
  OutFile file(fs_, join_host(building, dos_upper(file_name)), StreamMode::kText);
  file.write(content);
  if (!file.close() || !fs_.rename(building, place.host_path())) return false;
  fs_.sync_dir(place.folder);
  return true;
}

std::optional<std::string> Dos::find_first_file(std::string_view pattern) {
  view_.forget_all();
  search_results_.clear();
  search_next_ = 0;
  PathTail parts = split_at_last(pattern);
  std::string folder = current_dir_;
  if (parts.has_folder && !view_.resolve_folder(current_dir_, parts.folder, &folder)) {
    return std::nullopt;
  }
  for (const ListedEntry& entry : view_.listing(folder).entries) {
    if (entry.kind == EntryKind::kFile &&
        dos_wildcard_match(parts.last, entry.dos_name)) {
      search_results_.push_back(entry.dos_name);
    }
  }
  return find_next_file();
}

std::optional<std::string> Dos::find_next_file() {
  if (search_next_ >= search_results_.size()) return std::nullopt;
  return search_results_[search_next_++];
}

int Dos::delete_file(std::string_view name) {
  view_.forget_all();
  Place place;
  if (!view_.resolve(current_dir_, name, &place) || !place.exists() ||
      place.is_folder() || place.name.empty()) {
    return -1;
  }
  return fs_.remove_file(place.host_path()) ? 0 : -1;
}

bool Dos::rename_file(std::string_view old_name, std::string_view new_name) {
  view_.forget_all();
  Place from, to;
  if (!view_.resolve(current_dir_, old_name, &from) || !from.exists() ||
      from.name.empty()) {
    return false;
  }
  if (new_name.find('\\') != std::string_view::npos) return false;
  if (!view_.resolve(from.folder, new_name, &to) || to.exists() ||
      to.name.empty() || is_device_name(to.name)) {
    return false;
  }
  return fs_.rename(from.host_path(), to.host_path());
}

Outcome Dos::replace_file(std::string_view source, std::string_view target) {
  view_.forget_all();
  Place from, to;
  if (!view_.resolve(current_dir_, source, &from) || !from.exists() ||
      from.name.empty()) {
    return Outcome::failure(Cause::kNotFound);
  }
  if (!from.is_file() || from.is_link) return Outcome::failure(Cause::kNotAFile);
  if (!view_.resolve(current_dir_, target, &to) || to.name.empty()) {
    return Outcome::failure(Cause::kNotFound);
  }
  if (to.exists() && (!to.is_file() || to.is_link)) {
    return Outcome::failure(Cause::kNotAFile);
  }
  if (is_device_name(to.name)) return Outcome::failure(Cause::kAccessDenied);
  int error = 0;
  if (!replace_durably(fs_, from.host_path(), to.host_path(), &error)) {
    return Outcome::failure(cause_of_error(error));
  }
  return Outcome::success();
}

Outcome Dos::copy_file(std::string_view source, std::string_view target, bool durable) {
  view_.forget_all();
  Place from, to;
  if (!view_.resolve(current_dir_, source, &from) || !from.exists() ||
      from.name.empty()) {
    return Outcome::failure(Cause::kNotFound);
  }
  if (!from.is_file()) return Outcome::failure(Cause::kNotAFile);
  if (!view_.resolve(current_dir_, target, &to) || to.name.empty()) {
    return Outcome::failure(Cause::kNotFound);
  }
  if (to.exists() && (!to.is_file() || to.is_link)) return Outcome::failure(Cause::kNotAFile);
  if (is_device_name(to.name)) return Outcome::failure(Cause::kAccessDenied);
  int error = 0;
  if (!copy_file_whole(fs_, from.host_path(), to.host_path(), &error)) {
    return Outcome::failure(cause_of_error(error));
  }
  return durable ? sync_file(target) : Outcome::success();
}

Outcome Dos::sync_file(std::string_view path) {
  view_.forget_all();
  Place place;
  if (!view_.resolve(current_dir_, path, &place) || !place.is_file()) {
    return Outcome::failure(Cause::kNotFound);
  }
  int handle = fs_.open_read(place.host_path());
  if (handle < 0) return Outcome::failure(cause_of_error(fs_.last_error()));
  bool synced = fs_.sync(handle);
  int error = fs_.last_error();
  fs_.close(handle);
  if (!synced || !fs_.sync_dir(place.folder)) {
    return Outcome::failure(cause_of_error(synced ? fs_.last_error() : error));
  }
  return Outcome::success();
}

InFile Dos::open_input(std::string_view name, StreamMode mode) {
  view_.forget_all();
  Place place;
  if (!view_.resolve(current_dir_, name, &place) || !place.is_file()) {
    return InFile();
  }
  return InFile(fs_, place.host_path(), mode);
}

OutFile Dos::open_output(std::string_view name, StreamMode mode) {
  view_.forget_all();
  Place place;
  if (!view_.resolve(current_dir_, name, &place) || place.name.empty() ||
      place.is_folder() || is_device_name(place.name)) {
    return OutFile();
  }
  return OutFile(fs_, place.host_path(), mode);
}

bool Dos::list_tree_files(std::string_view path, std::vector<std::string>* out) {
  view_.forget_all();
  out->clear();
  std::string root;
  if (!view_.resolve_folder(current_dir_, path, &root)) return false;
  struct Pending {
    std::string host;
    std::string relative;
  };
  std::vector<Pending> folders{{root, ""}};
  while (!folders.empty()) {
    Pending folder = std::move(folders.back());
    folders.pop_back();
    std::vector<RawEntry> entries;
    if (!fs_.list_dir(folder.host, &entries)) return false;
    for (const RawEntry& entry : entries) {
      std::string relative = folder.relative.empty()
                                 ? entry.name
                                 : folder.relative + "\\" + entry.name;
      if (entry.kind == EntryKind::kFile) out->push_back(relative);
      if (entry.kind == EntryKind::kDirectory) {
        folders.push_back({join_host(folder.host, entry.name), relative});
      }
    }
  }
  std::sort(out->begin(), out->end());
  return true;
}

bool Dos::resolve_any(std::string_view path, std::string* host_path) {
  std::string folder = current_dir_;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) return false;
    if (part == "..") {
      folder = host_parent(folder);
    } else if (part != ".") {
      std::string exact = join_host(folder, part);
      if (part.find('/') == std::string_view::npos &&
          fs_.kind(exact, false) != EntryKind::kMissing) {
        folder = exact;
      } else {
        Place place;
        if (!view_.resolve(folder, part, &place) || !place.exists()) return false;
        folder = place.host_path();
      }
    }
  }
  *host_path = folder;
  return true;
}

bool Dos::same_contents(std::string_view a, std::string_view b) {
  view_.forget_all();
  std::string path_a, path_b;
  if (!resolve_any(a, &path_a) || !resolve_any(b, &path_b)) return false;
  if (fs_.kind(path_a, false) != EntryKind::kFile ||
      fs_.kind(path_b, false) != EntryKind::kFile) {
    return false;
  }
  int in_a = fs_.open_read(path_a);
  int in_b = fs_.open_read(path_b);
  bool same = in_a >= 0 && in_b >= 0;
  std::string chunk_a(1 << 16, '\0'), chunk_b(1 << 16, '\0');
  while (same) {
    long got_a = read_chunk(fs_, in_a, &chunk_a);
    long got_b = read_chunk(fs_, in_b, &chunk_b);
    if (got_a < 0 || got_a != got_b) {
      same = false;
    } else if (got_a == 0) {
      break;
    } else {
      same = std::equal(chunk_a.begin(), chunk_a.begin() + got_a, chunk_b.begin());
    }
  }
  if (in_a >= 0) fs_.close(in_a);
  if (in_b >= 0) fs_.close(in_b);
  return same;
}

}  // namespace tarnwick
