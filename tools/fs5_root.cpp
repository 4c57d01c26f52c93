/*
 * Builds made-up simulator trees on disk, and the text of their data files, for tests and for
 * trying the program by hand. One table of folder, name and backup name drives both the
 * simulator's own folders and the backups of the old layout, and content is computed from the name
 * alone, so a file and its backup hold the same bytes. Writing goes through one helper that makes
 * parent folders on the way. The root comes first; the overwriting samples are added later and
 * look up existing folders whatever their case.
 */
#include "fs5_root.h"

#include <fstream>

namespace tarnwick::fixture {
namespace fs = std::filesystem;
namespace {

// Changes ASCII letters only, whatever the locale; other bytes pass through as they are.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string cased(std::string_view name, const RootOptions& options) {
  return options.upper_case_names ? upper(name) : std::string(name);
}

// Twelve records, "A 0 Default" to "L 0 Default", each ended by CR LF, then a bare "&" with no
// line end: the tests' check of this file accepts nothing after that mark.
std::string default_plane_dat() {
  std::string text;
  for (char type = 'A'; type <= 'L'; ++type) {
    text += type;
    text += " 0 Default\r\n";
  }
  return text + "&";
}

void make_old_tree(const fs::path& root) {
  fs::path old = root / "newpanel";
  for (int number = 1; number <= 10; ++number) {
    char name[16];
    // Two digits with a leading zero: 1 gives "panel_01", 10 gives "panel_10".
    std::snprintf(name, sizeof name, "panel_%02d", number);
    fs::create_directories(old / name);
  }
  write_file(old / "panel_01" / "demo1.pnl", "made-up panel demo1\r\nline two\r\n");
  write_file(old / "panel_01" / "demo1.gau", "made-up gauge demo1");
  write_file(old / "sound_j" / "jetloud.wav", "made-up jet sound\x01\x02\x1a\x00 end");
  write_file(old / "sound_p" / "propsoft.wav", "made-up prop sound\r\n\x1a tail");
  fs::path data = old / "spdata";
  write_file(data / "plane.dat", default_plane_dat());
  write_file(data / "aircraft.dat", old_aircraft_dat({3}));
  for (const SimulatorFile& file : simulator_files()) {
    // Content is made from the file's own name, not the backup's, so "cesn_s.org" equals
    // "cesn_s.pnl" byte for byte.
    write_file(data / file.backup, simulator_content(file.name));
  }
}

}  // namespace

const std::vector<SimulatorFile>& simulator_files() {
  // The first twelve entries stand for types A to L in that order; tests index them by type, so
  // new entries must not go before or among them.
  static const std::vector<SimulatorFile> files = {
      {"panels", "cesn_s.pnl", "cesn_s.org"},
      {"panels", "schw_s.pnl", "schw_s.org"},
      {"panels", "lear_s.pnl", "lear_s.org"},
      {"panels", "sopw_s.pnl", "sopw_s.org"},
      {"panels", "recip1_s.pnl", "recip1_s.org"},
      {"panels", "recip2_s.pnl", "recip2_s.org"},
      {"panels", "recip3_s.pnl", "recip3_s.org"},
      {"panels", "recip4_s.pnl", "recip4_s.org"},
      {"panels", "jet1_s.pnl", "jet1_s.org"},
      {"panels", "jet2_s.pnl", "jet2_s.org"},
      {"panels", "jet3_s.pnl", "jet3_s.org"},
      {"panels", "jet4_s.pnl", "jet4_s.org"},
      {"panels", "lr_ghead.pix", "lr_ghead.p_x"},
      {"panels", "t_attit.pix", "t_attit.p_x"},
      {"panels", "t_attit2.pix", "t_attit2.p_x"},
      {"panels", "r_attit2.pix", "r_attit2.p_x"},
      {"panels", "r_sattit.pix", "r_sattit.p_x"},
      {"texture", "camel.pan", "camel.p_n"},
      {"texture", "cessna.pan", "cessna.p_n"},
      {"texture", "lear.pan", "lear.p_n"},
      {"texture", "sg232.pan", "sg232.p_n"},
      {"sound", "prop.wav", "prop.w_v"},
      {"sound", "jet1.wav", "jet1.w_v"},
  };
  return files;
}

std::string simulator_content(std::string_view name) {
  std::string content = "made-up simulator file ";
  content.append(name);
  content.append("\r\n");
  // A few bytes that a text copy would change, to show copies are exact.
  content.append(std::string("\x00\x1a\r\n\xff", 5));
  return content;
}

// Two "&" lines around 40 slots of three bytes each make 126 bytes, against 246 for the 80-slot
// form. Slots count from 1, so {3} puts the X on the fourth line; numbers outside 1 to 40 mark
// nothing.
std::string old_aircraft_dat(const std::vector<int>& marked) {
  std::string text = "&\r\n";
  for (int slot = 1; slot <= 40; ++slot) {
    bool is_marked = false;
    for (int m : marked) is_marked = is_marked || m == slot;
    text += is_marked ? "X\r\n" : "-\r\n";
  }
  return text + "&\r\n";
}

fs::path child_any_case(const fs::path& folder, std::string_view name) {
  std::string wanted = upper(name);
  // With the error code, a folder that does not exist yields no entries instead of throwing, so
  // nested lookups still end in an upper-case path.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (upper(entry.path().filename().string()) == wanted) return entry.path();
  }
  return folder / wanted;
}

// Each name is written twice with different bytes, once as the simulator's own file and once in an
// add-on's folder, so a test can tell which of the two is in place.
void add_sample_overwriting_addons(const fs::path& root) {
  write_file(child_any_case(root, "panels") / "attit.gau", "made-up simulator gauge attit.gau\r\n");
  write_file(child_any_case(root, "pilots") / "pilot.stn", "made-up simulator pilot pilot.stn\r\n");
  write_file(child_any_case(root, "pilots") / "cessna.air", "made-up simulator aircraft cessna.air\r\n");
  write_file(child_any_case(root, "texture") / "cessna.0af", "made-up simulator texture cessna.0af\r\n");
  fs::path newfiles = child_any_case(root, "newfiles");
  fs::path panel = child_any_case(child_any_case(newfiles, "newpanel"), "panel_04");
  write_file(panel / "OVERLAY.PNL", "made-up sample panel OVERLAY\r\n");
  write_file(panel / "ATTIT.GAU", "made-up sample gauge that replaces attit.gau\r\n");
  write_file(panel / "PILOT.STN", "made-up sample pilot that replaces pilot.stn\r\n");
  fs::path slot = child_any_case(child_any_case(newfiles, "aircraft"), "plane_06");
  write_file(slot / "CESSNA.AIR", "made-up sample aircraft that replaces cessna.air\r\n");
  write_file(slot / "CESSNA.0AF", "made-up sample texture that replaces cessna.0af\r\n");
}

void write_file(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps CR LF and 0x1A exact on Windows; an existing file is replaced whole.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void make_fs5_root(const fs::path& root, const RootOptions& options) {
  fs::create_directories(root);
  write_file(root / cased("fs5.com", options), "made-up simulator program");
  // No file in the table belongs to this folder, so it must be made here; the others appear as
  // their files are written.
  fs::create_directories(root / cased("pilots", options));
  for (const SimulatorFile& file : simulator_files()) {
    write_file(root / cased(file.folder, options) / cased(file.name, options),
               simulator_content(file.name));
  }
  if (options.layout == Layout::kOld) make_old_tree(root);
}

}  // namespace tarnwick::fixture
