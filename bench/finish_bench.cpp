// finish_bench [TARNWICK]
// The start that finishes an interrupted install. A panel of 20,000 files
// is installed in-process on a disk that stops taking changes once the
// operation's journal has been flushed (killed after its barrier, before
// its first rename), and then the program is started in that root: it
// finishes the operation and leaves at the main menu. Against the same
// install done whole, in-process. Rounds are paired (each round one
// interrupted install and its finish, and one whole install, each
// restored again untimed); the figure is the median of the rounds' ratios.
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "panel_root.h"
#include "testing/forwarding_fs.h"

namespace tarnwick::bench {
namespace {

constexpr int kFiles = 20000;
constexpr int kRounds = 5;

// The host's disk until an operation has committed (its journal flushed
// and renamed into place); from then on every change fails (EIO), as if
// the process had died there. Its batches are flushed as the host flushes
// them.
class StopsAfterBarrierFs : public ForwardingFs {
 public:
  using ForwardingFs::ForwardingFs;
  bool stopped() const { return stopped_; }

  Outcome sync_batch(const std::vector<std::string>& files,
                     const std::vector<std::string>& folders) override {
    if (stopped_) return refused_outcome();
    return inner().sync_batch(files, folders);
  }
  bool set_file_mode(int handle, const FileMode& mode) override {
    return allowed() && ForwardingFs::set_file_mode(handle, mode);
  }
  int create_new(const std::string& path) override {
    return allowed() ? ForwardingFs::create_new(path) : -1;
  }
  int open_to_overwrite(const std::string& path, int64_t size) override {
    return allowed() ? ForwardingFs::open_to_overwrite(path, size) : -1;
  }
  bool write(int handle, const char* buffer, size_t size) override {
    return allowed() && ForwardingFs::write(handle, buffer, size);
  }
  bool rename(const std::string& from, const std::string& to) override {
    bool renamed = allowed() && ForwardingFs::rename(from, to);
    if (renamed && is_journal(to)) stopped_ = true;
    return renamed;
  }
  bool remove_file(const std::string& path) override {
    return allowed() && ForwardingFs::remove_file(path);
  }
  bool remove_dir(const std::string& path) override {
    return allowed() && ForwardingFs::remove_dir(path);
  }
  bool make_dir(const std::string& path) override {
    return allowed() && ForwardingFs::make_dir(path);
  }
  bool make_link(const std::string& target, const std::string& path) override {
    return allowed() && ForwardingFs::make_link(target, path);
  }
  bool make_hard_link(const std::string& existing, const std::string& path) override {
    return allowed() && ForwardingFs::make_hard_link(existing, path);
  }

 private:
  static bool is_journal(const std::string& path) {
    std::string name(host_base_name(path));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "JOURNAL.TXT";
  }
  bool allowed() {
    if (!stopped_) return true;
    set_error(EIO);
    return false;
  }
  Outcome refused_outcome() {
    set_error(EIO);
    return Outcome::failure(cause_of_error(EIO));
  }
  bool stopped_ = false;
};

void finish(const std::string& program) {
  std::printf(
      "the start that finishes a %d-file install killed after its barrier, %d paired rounds\n",
      kFiles, kRounds);
  PanelRoot panels(kFiles, 0);
  fs::path keys = panels.root() / ".." / "leave.txt";
  std::ofstream(keys, std::ios::binary) << "X\n";
  fs::path first = panels.root() / "panels" / panels.names().front();
  std::vector<double> finishes, installs;
  Spread against = paired_ratio(
      kRounds,
      [&] {
        HostFs host;
        StopsAfterBarrierFs stopping(host);
        std::string said;
        if (panels.install_through(stopping, 'A', &said) || !stopping.stopped()) {
          throw std::runtime_error("the install was not stopped after its barrier:\n" + said);
        }
        settle_disk();
        double taken = run_child(panels.root(), {program}, keys);
        if (!fs::exists(first)) throw std::runtime_error("the start did not finish the install");
        panels.restore_type('A');
        settle_disk();
        finishes.push_back(taken);
        return taken;
      },
      [&] {
        double taken = panels.install();
        panels.restore();
        settle_disk();
        installs.push_back(taken);
        return taken;
      });
  Spread finish_s = spread_of(finishes), install_s = spread_of(installs);
  std::printf("  the finishing start %.2f s (%.2f-%.2f), the install %.2f s (%.2f-%.2f)\n",
              finish_s.median, finish_s.low, finish_s.high, install_s.median, install_s.low,
              install_s.high);
  report("the finishing start / the install itself", format_spread("%.2f", against), "<= 3",
         against.median <= 3);
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  using namespace tarnwick::bench;
  std::string program = program_under_test(argc, argv);
  return run_bench("finish_bench", [&] { finish(program); });
}
