// A set-up FS5 root for the panel benchmarks: panel folder 1 holds a
// panel file and many gauges and pictures, and the simulator's panel
// folder as many entries of its own as asked; a Dos on it, at home, that
// installs and restores that panel in-process, one plane type after
// another, with the listings forgotten before each operation as a wait
// for the user forgets them.
#ifndef TARNWICK_BENCH_PANEL_ROOT_H_
#define TARNWICK_BENCH_PANEL_ROOT_H_

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "set_up_root.h"
#include "fs5_root.h"
#include "panels/install_panel.h"
#include "panels/plane_types.h"
#include "panels/restore_panel.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/addon_kinds.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "testing/scripted_console_io.h"

namespace tarnwick::bench {

inline void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string add_on_name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "F%05d.%s", n, n % 2 == 0 ? "GAU" : "PIX");
  return name;
}

// A set-up FS5 root whose panel folder 1 holds a panel file and `files`
// gauges and pictures of `file_size` bytes each, and whose simulator panel
// folder holds `others` entries of its own; a Dos on it, at home.
class PanelRoot {
 public:
  PanelRoot(int files, int others, size_t file_size = 2048)
      : scratch_("panels"), root_(scratch_.path() / "fs5") {
    make_set_up_root(root_);
    std::string panel;
    for (int i = 0; i < 200; ++i) panel += "made-up panel line\r\n";
    write_bytes(folder() / "BENCH.PNL", panel);
    std::string gauge(file_size, 'g');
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

  const fs::path& root() const { return root_; }
  fs::path folder() const { return root_ / "NEWFILES" / "NEWPANEL" / "PANEL_01"; }
  const std::vector<std::string>& names() const { return names_; }

  // Seconds taken by the install, then by the restore, for the next type.
  double install() {
    letter_ = kPlaneTypes[next_type_++ % std::size(kPlaneTypes)].letter;
    return timed("install", [&] {
      return install_panel(*dos_, {"BENCH.PNL", 1}, letter_, addon_kinds());
    });
  }
  double restore() { return restore_type(letter_); }

  // Seconds taken by the restore of plane type `letter`.
  double restore_type(char letter) {
    double taken = timed(
        "restore", [&] { return restore_panel(*dos_, PanelSelection{}, letter, addon_kinds()); });
    if (fs::exists(root_ / "panels" / names_.front())) {
      throw std::runtime_error("the restore left the panel's files behind");
    }
    return taken;
  }

  // The install for plane type `letter` through `fs` instead of the host's
  // own file system (a double), at home in a Dos of its own; what it came
  // to, with what it said.
  Outcome install_through(RawFs& fs, char letter, std::string* said) {
    ScriptedConsoleIo io("");
    Console console(io);
    Dos dos(fs, console, root_.string());
    if (!dos.change_dir("newfiles\\spdata")) throw std::runtime_error("no home folder");
    Outcome done = install_panel(dos, {"BENCH.PNL", 1}, letter, addon_kinds());
    console.flush();
    *said = io.output();
    return done;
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

}  // namespace tarnwick::bench

#endif  // TARNWICK_BENCH_PANEL_ROOT_H_
