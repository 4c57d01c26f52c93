// What users lost to add-ons that share names, read-only files, full disks,
// trees made by hand, unreadable records and power cuts, each as it is
// tried through the whole program: every simulator file comes back byte
// for byte and name for name, and what was not done is said with its
// cause.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "fs5_root.h"
#include "platform/host_path.h"
#include "test_support.h"
#include "record_files.h"
#include "shell/shell_messages.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::expected_plane_dat;
using test::read_file;
using test::write_file;
using Files = std::map<std::string, std::string>;

// Refuses to open files of one name, as a file without read permission.
class Unreadable : public FaultyFs {
 public:
  Unreadable(RawFs& inner, std::string name) : FaultyFs(inner), name_(std::move(name)) {}
  int open_read(const std::string& path) override {
    if (host_base_name(path) == name_) return -1;
    return FaultyFs::open_read(path);
  }

 private:
  std::string name_;
};

// True when a folder without write permission refuses a new file here
// (not so for the superuser, nor on every host).
bool permissions_bind() {
  static const bool bind = [] {
    test::TempDir dir;
    fs::path folder = dir.path() / "closed";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    std::FILE* file = std::fopen((folder / "probe").string().c_str(), "w");
    if (file != nullptr) std::fclose(file);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    return file == nullptr;
  }();
  return bind;
}

class AddOnFaultsTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  // Every file of the simulator's folders, by folder and on-disk name.
  Files simulator() const { return simulator_of(root()); }
  static Files simulator_of(const fs::path& root) {
    Files files;
    for (const char* folder : {"panels", "pilots", "texture", "sound"}) {
      for (const auto& entry : fs::directory_iterator(fixture::child_any_case(root, folder))) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.starts_with(".")) {
          files[std::string(folder) + "/" + name] = read_file(entry.path());
        }
      }
    }
    return files;
  }
  std::string plane_dat_now() const { return read_file(home() / "PLANE.DAT"); }
  std::string run(const std::string& input, RawFs* raw = nullptr) {
    return test::run_program_in(root(), input, raw);
  }
};

// Two folders that bring the same gauge, picture and texture, installed
// for A and C and restored in either order; the simulator had a gauge of
// that name too.
TEST_F(AddOnFaultsTest, PanelsSharingNamesKeepEachOthersFilesInEitherOrder) {
  write_file(sim("panels") / "radio.gau", "the simulator's own radio");
  for (int n : {1, 2}) {
    std::string tag = std::to_string(n);
    write_file(panel_folder(n) / ("P" + tag + ".PNL"), "panel " + tag + "\r\n");
    write_file(panel_folder(n) / "RADIO.GAU", "radio of folder " + tag);
    write_file(panel_folder(n) / "SHARED.PIX", "picture of folder " + tag);
    write_file(panel_folder(n) / "SHARED.PAN", "texture of folder " + tag);
  }
  const Files before = simulator();
  for (const char* order : {"CR", "AR"}) {
    SCOPED_TRACE(order);
    run("1\nAC1\nCC2\nX\nX\n");
    run(std::string("1\n") + order + "X\nX\n");
    // The one still installed has all of its files, as it brought them.
    std::string left = std::string(order) == "CR" ? "1" : "2";
    EXPECT_EQ(read_file(sim("panels") / "radio.gau"), "radio of folder " + left);
    EXPECT_EQ(read_file(sim("panels") / "SHARED.PIX"), "picture of folder " + left);
    EXPECT_EQ(read_file(sim("texture") / "SHARED.PAN"), "texture of folder " + left);
    run(std::string("1\n") + (std::string(order) == "CR" ? "AR" : "CR") + "X\nX\n");
    EXPECT_EQ(simulator(), before);
    EXPECT_EQ(plane_dat_now(), expected_plane_dat());
  }
}

// Two slots that bring the same aircraft file under different textures:
// removing either leaves the other one flying.
TEST_F(AddOnFaultsTest, AircraftSharingAFileKeepItForTheSlotStillInstalled) {
  for (int n : {1, 2}) {
    std::string tag = std::to_string(n);
    write_file(slot_folder(n) / "FOO.AIR", "foo of slot " + tag);
    write_file(slot_folder(n) / ("FOO" + tag + ".0AF"), "texture of slot " + tag);
  }
  const Files before = simulator();
  for (const char* first : {"1", "2"}) {
    SCOPED_TRACE(first);
    run("3\n1\n2\n" + std::string(first) + "\nX\nX\n");
    std::string other = std::string(first) == "1" ? "2" : "1";
    EXPECT_EQ(read_file(sim("pilots") / "FOO.AIR"), "foo of slot " + other);
    run("3\n" + other + "\nX\nX\n");
    EXPECT_EQ(simulator(), before);
  }
}

