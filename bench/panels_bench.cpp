// panels_bench: a panel whose folder holds many gauges and pictures,
// installed and restored in-process in a synthetic FS5 root that the
// program has set up, one plane type after another, with the listings
// forgotten before each operation as a wait for the user forgets them.
// Rounds are paired (the two runs of a round alternate) and a figure is
// the median of the rounds' ratios, with the lowest and highest:
//  - install and restore of 500 files against `cp` and `rm` of the same
//    files (one process each, the files named on the command line);
//  - the restore of 500 files when the simulator's panel folder holds
//    20,000 other entries, against the same restore when it holds none;
//  - the restore of 5,000 files against the restore of 500: linear, not
//    quadratic.
#include <cstdio>
#include <fstream>
#include <memory>

#include "bench_support.h"
#include "fs5_root.h"
#include "panels/install_panel.h"
#include "panels/plane_types.h"
#include "panels/restore_panel.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "testing/scripted_console_io.h"

namespace tarnwick::bench {
namespace {

constexpr int kRounds = 7;

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string add_on_name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "F%05d.%s", n, n % 2 == 0 ? "GAU" : "PIX");
  return name;
}

// A set-up FS5 root whose panel folder 1 holds a panel file and `files`
// gauges and pictures of 2 KiB each, and whose simulator panel folder
// holds `others` entries of its own; a Dos on it, at home.
class PanelRoot {
 public:
  PanelRoot(int files, int others) : scratch_("panels"), root_(scratch_.path() / "fs5") {
    fixture::make_fs5_root(root_);
    {
      ScriptedConsoleIo io("X\n");
      Console console(io);
      HostFs host;
      Dos dos(host, console, root_.string());
      ProgramState state;
      run_program(dos, state);
    }
    std::string panel;
    for (int i = 0; i < 200; ++i) panel += "made-up panel line\r\n";
    write_bytes(folder() / "BENCH.PNL", panel);
    std::string gauge(2048, 'g');
    for (int n = 0; n < files; ++n) {
      names_.push_back(add_on_name(n));
      write_bytes(folder() / names_.back(), gauge);
    }
    for (int n = 0; n < others; ++n) {
      write_bytes(root_ / "panels" / ("X" + std::to_string(n) + ".DAT"), "x");
    }
    dos_ = std::make_unique<Dos>(host_, console_, root_.string());
    if (!dos_->change_dir("newfiles\\spdata")) throw std::runtime_error("no home folder");
    settle_disk();
  }

  fs::path folder() const { return root_ / "NEWFILES" / "NEWPANEL" / "PANEL_01"; }
  const std::vector<std::string>& names() const { return names_; }

  // Seconds taken by the install, then by the restore, for the next type.
  double install() {
    letter_ = kPlaneTypes[next_type_++ % std::size(kPlaneTypes)].letter;
    return timed("install", [&] { return install_panel(*dos_, {"BENCH.PNL", 1}, letter_); });
  }
  double restore() {
    double taken = timed("restore", [&] { return restore_panel(*dos_, PanelSelection{}, letter_); });
    if (fs::exists(root_ / "panels" / names_.front())) {
      throw std::runtime_error("the restore left the panel's files behind");
    }
    return taken;
  }

 private:
  template <typename Step>
  double timed(const char* what, Step step) {
    dos_->forget_listings();  // as after a wait for the user
    Clock::time_point start = Clock::now();
    Outcome done = step();
    double taken = seconds_since(start);
    console_.flush();
    if (!done) throw std::runtime_error(std::string("the ") + what + " failed:\n" + io_.output());
    io_.clear_output();
    return taken;
  }

  ScratchFolder scratch_;
  fs::path root_;
  std::vector<std::string> names_;
  ScriptedConsoleIo io_{""};
  Console console_{io_};
  HostFs host_;
  std::unique_ptr<Dos> dos_;
  char letter_ = 'A';
  size_t next_type_ = 0;
};

// Seconds taken by `cp` of the files into an empty folder and `rm` of them.
double cp_and_rm(const PanelRoot& panels, const fs::path& target) {
  fs::create_directories(target);
  std::vector<std::string> cp{"cp"}, rm{"rm"};
  for (const std::string& name : panels.names()) {
    cp.push_back((panels.folder() / name).string());
    rm.push_back(name);
  }
  cp.push_back(target.string());
  return run_child(target, cp) + run_child(target, rm);
}

void panels() {
  std::printf("panel install and restore, in-process, %d paired rounds each\n", kRounds);
  PanelRoot small(500, 0);
  ScratchFolder reference("cp");
  Spread against_cp = paired_ratio(
      kRounds, [&] { return small.install() + small.restore(); },
      [&] { return cp_and_rm(small, reference.path() / "panels"); });
  report("install and restore 500 / cp and rm of them", format_spread("%.2f", against_cp),
         "<= 1.3", against_cp.median <= 1.3);

  PanelRoot crowded(500, 20000);
  Spread full_folder = paired_ratio(
      kRounds,
      [&] {
        crowded.install();
        return crowded.restore();
      },
      [&] {
        small.install();
        return small.restore();
      });
  report("restore 500, 20,000-entry folder / empty", format_spread("%.2f", full_folder),
         "<= 2", full_folder.median <= 2);

  PanelRoot large(5000, 0);
  Spread growth = paired_ratio(
      kRounds,
      [&] {
        large.install();
        return large.restore();
      },
      [&] {
        small.install();
        return small.restore();
      });
  report("restore 5,000 files / 500 files", format_spread("%.2f", growth), "<= 11",
         growth.median <= 11);
}

}  // namespace
}  // namespace tarnwick::bench

int main() { return tarnwick::bench::run_bench("panels_bench", tarnwick::bench::panels); }
