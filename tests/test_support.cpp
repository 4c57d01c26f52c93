/*
 * Gives tests scratch folders, a set-up simulator root, program runs and ways to read back what a
 * run left on disk. TempDir is the base: SetUpRoot builds its root inside one, and the host probes
 * try things out in one. In-process runs go through a new Session each time, so two runs on one
 * folder share what lies on disk but no ProgramState, and the second acts as the next start.
 * RunningBinary instead has its output read back from a file, which is polled while the process
 * runs.
 */
#include "test_support.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "fs5_root.h"
#include "shell/main_loop.h"

namespace tarnwick::test {

namespace {

// A new folder of a random name in `base`; empty when none can be made.
fs::path new_folder_in(const fs::path& base) {
  std::random_device seed;
  for (;;) {
    fs::path path = base / ("tarnwick-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::error_code error;
    // A name already taken gives false without an error, and the loop draws another. A real error,
    // such as a missing or read-only `base`, would come back for every name, so it ends the
    // search.
    if (fs::create_directory(path, error)) return path;
    if (error) return {};
  }
}

// Windows has no memory disk of its own, and one reached through Wine's
// drive Z: would no longer be the Windows disk the tests are about.
#ifdef _WIN32
constexpr const char* kMemoryDisk = nullptr;
#else
constexpr const char* kMemoryDisk = "/dev/shm";
#endif

}  // namespace

TempDir::TempDir(Disk disk) {
  if (disk == Disk::kFastest && kMemoryDisk != nullptr) path_ = new_folder_in(kMemoryDisk);
  // Still empty when the real disk was asked for, when the platform has no memory disk, or when no
  // folder could be made on it: all three end up in the temporary folder.
  if (path_.empty()) path_ = new_folder_in(fs::temp_directory_path());
  if (path_.empty()) throw std::runtime_error("no scratch folder in the temporary folder");
}

TempDir::~TempDir() {
  // The overload with an error code does not throw for a file that cannot be removed; an exception
  // leaving a destructor would end the test process.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string read_file(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so a test that must tell missing from
  // empty has to ask fs::exists. Binary mode keeps "\r\n" as two bytes on Windows.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void write_file(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string comparable_bytes(const fs::path& path) {
  std::string bytes = read_file(path);
  std::string name = path.filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name != "HISTORY.TXT") return bytes;
  // Each line starts with its time: "2027-01-03 16:25 #42 ...".
  for (size_t at = 0; at + 16 <= bytes.size(); at = bytes.find('\n', at) + 1) {
    // The mask is 16 characters long like the time it covers, so no offset moves: "2027-01-03
    // 16:25 #42" becomes "YYYY-MM-DD HH:MM #42".
    bytes.replace(at, 16, "YYYY-MM-DD HH:MM");
    // Without this break the loop's step would add 1 to npos, which wraps to 0, and start over at
    // the first line for ever.
    if (bytes.find('\n', at) == std::string::npos) break;
  }
  return bytes;
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
    std::string name = fs::relative(it->path(), root).generic_string();
    // Asked first because is_regular_file follows a link and would take one to a file for the file
    // itself.
    if (it->is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(it->path()).string();
    } else if (it->is_regular_file()) {
      entries[name] = read_file(it->path());
    } else {
      // The slash in the key tells an empty folder from an empty file, whose content is "" too.
      entries[name + "/"] = "";
    }
  }
  return entries;
}

std::vector<std::string> tree_of(const fs::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string relative = entry.path().lexically_relative(root).generic_string();
    // A link to a folder gets no slash, and the iterator does not enter it by default.
    if (entry.is_directory() && !entry.is_symlink()) relative += "/";
    paths.push_back(relative);
  }
  // Sorted by bytes with the slashes already on, so "A.X" comes before "A/"; a list to compare
  // with this one needs the same order.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string numbered_name(std::string_view stem, int number) {
  std::string digits = std::to_string(number);
  // 7 gives "07"; 10 and 123 stay as they are.
  if (digits.size() < 2) digits.insert(0, "0");
  return std::string(stem) + "_" + digits;
}

// `root_` is built from `dir_`, so `dir_` must stay declared first in the class. The fixture's
// files have to be there before the run, whose setup copies from them.
SetUpRoot::SetUpRoot() : root_(dir_.path() / "fs5") {
  fixture::make_fs5_root(root_);
  run_program_in(root_, "X\n");
}

fs::path SetUpRoot::home() const {
  return root_ / "NEWFILES" / "SPDATA";
}
fs::path SetUpRoot::store() const {
  return home() / "ORIGINAL";
}
fs::path SetUpRoot::sim(std::string_view folder) const {
  return fixture::child_any_case(root_, folder);
}
fs::path SetUpRoot::panel_folder(int number) const {
  // The case is looked up because it varies: a setup makes PANEL_01, an upgrade keeps the old
  // tree's panel_01.
  return fixture::child_any_case(root_ / "NEWFILES" / "NEWPANEL", numbered_name("PANEL", number));
}
fs::path SetUpRoot::slot_folder(int number) const {
  return fixture::child_any_case(root_ / "NEWFILES" / "AIRCRAFT", numbered_name("PLANE", number));
}
fs::path SetUpRoot::prop_folder() const {
  return root_ / "NEWFILES" / "SOUND_P";
}
fs::path SetUpRoot::jet_folder() const {
  return root_ / "NEWFILES" / "SOUND_J";
}