// A read-only panel file, or a read-only "panels" folder: nothing of the
// panel comes in, the record stays, and the line names the file and why.
TEST_F(AddOnFaultsTest, AReadOnlyTargetInstallsNothingAndSaysWhy) {
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(1) / "G1.GAU", "gauge one");
  write_file(panel_folder(1) / "S1.STN", "pilot one");
  struct Case {
    const char* what;
    fs::path read_only;
    std::string said;
    bool needs_binding_permissions;  // a folder's, which the superuser passes
  };
  const std::string denied = std::string(cause_text(Cause::kAccessDenied));
  const Case cases[] = {
      {"panel file", sim("panels") / "lear_s.pnl",
       "The panel was not installed: LEAR_S.PNL: " + denied + ".\n", false},
      {"panels folder", sim("panels"), "The panel was not installed: G1.GAU: " + denied + ".\n",
       true},
  };
  for (const Case& c : cases) {
    if (c.needs_binding_permissions && !permissions_bind()) continue;
    const Files before = simulator();
    fs::permissions(c.read_only, fs::perms::owner_write, fs::perm_options::remove);
    std::string output = run("1\nCC1\nX\nX\n");
    fs::permissions(c.read_only, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_NE(output.find(c.said), std::string::npos) << c.what << ":\n" << output;
    EXPECT_EQ(simulator(), before) << c.what;
    EXPECT_EQ(plane_dat_now(), expected_plane_dat()) << c.what;
  }
}

// A file refused only when it is written (a file the host locks, a
// read-only disk) stops the operation part-way; it is taken back, so
// nothing is said to have been copied or removed, only what was not done.
TEST_F(AddOnFaultsTest, AnOperationTakenBackPartWaySaysNothingWasCopiedOrRemoved) {
  write_file(sim("panels") / "a_first.gau", "the simulator's own first gauge");
  write_file(sim("panels") / "z_last.gau", "the simulator's own last gauge");
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(1) / "A_FIRST.GAU", "the add-on's first gauge");
  write_file(panel_folder(1) / "Z_LAST.GAU", "the add-on's last gauge");
  write_file(slot_folder(1) / "FOO.AIR", "foo");
  write_file(slot_folder(1) / "FOO.0AF", "texture of foo");
  write_file(slot_folder(1) / "FOO.1AF", "another texture of foo");
  struct Case {
    const char* what;
    const char* installed_first;  // input run before, on a healthy disk
    const char* input;
    const char* refused;  // the file whose renames fail
    const char* said;
  };
  const Case cases[] = {
      {"installation", "", "1\nAC1\nX\nX\n", "Z_LAST.GAU",
       "The panel was not installed: Z_LAST.GAU: "},
      {"restore", "1\nAC1\nX\nX\n", "1\nARX\nX\n", "Z_LAST.GAU",
       "The panel was not restored: Z_LAST.GAU: "},
      {"removal", "3\n1\nX\nX\n", "3\n1\nX\nX\n", "FOO.1AF",
       "The aircraft was not removed: FOO.1AF: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.installed_first);
    const Files before = simulator();
    HostFs host;
    FaultyFs refusing(host);
    refusing.fail_calls(FaultyFs::Call::kRename, c.refused, EPERM);
    std::string output = run(c.input, &refusing);
    size_t said = output.find(c.said);
    ASSERT_NE(said, std::string::npos) << output;
    std::string before_line = output.substr(0, said);
    size_t last_screen = before_line.rfind('\f');
    if (last_screen != std::string::npos) before_line = before_line.substr(last_screen);
    EXPECT_EQ(before_line.find("file(s) copied"), std::string::npos) << output;
    EXPECT_EQ(before_line.find("removed"), std::string::npos) << output;
    EXPECT_EQ(simulator(), before);
    run(c.installed_first);  // takes it out again where it went in
  }
}

