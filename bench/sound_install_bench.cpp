// Installing one 200 MiB sound through the menus: the real program, started
// in a set-up synthetic FS5 root with the answers 2, 1, 1 and X (the sound
// menu, the propeller list, its only entry), against the host's `cp` of the
// same file over the old sound; process start and exit included for both.
//
// The installation copies the bytes once, beside the old sound, flushes
// them and renames them over it; the floor (2.2 times cp's wall time,
// medians) leaves room for that flush, which cp does not do. Both replace
// a sound of the same size, so both pay for freeing the old one; the
// installed sound is made to differ first, as an installation over the
// same bytes puts nothing in place. To show where the time goes, the
// file-system calls of an in-process run through the menu are timed by
// kind: the copies, the renames, the removals, the syncs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "bench_support.h"
#include "fs5_root.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/addon_kinds.h"
#include "shell/main_loop.h"
#include "sounds/engine_sound_menu.h"
#include "testing/scripted_console_io.h"
#include "testing/scripted_session.h"

extern char** environ;

namespace tarnwick::bench {
namespace {

constexpr uint64_t kSoundSize = uint64_t{200} << 20;
constexpr int kRounds = 9;

// The host's file system, with the time spent in each kind of call added up.
class TimedFs : public RawFs {
  using S = const std::string&;

 public:
  enum Call { kCopy, kRename, kRemove, kSync, kOther, kCalls };
  static constexpr const char* kNames[kCalls] = {"copy", "rename", "remove", "sync", "other"};
  double seconds[kCalls] = {};

 private:
  template <typename F>
  auto timed(Call call, F f) {
    Clock::time_point start = Clock::now();
    auto result = f();
    seconds[call] += seconds_since(start);
    return result;
  }
  HostFs host_;