bool host_makes_links() {
  // Tried once per process and remembered; the probe folder goes when the lambda returns.
  static const bool makes_links = [] {
    TempDir dir;
    write_file(dir.path() / "target", "x");
    std::error_code error;
    fs::create_symlink(dir.path() / "target", dir.path() / "link", error);
    return !error && fs::is_symlink(dir.path() / "link");
  }();
  return makes_links;
}

bool host_tells_case_apart() {
  static const bool tells_apart = [] {
    TempDir dir;
    write_file(dir.path() / "twin", "lower");
    write_file(dir.path() / "TWIN", "upper");
    // Where case does not count, the second write lands in the first file and one name is left.
    return names_in(dir.path()).size() == 2;
  }();
  return tells_apart;
}

bool host_makes_device_named_files() {
#ifdef _WIN32
  return false;
#else
  return true;
#endif
}

// With a run that makes three changes, kCrash hits at points 1 to 3, point 4 meets no fault, and 4
// is returned. `refused_folder` is read anew each round, so a test sets it before the call.
int64_t at_every_fault_point(FaultyFs& faulty, Fault fault,
                             const std::function<void(int64_t point)>& run) {
  for (int64_t point = 1;; ++point) {
    std::string where = fault == Fault::kCrash      ? "crash at change "
                        : fault == Fault::kFullDisk ? "disk full from write "
                                                    : "renames in " + refused_folder + " refused from ";
    SCOPED_TRACE(where + std::to_string(point));
    // Clears the last round's fault and counts before the next is armed; otherwise `hit` below
    // could report an earlier round.
    faulty.reset();
    if (fault == Fault::kCrash) faulty.crash_at_change(point);
    if (fault == Fault::kFullDisk) faulty.fail_writes_from(point);
    if (fault == Fault::kRefusedRenames) {
      faulty.fail_calls(FaultyFs::Call::kRename, refused_folder, EACCES, point);
    }
    run(point);
    bool hit = fault == Fault::kCrash      ? faulty.crashed()
               : fault == Fault::kFullDisk ? faulty.disk_full()
                                           : faulty.refused() > 0;
    // HasFailure looks at the whole test so far, so a check that failed before this call also
    // stops it after point 1.
    if (!hit || ::testing::Test::HasFailure()) return point;
  }
}

std::string run_program_in(const fs::path& dir, const std::string& input,
                           RawFs* raw) {
  Session session(dir, input, raw);
  run_program(session.dos, session.state);
  return session.output();
}

int count_from_environment(const char* name, int fallback) {
  const char* given = std::getenv(name);
  if (given == nullptr) return fallback;
  char* end = nullptr;
  long count = std::strtol(given, &end, 10);
  // The whole text must be a number from 1 to 1000000: "12x", "" and "0" give the fallback. A
  // value too big for long comes back as the largest long, which the upper limit rejects, and the
  // limit also keeps the cast to int exact.
  return end != given && *end == '\0' && count > 0 && count <= 1000000 ? static_cast<int>(count)
                                                                       : fallback;
}

std::string test_name_of(std::string text) {
  for (char& c : text) {
    // Different texts can give one name ("a-b" and "a.b"), and GoogleTest wants the names of a
    // parameterized suite unique.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return text;
}

std::vector<std::string> screens_of(const std::string& output) {
  std::vector<std::string> screens;
  size_t start = 0;
  for (;;) {
    size_t feed = output.find('\f', start);
    // After the last feed `feed` is npos, and substr cuts the huge length down to what is left. So
    // n feeds give n + 1 screens, and empty output gives one empty screen.
    screens.push_back(output.substr(start, feed - start));
    if (feed == std::string::npos) return screens;
    start = feed + 1;
  }
}

std::string RunningBinary::output() const {
  return fs::exists(output_file_) ? read_file(output_file_) : std::string();
}

bool RunningBinary::wait_for_output(std::string_view text, int times,
                                    std::chrono::seconds limit) {
  auto holds = [&] {
    std::string seen = output();
    int found = 0;
    // Moves on by one character, so overlapping matches count: "aa" is found twice in "aaa".
    for (size_t at = seen.find(text); at != std::string::npos; at = seen.find(text, at + 1)) {
      if (++found >= times) return true;
    }
    return false;
  };
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (holds()) return true;
    // Looked at once more after the end, since the process may have written its last output
    // between the check above and its exit.
    if (!running()) return holds();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return holds();
}

}  // namespace tarnwick::test