// A slot that shares its first texture with an installed slot takes that
// one out in the same operation: whichever part of it cannot be done,
// nothing is done, so the one installed keeps its files and its mark.
TEST_F(AddOnFaultsTest, AConflictInstallThatFailsAnywhereChangesNothing) {
  write_file(slot_folder(1) / "FOO.AIR", "foo of slot 1");
  write_file(slot_folder(1) / "FOO.0AF", "texture of slot 1");
  write_file(slot_folder(1) / "FOO.1AF", "second texture of slot 1");
  write_file(slot_folder(2) / "BAR.AIR", "bar of slot 2");
  write_file(slot_folder(2) / "FOO.0AF", "texture of slot 2");
  run("3\n1\nX\nX\n");
  const Files installed = simulator();
  const std::string marks = read_file(home() / "AIRCRAFT.DAT");
  // The file whose renames are refused: one the removal takes out, one the
  // installation brings.
  for (const char* refused : {"FOO.1AF", "BAR.AIR"}) {
    SCOPED_TRACE(refused);
    HostFs host;
    FaultyFs refusing(host);
    refusing.fail_calls(FaultyFs::Call::kRename, refused, EPERM);
    std::string output = run("3\n2\nX\nX\n", &refusing);
    EXPECT_NE(output.find("The aircraft was not installed: " + std::string(refused) + ": "),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("removed"), std::string::npos) << output;
    EXPECT_EQ(simulator(), installed);
    EXPECT_EQ(read_file(home() / "AIRCRAFT.DAT"), marks);
  }
}

// A put-back that cannot be done deletes nothing: the add-on's file and
// its record stay, and the line says which file and why.
TEST_F(AddOnFaultsTest, AFailedPutBackDeletesNothing) {
  write_file(sim("panels") / "radio.gau", "the simulator's own radio");
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(1) / "RADIO.GAU", "the add-on's radio");
  run("1\nAC1\nX\nX\n");
  fs::permissions(sim("panels") / "radio.gau", fs::perms::owner_write, fs::perm_options::remove);
  std::string output = run("1\nARX\nX\n");
  fs::permissions(sim("panels") / "radio.gau", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_NE(output.find("The panel was not restored: RADIO.GAU: " +
                        std::string(cause_text(Cause::kAccessDenied)) + ".\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("removed RADIO.GAU"), std::string::npos);
  EXPECT_EQ(read_file(sim("panels") / "radio.gau"), "the add-on's radio");
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "1 P1.PNL"}}));
  // Once it can be, the restore puts the simulator's own back.
  run("1\nARX\nX\n");
  EXPECT_EQ(read_file(sim("panels") / "radio.gau"), "the simulator's own radio");
}

// A NEWFILES tree made by hand before the first run has no backups; the
// first installation keeps what it covers, and the restore puts it back.
TEST(AddOnFaultsByHand, NoBackupsStillMeansNothingIsOverwrittenUnkept) {
  test::TempDir dir;
  fs::path root = dir.path();
  fixture::make_fs5_root(root);
  fs::create_directories(root / "NEWFILES" / "NEWPANEL" / "PANEL_01");
  fs::create_directories(root / "NEWFILES" / "SOUND_P");
  test::run_program_in(root, "X\n");
  write_file(root / "NEWFILES" / "NEWPANEL" / "PANEL_01" / "P1.PNL", "panel one\r\n");
  write_file(root / "NEWFILES" / "SOUND_P" / "LOUD.WAV", "a loud propeller");
  const std::string own_panel = read_file(root / "panels" / "cesn_s.pnl");
  const std::string own_sound = read_file(root / "sound" / "prop.wav");
  test::run_program_in(root, "1\nAC1\nX\n2\n1\n1\nX\n");
  EXPECT_EQ(read_file(root / "panels" / "cesn_s.pnl"), "panel one\r\n");
  EXPECT_EQ(read_file(root / "sound" / "prop.wav"), "a loud propeller");
  std::string output = test::run_program_in(root, "1\nARX\n2\n3\nX\n");
  EXPECT_EQ(output.find("File not found"), std::string::npos) << output;
  EXPECT_EQ(read_file(root / "panels" / "cesn_s.pnl"), own_panel);
  EXPECT_EQ(read_file(root / "sound" / "prop.wav"), own_sound);
}

