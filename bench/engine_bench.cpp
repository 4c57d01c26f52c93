// engine_bench: the add-on engine putting many files in and taking them
// out again, through an aircraft slot whose folder holds 500, 5,000 and
// 100,000 texture files of 1 KiB, installed and removed in-process in a
// synthetic FS5 root that the program has set up, against `cp -R` of the
// same folder's files into an empty folder and `rm -r` of it (one process
// each). The listings are forgotten before each operation, as a wait for
// the user forgets them. Rounds are paired (the two runs of a round
// alternate) and a figure is the median of the rounds' ratios, with the
// lowest and highest. Install and removal each flush what they wrote (the
// copies, then the folders, at one barrier); `cp` and `rm` flush nothing,
// so the figures are the price of never losing a file. Each round also
// times the durable floors (durable_floors.h): the minimal durable program
// on the same files, and `cp -R`, `sync -f`, `rm -r`, `sync -f`.
#include <cstdio>
#include <fstream>
#include <memory>

#include "aircraft/aircraft_install.h"
#include "aircraft/aircraft_removal.h"
#include "bench_support.h"
#include "set_up_root.h"
#include "durable_floors.h"
#include "fs5_root.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/addon_kinds.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "testing/scripted_console_io.h"

namespace tarnwick::bench {
namespace {

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A set-up FS5 root whose aircraft slot 1 holds an aircraft file and
// `files` textures; a Dos on it, at home.
class SlotRoot {
 public:
  explicit SlotRoot(int files) : scratch_("engine"), root_(scratch_.path() / "fs5") {
    make_set_up_root(root_);
    write_bytes(folder() / "BENCH.AIR", "made-up aircraft");
    std::string texture(1024, 't');
    for (int n = 0; n < files; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "T%05d.%dAF", n / 10, n % 10);
      write_bytes(folder() / name, texture);
    }
    first_ = root_ / "texture" / "T00000.0AF";
    dos_ = std::make_unique<Dos>(host_, console_, root_.string());
    if (!dos_->change_dir("newfiles\\spdata")) throw std::runtime_error("no home folder");
    settle_disk();
  }

  fs::path folder() const { return root_ / "NEWFILES" / "AIRCRAFT" / "PLANE_01"; }

  double install() {
    double taken = timed([&] { install_aircraft(*dos_, 1, addon_kinds()); });
    if (!fs::exists(first_)) throw std::runtime_error("the install failed:\n" + io_.output());
    return taken;
  }
  double remove() {
    double taken = timed([&] { remove_aircraft(*dos_, 1, addon_kinds()); });
    if (fs::exists(first_)) throw std::runtime_error("the removal failed:\n" + io_.output());
    return taken;
  }

 private:
  template <typename Step>
  double timed(Step step) {
    dos_->forget_listings();  // as after a wait for the user
    io_.clear_output();
    Clock::time_point start = Clock::now();
    step();
    double taken = seconds_since(start);
    console_.flush();
    return taken;
  }

  ScratchFolder scratch_;
  fs::path root_;
  fs::path first_;
  ScriptedConsoleIo io_{""};
  Console console_{io_};
  HostFs host_;
  std::unique_ptr<Dos> dos_;
};

// Seconds taken by `cp -R` of the slot folder's files into an empty folder,
// and by `rm -r` of that folder; `durable`, each followed by `sync -f`.
double cp_and_rm(const SlotRoot& slot, const fs::path& target, bool durable) {
  fs::path above = target.parent_path();
  double copy = run_child(above, {"cp", "-R", (slot.folder() / ".").string(), target.string()});
  if (durable) copy += run_child(above, {"sync", "-f", target.string()});
  double remove = run_child(above, {"rm", "-r", target.string()});
  if (durable) remove += run_child(above, {"sync", "-f", above.string()});
  return copy + remove;
}

void engine() {
  struct Size {
    int files;
    int rounds;
    double floor;  // install and removal against cp and rm, at most
  };
  const Size sizes[] = {{500, 7, 5.0}, {5000, 5, 5.0}, {100000, 3, 5.0}};
  std::printf("aircraft install and removal, in-process, against cp -R and rm -r\n");
  for (const Size& size : sizes) {
    SlotRoot slot(size.files);
    ScratchFolder reference("cp");
    fs::path target = reference.path() / "texture";
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::directory_iterator(slot.folder())) {
      sources.push_back(entry.path());
    }
    std::vector<Spread> against =
        paired_ratios(size.rounds, [&] { return slot.install() + slot.remove(); },
                      {[&] { return cp_and_rm(slot, target, false); },
                       [&] { return durable_program(sources, reference.path() / "durable"); },
                       [&] { return cp_and_rm(slot, target, true); }});
    char name[96];
    std::snprintf(name, sizeof name, "install and remove %d files / cp and rm (%d rounds)",
                  size.files, size.rounds);
    char floor[16];
    std::snprintf(floor, sizeof floor, "<= %.1f", size.floor);
    report(name, format_spread("%.2f", against[0]), floor, against[0].median <= size.floor);
    report_figure("  the same / the minimal durable program", format_spread("%.2f", against[1]));
    report_figure("  the same / cp, sync -f, rm, sync -f", format_spread("%.2f", against[2]));
  }
}

}  // namespace
}  // namespace tarnwick::bench

int main() { return tarnwick::bench::run_bench("engine_bench", tarnwick::bench::engine); }