 public:
  bool list_dir(S d, std::vector<RawEntry>* o) override {
    return timed(kOther, [&] { return host_.list_dir(d, o); });
  }
  EntryKind kind(S p, bool f) override { return timed(kOther, [&] { return host_.kind(p, f); }); }
  bool identity(S p, FileIdentity* o) override {
    return timed(kOther, [&] { return host_.identity(p, o); });
  }
  int open_read(S p) override { return timed(kOther, [&] { return host_.open_read(p); }); }
  int create_new(S p) override { return timed(kOther, [&] { return host_.create_new(p); }); }
  int open_to_extend(S p, int64_t keep) override {
    return timed(kOther, [&] { return host_.open_to_extend(p, keep); });
  }
  int open_to_overwrite(S p, int64_t size) override {
    return timed(kOther, [&] { return host_.open_to_overwrite(p, size); });
  }
  bool reserve(S p, int64_t size) override {
    return timed(kOther, [&] { return host_.reserve(p, size); });
  }
  long read(int h, char* b, size_t n) override {
    return timed(kCopy, [&] { return host_.read(h, b, n); });
  }
  bool write(int h, const char* b, size_t n) override {
    return timed(kCopy, [&] { return host_.write(h, b, n); });
  }
  int64_t copy_rest(int f, int t, bool* read_failed) override {
    return timed(kCopy, [&] { return host_.copy_rest(f, t, read_failed); });
  }
  bool file_mode(S p, FileMode* o) override {
    return timed(kOther, [&] { return host_.file_mode(p, o); });
  }
  bool set_file_mode(int h, const FileMode& m) override {
    return timed(kOther, [&] { return host_.set_file_mode(h, m); });
  }
  bool sync(int h) override { return timed(kSync, [&] { return host_.sync(h); }); }
  bool close(int h) override { return timed(kOther, [&] { return host_.close(h); }); }
  bool sync_dir(S d) override { return timed(kSync, [&] { return host_.sync_dir(d); }); }
  bool rename(S f, S t) override { return timed(kRename, [&] { return host_.rename(f, t); }); }
  bool remove_file(S p) override { return timed(kRemove, [&] { return host_.remove_file(p); }); }
  bool remove_dir(S p) override { return timed(kRemove, [&] { return host_.remove_dir(p); }); }
  bool make_dir(S p) override { return timed(kOther, [&] { return host_.make_dir(p); }); }
  bool read_link(S p, std::string* t) override {
    return timed(kOther, [&] { return host_.read_link(p, t); });
  }
  bool make_link(S t, S p) override { return timed(kOther, [&] { return host_.make_link(t, p); }); }
  int last_error() const override { return host_.last_error(); }
};


// Seconds taken by the real program installing through its menus (main
// menu 2, then 1 and 1), process start and exit included, like cp's.
double time_program_install(const fs::path& root) {
  fs::path input = root.parent_path() / "input.txt";
  std::ofstream(input) << "2\n1\n1\nX\n";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
  char* argv[] = {const_cast<char*>(TARNWICK_BINARY), nullptr};
  Clock::time_point start = Clock::now();
  pid_t child;
  int spawned = posix_spawn(&child, TARNWICK_BINARY, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " TARNWICK_BINARY);
  int status = 0;
  waitpid(child, &status, 0);
  double taken = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("tarnwick failed");
  return taken;
}

// Runs the installation through the menu in-process on `fs`, for the time
// its file-system calls take.
void menu_install_on(const fs::path& root, RawFs& fs) {
  ScriptedSession session(root, "1\n1\n", &fs);
  engine_sound_menu(session.dos, addon_kinds());
  if (session.output().find("1 file(s) copied") == std::string::npos) {
    throw std::runtime_error("the installation printed: " + session.output());
  }
}

// Makes the installed sound differ from the one to install by its first
// byte, untimed: an installation over the very same bytes puts nothing in
// place, and would time no copy at all.
void make_installed_differ(const fs::path& installed) {
  std::fstream file(installed, std::ios::binary | std::ios::in | std::ios::out);
  int first = file.get();
  file.seekp(0);
  file.put(static_cast<char>(first ^ 0xff));
}

void install_against_cp() {
  ScratchFolder scratch("sound");
  fs::path root = scratch.path() / "fs5";
  fixture::make_fs5_root(root);
  {
    ScriptedSession setup(root, "X\n");
    ProgramState state;
    run_program(setup.dos, state);
  }
  fs::path big = root / "NEWFILES" / "SOUND_P" / "BIG.WAV";
  fs::path prop = root / "sound" / "prop.wav";
  fs::path cp_over = root / "sound" / "cp.wav";
  fs::path cp_fresh = root / "sound" / "fresh.wav";
  write_noise_file(big, kSoundSize);
  // Both replace a sound of the same size that is already there, as every
  // installation but the first does: one untimed run of each first.
  time_program_install(root);
  time_cp(big, cp_over);

  std::vector<double> program, cp, fresh;
  std::vector<double> spent[TimedFs::kCalls];
  for (int round = 0; round < kRounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((round + turn) % 2 == 0) make_installed_differ(prop);
      settle_disk();
      if ((round + turn) % 2 == 0) {
        program.push_back(time_program_install(root));
      } else {
        cp.push_back(time_cp(big, cp_over));
      }
    }
    fs::remove(cp_fresh);
    settle_disk();
    fresh.push_back(time_cp(big, cp_fresh));
    make_installed_differ(prop);
    settle_disk();
    TimedFs timed;
    menu_install_on(root, timed);
    for (int call = 0; call < TimedFs::kCalls; ++call) spent[call].push_back(timed.seconds[call]);
  }
  if (!same_bytes(big, prop) || !same_bytes(big, cp_over)) {
    throw std::runtime_error("an installed copy differs from BIG.WAV");
  }

  auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  double ratio = median(program) / median(cp);
  std::printf("install one 200 MiB sound through the menus, against cp over the old sound "
              "(%d runs each)\n", kRounds);
  std::printf("  tarnwick: median %.1f ms, fastest %.1f ms\n", median(program) * 1e3,
              fastest(program) * 1e3);
  std::printf("  cp over the old sound: median %.1f ms, fastest %.1f ms; cp to a new name %.1f ms\n",
              median(cp) * 1e3, fastest(cp) * 1e3, median(fresh) * 1e3);
  std::printf("  where it goes (medians of the file calls of an in-process run, ms):");
  for (int call = 0; call < TimedFs::kCalls; ++call) {
    std::printf(" %s %.1f", TimedFs::kNames[call], median(spent[call]) * 1e3);
  }
  std::printf("\n");
  std::printf("  fastest tarnwick / fastest cp: %.2f\n", fastest(program) / fastest(cp));
  report("tarnwick / cp wall time (medians)", format("%.2f", ratio), "<= 2.20", ratio <= 2.2);
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  return tarnwick::bench::run_bench("tarnwick_sounds_bench", tarnwick::bench::install_against_cp);
}