// After an installation every file it wrote is on the disk: a power cut
// the moment the program ends loses none of it.
TEST_F(AddOnFaultsTest, APowerCutAfterAnInstallationLosesNothingOfIt) {
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(1) / "NEW.GAU", "a new gauge");
  write_file(panel_folder(1) / "NEW.STN", "a new pilot");
  write_file(panel_folder(1) / "NEW.PAN", "a new texture");
  write_file(slot_folder(1) / "NEW.AIR", "a new aircraft");
  HostFs host;
  FaultyFs watch(host);
  watch.flush_for_real();
  run("1\nAC1\nX\nX\n3\n1\nX\nX\n", &watch);
  for (const std::string& path : watch.unflushed_files()) {
    ADD_FAILURE() << "not on the disk: " << path;
  }
  // Home itself loses only its listing files to a cut: the exit deletes
  // them, and a start deletes them again. The store may get the removal
  // of the journal back: every step it names is done, so the next start
  // finishes it by doing nothing.
  for (const std::string& path : watch.unflushed_folders()) {
    if (fs::path(path) != home() && fs::path(path) != store()) {
      ADD_FAILURE() << "folder not on the disk: " << path;
    }
  }
}

// A crash at every change of an installation in turn: the next start
// finishes what was cut short once its journal stood, and says so in one
// line; before that nothing had changed. The simulator is as it was or as
// the installation leaves it, and the records and ledger agree with it.
TEST_F(AddOnFaultsTest, AnOperationCutShortIsFinishedByTheNextStart) {
  write_file(sim("panels") / "radio.gau", "the simulator's own radio");
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(1) / "RADIO.GAU", "the add-on's radio");
  write_file(panel_folder(1) / "NEW.STN", "a new pilot");
  const std::string line = "The last add-on operation was cut short; it has been finished.\n";
  test::TempDir copies;
  int finished = 0;
  HostFs host;
  FaultyFs crashing(host);
  test::at_every_fault_point(crashing, test::Fault::kCrash, [&](int64_t) {
    fs::path run_root = copies.path() / "fs5";
    fs::copy(root(), run_root, fs::copy_options::recursive);
    test::run_program_in(run_root, "1\nAC1\nX\nX\n", &crashing);
    std::string restarted = test::run_program_in(run_root, "X\n");
    bool said = restarted.find(line) != std::string::npos;
    finished += said;
    std::string dat = read_file(run_root / "NEWFILES" / "SPDATA" / "PLANE.DAT");
    // Nor is the installation's working copy of the panel file left.
    for (const char* work : {"tmp.pnl", "plane.tmp"}) {
      EXPECT_FALSE(fs::exists(fixture::child_any_case(run_root / "NEWFILES" / "SPDATA", work)))
          << work;
    }
    if (dat == expected_plane_dat()) {
      EXPECT_FALSE(said);
      EXPECT_EQ(read_file(run_root / "panels" / "radio.gau"), "the simulator's own radio");
      EXPECT_FALSE(fs::exists(run_root / "pilots" / "NEW.STN"));
    } else {
      EXPECT_EQ(dat, expected_plane_dat({{'A', "1 P1.PNL"}}));
      EXPECT_EQ(read_file(run_root / "panels" / "radio.gau"), "the add-on's radio");
      EXPECT_TRUE(fs::exists(run_root / "pilots" / "NEW.STN"));
    }
    fs::remove_all(run_root);
  });
  EXPECT_GT(finished, 0);
}

// The kept versions a finished restore no longer needs, and its ledger
// names, by file name.
std::set<std::string> kept_versions(const fs::path& store) {
  std::set<std::string> names;
  fs::path versions = fixture::child_any_case(store, "versions");
  if (fs::exists(versions)) {
    for (const auto& entry : fs::directory_iterator(versions)) {
      names.insert(entry.path().filename().string());
    }
  }
  return names;
}
std::set<std::string> versions_named(const fs::path& store) {
  std::set<std::string> names;
  fs::path ledger = fixture::child_any_case(store, "ledger.txt");
  if (!fs::exists(ledger)) return names;
  std::string text = read_file(ledger);
  static const std::regex version(R"(V[0-9]{7}\.KEP)", std::regex::icase);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), version);
       it != std::sregex_iterator(); ++it) {
    names.insert(it->str());
  }
  return names;
}

