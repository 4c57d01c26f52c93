// Shared test helpers: a temporary folder that cleans up after itself, file
// reading and writing by host path, an FS5 root set up by a first start, and
// the whole program run in-process on a folder with scripted input.
#ifndef TARNWICK_TESTS_TEST_SUPPORT_H_
#define TARNWICK_TESTS_TEST_SUPPORT_H_

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "shell/program_state.h"
#include "testing/faulty_fs.h"
#include "testing/scripted_console_io.h"
#include "testing/scripted_session.h"

namespace tarnwick::test {

namespace fs = std::filesystem;

// Which disk a scratch folder is on. Most tests take a memory disk where
// the host offers a writable one (/dev/shm), on which a flush costs
// nothing; the few about what a flush puts on a real disk take the
// system's temporary folder.
enum class Disk { kFastest, kReal };

class TempDir {
 public:
  explicit TempDir(Disk disk = Disk::kFastest);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, std::string_view content);
// The names in a folder, sorted, as on disk.
std::vector<std::string> names_in(const fs::path& folder);
// Every path below `root`, relative, sorted; folders end in "/".
std::vector<std::string> tree_of(const fs::path& root);
// Every entry below `root` with its bytes (a folder has none, a link its
// target), so that a run that wrote anything shows.
std::map<std::string, std::string> snapshot(const fs::path& root);

// The bytes of file `path` as two runs of the same operations give them:
// the history's local times, which differ from run to run, read as
// "YYYY-MM-DD HH:MM"; any other file as it is.
std::string comparable_bytes(const fs::path& path);

// What the host's temporary disk can hold, for the few tests that need
// more than every host offers: symbolic links (which Wine, and Windows
// without the right to make them, cannot create), and two names that differ
// only in case (which Windows disks, and so Wine, take for one). Such a test
// skips, with the reason, where the host cannot.
bool host_makes_links();
bool host_tells_case_apart();
// And files under DOS device names (CON, AUX, NUL.TXT...), which Windows
// reserves for its devices in every folder.
bool host_makes_device_named_files();
inline constexpr char kNoLinks[] = "this host cannot make symbolic links";
inline constexpr char kNoCaseTwins[] =
    "this disk takes names that differ only in case for one name";
inline constexpr char kNoDeviceNames[] =
    "this host keeps device names (CON, AUX, NUL...) for its devices";

// "PANEL_07", "PLANE_12", "PANEL_10": the name of a numbered folder, and
// of the unit it holds: `stem`, "_", and `number` in two digits at least.
std::string numbered_name(std::string_view stem, int number);

// An FS5 root that a first start has set up: the simulator's folders with
// their made-up files, and NEWFILES with its panel, slot and sound folders,
// records and backups. It lies in a scratch folder of its own, which leaves
// room beside it for what must be outside the root. The fixtures of the
// managers and of the add-on engine derive from it (beside
// ::testing::Test); a test that needs a fresh root per round holds one.
class SetUpRoot {
 public:
  SetUpRoot();

  const fs::path& root() const { return root_; }
  // Outside the root, in the same scratch folder: an archive to add, the
  // target of a link out of the root.
  const fs::path& beside_root() const { return dir_.path(); }
  // NEWFILES\SPDATA: the records and the backups.
  fs::path home() const;
  // The store of kept versions and the ledger, in home.
  fs::path store() const;
  // A simulator folder ("panels", "pilots", "texture", "sound") as the disk
  // spells it.
  fs::path sim(std::string_view folder) const;
  // Panel folder or aircraft slot folder `number` as the disk spells it,
  // or under the upper-case name where there is none yet.
  fs::path panel_folder(int number) const;
  fs::path slot_folder(int number) const;
  // The propeller and the jet sound folders.
  fs::path prop_folder() const;
  fs::path jet_folder() const;

 private:
  TempDir dir_;
  fs::path root_;
};

// A Dos on folder `dir` with scripted console input, and the program's
// state.
struct Session : ScriptedSession {
  using ScriptedSession::ScriptedSession;
  ProgramState state;
};

// A fault that `at_every_fault_point` moves through a run: the process
// dying at a change (FaultyFs::crash_at_change), the disk filling from a
// write on (FaultyFs::fail_writes_from), or renames in one simulator
// folder refused from one on, as a file another program holds open is on
// Windows (`kRefusedRenames`, with the folder `refused_folder` names).
enum class Fault { kCrash, kFullDisk, kRefusedRenames };
inline std::string refused_folder = "panels";

// Runs `run(point)` with `fault` at point 1, 2, ... of `faulty` in turn
// (reset before each), until a run ends without meeting the fault, so
// that the last one went through undisturbed, or a check has failed. Each
// run is traced with its point. Returns how many points were run.
int64_t at_every_fault_point(FaultyFs& faulty, Fault fault,
                             const std::function<void(int64_t point)>& run);

// Runs the whole program in `dir` with `input`; returns what it printed.
std::string run_program_in(const fs::path& dir, const std::string& input,
                           RawFs* raw = nullptr);

// Runs `program` as a user starts it: in folder `dir`, with `args` after
// its name, `input` as its standard input, and its standard output caught
// in `*output`. The exit status, or -1 when it did not end by itself.
int run_binary(const std::string& program, const fs::path& dir, const std::string& input,
               const std::string& args, std::string* output);

// Starts `program` as `run_binary` does (no arguments, its output thrown
// away) and kills it, as suddenly as SIGKILL, once `delay` has passed,
// unless it ended before; true when it was killed. `*seconds` (when given)
// is how long it ran.
bool run_binary_killed_after(const std::string& program, const fs::path& dir,
                             const std::string& input, std::chrono::microseconds delay,
                             double* seconds = nullptr);

// The positive whole number in environment variable `name`, or `fallback`
// when it is not set to one: how a run asks a long test for fewer or more
// rounds than its default.
int count_from_environment(const char* name, int fallback);

// `program` started as `run_binary` starts it (no arguments), but left
// running: its standard input is a pipe that `send` feeds, its output goes
// to a file beside `dir`. Killed, if still running, when this goes.
class RunningBinary {
 public:
  RunningBinary(const std::string& program, const fs::path& dir);
  ~RunningBinary();
  RunningBinary(const RunningBinary&) = delete;
  RunningBinary& operator=(const RunningBinary&) = delete;

  bool started() const;
  void send(std::string_view input);
  // What it has written so far.
  std::string output() const;
  // Waits until its output holds `text` `times` times, or it ended, or
  // `limit` passed; true when the output holds it.
  bool wait_for_output(std::string_view text, int times = 1,
                       std::chrono::seconds limit = std::chrono::seconds(30));
  // Ends its input and waits for it to end: the exit status.
  int finish();
  // Kills it as suddenly as SIGKILL and waits until it is gone.
  void kill();

 private:
  bool running();

  struct Process;
  std::unique_ptr<Process> process_;
  TempDir scratch_;  // its output file, apart from any other run's
  fs::path output_file_;
};

// The most memory this process has held at once so far, in KiB.
long peak_memory_kib();

// `text` as a test's name: every character but a letter or a digit made "_".
std::string test_name_of(std::string text);

// The screens of a transcript: the text between form feeds.
std::vector<std::string> screens_of(const std::string& output);

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTS_TEST_SUPPORT_H_
