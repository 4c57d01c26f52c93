// Makes a synthetic FS5 root: the simulator's program file, its twelve
// panel files, five pictures, four textures and two sounds, and an empty
// pilots folder. Every file holds a few made-up bytes that name it, so a
// test can tell which file ended up where; none is a real product's file.
//
// The old layout adds the tree an earlier release kept in "newpanel":
// panel_01 to panel_10 (panel_01 with a small panel set), sound_j and
// sound_p with a sound each, and spdata with "plane.dat", a 40-slot
// "aircraft.dat" and the backups of the simulator files.
#ifndef TARNWICK_TOOLS_FS5_ROOT_H_
#define TARNWICK_TOOLS_FS5_ROOT_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::fixture {

enum class Layout { kFresh, kOld };

struct RootOptions {
  Layout layout = Layout::kFresh;
  bool upper_case_names = false;  // "PANELS/CESN_S.PNL" instead of lower case
};

struct SimulatorFile {
  std::string folder;  // "panels", "texture", "sound"
  std::string name;    // "cesn_s.pnl"
  std::string backup;  // "cesn_s.org"
};

// The 23 simulator files that have backups, in backup order. The list is
// written out here again, on purpose, rather than taken from the program's
// own backup table: a fixture built from the table it checks would follow
// any mistake in it, and a test comparing the two would pass.
const std::vector<SimulatorFile>& simulator_files();

// The made-up content of simulator file `name`.
std::string simulator_content(std::string_view name);

// The 42-line "aircraft.dat" of the 40-slot form, slots in `marked` set to X.
std::string old_aircraft_dat(const std::vector<int>& marked = {});

// Makes the root at `root` (created if missing). Existing files are kept.
void make_fs5_root(const std::filesystem::path& root, const RootOptions& options = {});

// Sample add-ons, so that a new user can try each manager at once. They go
// into the NEWFILES tree of `root`, which must have been set up already (run
// tarnwick there once first); their files are made up, under 8.3 names.
void add_sample_panels(const std::filesystem::path& root);
// Two propeller sounds and one jet sound, plus `extra_prop_sounds` more
// propeller entries to see a long list.
void add_sample_sounds(const std::filesystem::path& root, int extra_prop_sounds = 0);
void add_sample_aircraft(const std::filesystem::path& root);
// A few more files of the simulator's own (an attitude gauge, a pilot, an
// aircraft and its texture), not among those backed up at the first start,
// and a sample panel (panel_04) and aircraft (plane_06) that bring files of
// the same names, to see them kept and put back.
void add_sample_overwriting_addons(const std::filesystem::path& root);

// `folder / name` under the spelling it has on disk, whatever its case, or
// under the upper-case name when there is none yet (as tarnwick makes it):
// child_any_case(root, "newfiles") is root/"NEWFILES" after a setup.
std::filesystem::path child_any_case(const std::filesystem::path& folder,
                                     std::string_view name);

// Writes `content` to `path` as it is, making parent folders.
void write_file(const std::filesystem::path& path, std::string_view content);

}  // namespace tarnwick::fixture

#endif  // TARNWICK_TOOLS_FS5_ROOT_H_