// A crash at every change of an operation that drops kept versions (a
// restore of the panel on top or of one lower down, an aircraft's
// removal): the next start either takes the operation back or, once it
// was whole, only finishes removing the versions it dropped, saying
// nothing; the store then holds just what the ledger names.
TEST_F(AddOnFaultsTest, AnOperationCutShortLeavesNoUnneededVersionsAfterTheNextStart) {
  write_file(sim("panels") / "radio.gau", "the simulator's own radio");
  for (int n : {1, 2}) {
    std::string tag = std::to_string(n);
    write_file(panel_folder(n) / ("P" + tag + ".PNL"), "panel " + tag + "\r\n");
    write_file(panel_folder(n) / "RADIO.GAU", "radio of folder " + tag);
  }
  write_file(sim("pilots") / "foo.air", "the simulator's own foo");
  write_file(slot_folder(1) / "FOO.AIR", "foo of slot 1");
  write_file(slot_folder(1) / "FOO.0AF", "texture of slot 1");
  run("1\nAC1\nCC2\nX\nX\n");
  run("3\n1\nX\nX\n");
  const std::string line = "The last add-on operation was cut short; it has been taken back.\n";
  for (const char* input : {"1\nARX\nX\n", "1\nCRX\nX\n", "3\n1\nX\nX\n"}) {
    SCOPED_TRACE(input);
    const Files before = simulator();
    test::TempDir copies;
    fs::path run_root = copies.path() / "fs5";
    fs::copy(root(), run_root, fs::copy_options::recursive);
    test::run_program_in(run_root, input);
    const Files after = simulator_of(run_root);
    ASSERT_NE(after, before);
    fs::remove_all(run_root);
    bool whole = false;
    int finished_by_start = 0;
    HostFs host;
    FaultyFs crashing(host);
    test::at_every_fault_point(crashing, test::Fault::kCrash, [&](int64_t) {
      fs::copy(root(), run_root, fs::copy_options::recursive);
      fs::path store = fixture::child_any_case(run_root / "NEWFILES" / "SPDATA", "original");
      test::run_program_in(run_root, input, &crashing);
      bool left_over = kept_versions(store) != versions_named(store);
      std::string restarted = test::run_program_in(run_root, "X\n");
      EXPECT_EQ(kept_versions(store), versions_named(store));
      Files now = simulator_of(run_root);
      if (now == after) whole = true;
      // Once the operation was whole, no later crash takes it back.
      EXPECT_EQ(now, whole ? after : before);
      if (whole) {
        EXPECT_EQ(restarted.find(line), std::string::npos) << restarted;
      }
      finished_by_start += whole && left_over;
      fs::remove_all(run_root);
    });
    EXPECT_TRUE(whole);
    EXPECT_GT(finished_by_start, 0);
  }
}

// A "plane.dat" that is there but cannot be read is never rewritten from
// the defaults: the Change stops and says so.
TEST_F(AddOnFaultsTest, AnUnreadablePlaneDatStopsTheChange) {
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(2) / "P2.PNL", "panel two\r\n");
  run("1\nAC1\nX\nX\n");
  const std::string dat = expected_plane_dat({{'A', "1 P1.PNL"}});
  ASSERT_EQ(plane_dat_now(), dat);
  const Files before = simulator();
  HostFs host;
  Unreadable unreadable(host, "PLANE.DAT");
  std::string output = run("1\nBC2\nX\nX\n", &unreadable);
  EXPECT_NE(output.find(" was not "), std::string::npos) << output;
  EXPECT_NE(output.find("PLANE.DAT: "), std::string::npos) << output;
  EXPECT_EQ(plane_dat_now(), dat);
  EXPECT_EQ(simulator(), before);
}

// An earlier release's store list, or a record, that cannot be read is
// not taken for an empty one: the start says so and touches nothing, and
// carries the tree over once it can read them (the record was taken for
// "nothing installed", and a ledger without its units written for good).
TEST_F(AddOnFaultsTest, AnUnreadableStoreListOrRecordOfAnEarlierReleaseStopsTheStart) {
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(1) / "G1.GAU", "gauge one");
  run("1\nAC1\nX\nX\n");
  for (const char* unreadable_file : {"PANELS.TXT", "PLANE.DAT"}) {
    SCOPED_TRACE(unreadable_file);
    // As the earlier release left it: the store's list, no ledger.
    fs::remove(store() / "LEDGER.TXT");
    fs::remove(store() / "LEDGER.BAK");
    fs::remove_all(store() / "VERSIONS");
    write_file(store() / "PANELS.TXT", "G1.GAU\r\n");
    HostFs host;
    Unreadable unreadable(host, unreadable_file);
    std::string output = run("1\nARX\nX\n", &unreadable);
    EXPECT_NE(output.find("The add-on ledger was not read: " + std::string(unreadable_file) + ": "),
              std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(store() / "LEDGER.TXT"));
    EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "1 P1.PNL"}}));
    // Readable again, the tree is carried over and the restore takes it out.
    run("1\nARX\nX\n");
    EXPECT_FALSE(fs::exists(sim("panels") / "G1.GAU"));
    EXPECT_EQ(plane_dat_now(), expected_plane_dat());
    run("1\nAC1\nX\nX\n");
  }
}

// A sound of an earlier release that cannot be read is never taken for an
// add-on's sound that differs from its backup, nor is the backup: the start
// names the file it could not read, writes no ledger, and ends; readable
// again, the sound is carried over as the add-on it is.
TEST_F(AddOnFaultsTest, AnUnreadableSoundOfAnEarlierReleaseStopsTheCarryingOver) {
  struct Case {
    const char* unreadable;
    const char* named;
  };
  const Case cases[] = {
      {"PROP.WAV", "SOUND\\PROP.WAV"},
      {"PROP.W_V", "NEWFILES\\SPDATA\\PROP.W_V"},
  };
  const fs::path ledger = store() / "LEDGER.TXT";
  // As an earlier release left an installed sound: over the simulator's
  // own, with no ledger.
  write_file(sim("sound") / "prop.wav", "an add-on's propeller");
  for (const Case& c : cases) {
    HostFs host;
    FaultyFs faulty(host);
    faulty.fail_calls(FaultyFs::Call::kOpenRead, c.unreadable, EACCES);
    std::string output = run("X\n", &faulty);
    EXPECT_NE(output.find(std::string("The add-on ledger was not written: ") + c.named + ": " +
                          std::string(cause_text(Cause::kAccessDenied)) + ".\n"),
              std::string::npos)
        << c.unreadable << "\n"
        << output;
    EXPECT_NE(output.find(shell_messages::kCannotGoOn), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(ledger)) << c.unreadable;
  }
  run("X\n");
  ASSERT_TRUE(fs::exists(ledger));
  EXPECT_NE(read_file(ledger).find("SOUND_P"), std::string::npos) << read_file(ledger);
}

// A ledger the start could not write while carrying an older store over
// says it was not written, with the real cause; it was read well enough.
TEST_F(AddOnFaultsTest, ACarryOverOnAFullDiskSaysTheLedgerWasNotWritten) {
  write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
  write_file(panel_folder(1) / "G1.GAU", "gauge one");
  run("1\nAC1\nX\nX\n");
  // As a store from before the ledger left it.
  fs::remove(store() / "LEDGER.TXT");
  fs::remove(store() / "LEDGER.BAK");
  fs::remove_all(store() / "VERSIONS");
  HostFs host;
  FaultyFs full(host);
  full.fail_writes_from(1);
  std::string output = run("X\n", &full);
  EXPECT_NE(output.find("The add-on ledger was not written: LEDGER.TXT: " +
                        std::string(cause_text(Cause::kDiskFull)) + ".\n"),
            std::string::npos)
      << output;
  EXPECT_FALSE(fs::exists(store() / "LEDGER.TXT"));
}

// Taking a folder out lists each simulator folder a fixed number of times,
// however many files it brought.
TEST_F(AddOnFaultsTest, ARestoreListsEachFolderOnceWhateverItsSize) {
  class CountingFs : public FaultyFs {
   public:
    using FaultyFs::FaultyFs;
    bool list_dir(const std::string& dir, std::vector<RawEntry>* out) override {
      if (host_base_name(dir) == "panels") ++panel_listings;
      return FaultyFs::list_dir(dir, out);
    }
    int panel_listings = 0;
  };
  std::vector<int> listings;
  for (int files : {20, 400}) {
    fs::remove_all(panel_folder(1));
    write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
    for (int n = 0; n < files; ++n)
      write_file(panel_folder(1) / ("G" + std::to_string(n) + ".GAU"), "g");
    run("1\nAC1\nX\nX\n");
    HostFs host;
    CountingFs counting(host);
    run("1\nARX\nX\n", &counting);
    EXPECT_FALSE(fs::exists(sim("panels") / "G0.GAU"));
    listings.push_back(counting.panel_listings);
  }
  EXPECT_EQ(listings[0], listings[1]);
}

}  // namespace
}  // namespace tarnwick
