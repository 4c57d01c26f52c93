// The journal as the commit record of an add-on operation: only a whole
// one is acted on, one that is not whole was never committed and is taken
// back, and a damaged one is set aside; whatever a power cut, a faulty
// disk or a hand leaves in its place, the next start goes on.
#include "addons/journal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "fs5_root.h"
#include "platform/crc32.h"
#include "record_files.h"
#include "shell/addon_kinds.h"
#include "shell/shell_messages.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;
using Files = std::map<std::string, std::string>;

// What a text reads as, by itself.
TEST(JournalFormTest, OnlyASealedJournalOfAllowedStepsIsWhole) {
  Journal sample{7,
                 {{JournalStep::kPut, "..\\..\\PANELS\\ATTIT.GAU", "=.tarnwick-12.tmp", 2048},
                  {JournalStep::kPut, "..\\..\\panels\\radio.gau",
                   "ORIGINAL\\VERSIONS\\V0000003.KEP", -1},
                  {JournalStep::kDel, "..\\..\\PILOTS\\NEW.STN", "", -1},
                  {JournalStep::kDrop, "ORIGINAL\\VERSIONS\\V0000002.KEP", "", -1}},
                 {{"ORIGINAL\\LEDGER.TXT", "TARNWICK-LEDGER 2 7\nEND 0 00000000\n"},
                  {"plane.dat", "A 1 P1.PNL\nB 0 Default\n&"}},
                 "2027-01-03 16:25 #7 panel installed"};
  const std::string whole = journal_text(sample);
  // A journal sealed over a step no operation writes, as a hand could make.
  auto sealed = [](JournalStep step) { return journal_text({1, {step}, {}, ""}); };
  auto carrying = [](std::vector<JournalFile> files) {
    return journal_text({1, {}, std::move(files), ""});
  };
  // The form before, which put working copies in place by PUT steps.
  auto form_before = [](std::string body) {
    std::string end_start = "END 1 ";
    std::string text = "TARNWICK-JOURNAL 3 1 " + std::to_string(body.size() + end_start.size() + 9) +
                       "\n" + body;
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", crc32_of(text));
    return text + end_start + crc + "\n";
  };
  struct Case {
    const char* what;
    std::string text;
    JournalRead::State state;
  };
  const Case cases[] = {
      {"as written", whole, JournalRead::kWhole},
      {"with bytes after it", whole + "PUT garbage\n", JournalRead::kWhole},
      {"empty", "", JournalRead::kTorn},
      {"cut in its first line", whole.substr(0, 17), JournalRead::kTorn},
      {"cut before its END line", whole.substr(0, whole.find("END")), JournalRead::kTorn},
      {"one byte short", whole.substr(0, whole.size() - 1), JournalRead::kTorn},
      {"a byte changed", [&] { std::string t = whole; t[30] ^= 1; return t; }(),
       JournalRead::kTorn},
      {"a record as a source",
       sealed({JournalStep::kPut, "..\\..\\PANELS\\LEAR_S.PNL", "AIRCRAFT.DAT", -1}),
       JournalRead::kDamaged},
      {"a working copy over another file",
       sealed({JournalStep::kPut, "AIRCRAFT.DAT", "PLANE.TMP", 10}), JournalRead::kDamaged},
      {"a working copy over its own file, as only the form before did",
       sealed({JournalStep::kPut, "ORIGINAL\\LEDGER.TXT", "ORIGINAL\\LEDGER.TMP", 311}),
       JournalRead::kDamaged},
      {"the form before, with a working copy over its own file",
       form_before("PUT ORIGINAL\\LEDGER.TXT ORIGINAL\\LEDGER.TMP 311\n"), JournalRead::kWhole},
      {"the form before, carrying a file",
       form_before("DEL ..\\..\\PILOTS\\NEW.STN\nFILE PLANE.DAT 1\n&\n"), JournalRead::kDamaged},
      {"a file carried twice", carrying({{"PLANE.DAT", "&"}, {"plane.dat", "&"}}),
       JournalRead::kDamaged},
      {"a file no operation carries", carrying({{"..\\..\\FS5.COM", "x"}}),
       JournalRead::kDamaged},
      {"a kept version carried", carrying({{"ORIGINAL\\VERSIONS\\V0000001.KEP", "x"}}),
       JournalRead::kDamaged},
      {"a carried file cut short", whole.substr(0, whole.find("B 0 Default")),
       JournalRead::kTorn},
      {"a record removed", sealed({JournalStep::kDel, "PLANE.DAT", "", -1}),
       JournalRead::kDamaged},
      {"a file outside the simulator's folders",
       sealed({JournalStep::kDel, "..\\..\\FS5.COM", "", -1}), JournalRead::kDamaged},
      {"a path leading up", sealed({JournalStep::kDrop, "ORIGINAL\\VERSIONS\\..\\..\\PLANE.DAT",
                                    "", -1}),
       JournalRead::kDamaged},
      {"a kept version of an eight-digit number",
       sealed({JournalStep::kDrop, "ORIGINAL\\VERSIONS\\V10000000.KEP", "", -1}),
       JournalRead::kDamaged},
      {"an add-on folder made",
       sealed({JournalStep::kFolder, "..\\NEWPANEL\\PANEL_03", "=.tarnwick-5.tmp", -1}),
       JournalRead::kWhole},
      {"a sound brought into its folder",
       sealed({JournalStep::kPut, "..\\SOUND_P\\PROP2.WAV", "=.tarnwick-6.tmp", 12}),
       JournalRead::kWhole},
      {"a folder past the numbered ones",
       sealed({JournalStep::kFolder, "..\\NEWPANEL\\PANEL_41", "=.tarnwick-5.tmp", -1}),
       JournalRead::kDamaged},
      {"a folder made over a simulator folder",
       sealed({JournalStep::kFolder, "..\\..\\PANELS", "=.tarnwick-5.tmp", -1}),
       JournalRead::kDamaged},
      {"a folder made from no staged one",
       sealed({JournalStep::kFolder, "..\\AIRCRAFT\\PLANE_07", "..\\..\\PILOTS", -1}),
       JournalRead::kDamaged},
      {"a form no release wrote", "TARNWICK-JOURNAL 1\nLEDGER 1\n", JournalRead::kDamaged},
      {"the form before the checksum, whole",
       "TARNWICK-JOURNAL 2\nDEL ..\\..\\PILOTS\\NEW.STN\nEND 1\n", JournalRead::kWhole},
      {"the form before the checksum, cut",
       "TARNWICK-JOURNAL 2\nDEL ..\\..\\PILOTS\\NEW.STN\n", JournalRead::kTorn},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_journal(c.text, addon_kinds()).state, c.state) << c.what;
  }
  JournalRead read = parse_journal(whole, addon_kinds());
  ASSERT_TRUE(read.sequence_known);
  EXPECT_EQ(read.journal.sequence, 7u);
  ASSERT_EQ(read.journal.files.size(), 2u);
  EXPECT_EQ(read.journal.files[1].text, "A 1 P1.PNL\nB 0 Default\n&");
  EXPECT_EQ(journal_text(read.journal), whole);
}

// Ends (so that nothing more reaches the disk) once the operation has
// committed: its journal stands whole under its name, every staged file
// beside it, and no step has run.
class StopsAfterTheBarrier : public FaultyFs {
 public:
  using FaultyFs::FaultyFs;
  bool rename(const std::string& from, const std::string& to) override {
    bool renamed = FaultyFs::rename(from, to);
    if (to.ends_with("JOURNAL.TXT")) crash_at_change(1);
    return renamed;
  }
};

class JournalTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  JournalTest() {
    write_file(sim("panels") / "radio.gau", "the simulator's own radio");
    write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
    write_file(panel_folder(1) / "RADIO.GAU", "the add-on's radio");
    write_file(panel_folder(1) / "NEW.STN", "a new pilot");
  }

  fs::path journal() const { return store() / "JOURNAL.TXT"; }

  // The simulator's files and the records, hidden names included.
  static Files tree_of(const fs::path& root) {
    Files files;
    for (const char* folder : {"panels", "pilots", "texture", "NEWFILES/SPDATA"}) {
      for (const auto& entry : fs::directory_iterator(fixture::child_any_case(root, folder))) {
        if (entry.is_regular_file()) {
          files[std::string(folder) + "/" + entry.path().filename().string()] =
              read_file(entry.path());
        }
      }
    }
    return files;
  }
};

// A journal cut at every byte, or cut and followed by garbage: every start
// goes on, and leaves the tree as before the installation (taken back) or
// as after it (finished), with none of what was staged left behind.
TEST_F(JournalTest, ACutOrSpoiledJournalNeverStopsAStart) {
  const Files before = tree_of(root());
  fs::path stopped = beside_root() / "stopped";
  fs::copy(root(), stopped, fs::copy_options::recursive);
  {
    HostFs host;
    StopsAfterTheBarrier stopping(host);
    test::run_program_in(stopped, "1\nAC1\nX\nX\n", &stopping);
    ASSERT_TRUE(stopping.crashed());
  }
  const std::string whole = read_file(stopped / "NEWFILES" / "SPDATA" / "ORIGINAL" / "JOURNAL.TXT");
  ASSERT_NE(whole.find("END"), std::string::npos);
  fs::path finished_root = beside_root() / "finished";
  fs::copy(stopped, finished_root, fs::copy_options::recursive);
  test::run_program_in(finished_root, "X\n");
  const Files after = tree_of(finished_root);
  ASSERT_NE(after, before);
  const std::string ends = std::string(shell_messages::kCannotGoOn);
  for (const char* tail : {"", "\x1bgarbage PUT 12\r\n\xff"}) {
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
      SCOPED_TRACE("cut at byte " + std::to_string(cut) + (*tail ? " then garbage" : ""));
      fs::path run_root = beside_root() / "run";
      fs::copy(stopped, run_root, fs::copy_options::recursive);
      write_file(run_root / "NEWFILES" / "SPDATA" / "ORIGINAL" / "JOURNAL.TXT",
                 whole.substr(0, cut) + tail);
      std::string output = test::run_program_in(run_root, "X\n");
      EXPECT_EQ(output.find(ends), std::string::npos) << output;
      Files now = tree_of(run_root);
      EXPECT_TRUE(now == before || now == after);
      EXPECT_EQ(now == after, cut == whole.size());
      fs::remove_all(run_root);
    }
  }
}

// What stands in the journal's place decides what the start does; in every
// case it goes on to the menu. Set aside, nothing is done on the journal's
// word: not even a staged file goes, and the journal stays as JOURNAL.BAD.
TEST_F(JournalTest, WhatStandsInTheJournalsPlaceIsTakenBackOrSetAside) {
  write_file(root() / "own.txt", "the user's own file");
  const fs::path staged = sim("panels") / ".tarnwick-77.tmp";
  auto sealed = [](std::vector<JournalStep> steps) {
    return journal_text({1, std::move(steps), {}, ""});
  };
  const JournalStep put_staged{JournalStep::kPut, "..\\..\\panels\\radio.gau", "=.tarnwick-77.tmp", 9};
  enum Expect { kTakenBack, kSetAside };
  struct Case {
    const char* what;
    std::string journal;
    bool staged_there;
    Expect expect;
  };
  const std::string unsealed = sealed({put_staged});
  const Case cases[] = {
      {"empty, as a power cut before the barrier leaves it", "", true, kTakenBack},
      {"cut inside its first line", "TARNWICK-JOURN", true, kTakenBack},
      {"cut before its END line", unsealed.substr(0, unsealed.find("END")), true, kTakenBack},
      {"a staged file short of its size",
       sealed({{JournalStep::kPut, "..\\..\\panels\\radio.gau", "=.tarnwick-77.tmp", 90}}), true,
       kTakenBack},
      {"cut, though what it staged was put in place", unsealed.substr(0, unsealed.find("END")),
       false, kSetAside},
      {"a file outside the simulator's folders",
       sealed({{JournalStep::kDel, "..\\..\\own.txt", "", -1}}), true, kSetAside},
      {"a record to remove", sealed({{JournalStep::kDel, "PLANE.DAT", "", -1}}), true, kSetAside},
      {"a record moved over a panel file",
       sealed({{JournalStep::kPut, "..\\..\\PANELS\\LEAR_S.PNL", "AIRCRAFT.DAT", -1}}), true,
       kSetAside},
      {"the first form, never released",
       "TARNWICK-JOURNAL 1\r\nLEDGER 1\r\nGONE ..\\..\\FS5.COM\r\n", true, kSetAside},
      {"a committed form never released",
       "TARNWICK-DONE 1\r\nDROP ORIGINAL\\VERSIONS\\..\\..\\..\\..\\PANELS\\RADIO.GAU\r\n", true,
       kSetAside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Files before = tree_of(root());
    write_file(journal(), c.journal);
    if (c.staged_there) write_file(staged, "new radio");
    std::string output = test::run_program_in(root(), "X\n");
    EXPECT_NE(output.find("MAIN MENU"), std::string::npos) << output;
    EXPECT_EQ(read_file(root() / "own.txt"), "the user's own file");
    EXPECT_EQ(read_file(sim("panels") / "radio.gau"), "the simulator's own radio");
    Files now = tree_of(root());
    EXPECT_EQ(now, before);
    EXPECT_FALSE(fs::exists(journal()));
    fs::path set_aside = journal().parent_path() / "JOURNAL.BAD";
    if (c.expect == kTakenBack) {
      EXPECT_NE(output.find(kTakenBackLine), std::string::npos) << output;
      EXPECT_FALSE(fs::exists(set_aside));
    } else {
      EXPECT_NE(output.find(std::string(kSetAsideStart) + "JOURNAL.BAD" + std::string(kSetAsideEnd)),
                std::string::npos)
          << output;
      EXPECT_EQ(read_file(set_aside), c.journal);
      fs::remove(set_aside);
    }
    // The sweep that follows takes the program's own temporaries.
    EXPECT_FALSE(fs::exists(staged));
  }
}

// A whole journal is acted on only when the ledger it writes is the next
// one or already in place: one whose sequence number the ledger has passed,
// or runs ahead of it by more, is an old or a strange one, set aside.
TEST_F(JournalTest, AJournalOfAnotherSequenceThanTheLedgersIsSetAside) {
  test::run_program_in(root(), "1\nAC1\nX\nX\n");  // the ledger's sequence is 1
  const std::string staged_name = ".tarnwick-77.tmp";
  for (uint64_t sequence : {0u, 3u}) {
    SCOPED_TRACE(sequence);
    const Files before = tree_of(root());
    write_file(sim("pilots") / staged_name, "a pilot");
    std::string text = journal_text(
        {sequence, {{JournalStep::kPut, "..\\..\\pilots\\OTHER.STN", "=" + staged_name, 7}}, {}, ""});
    write_file(journal(), text);
    std::string output = test::run_program_in(root(), "X\n");
    EXPECT_NE(output.find(kSetAsideStart), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(sim("pilots") / "OTHER.STN"));
    EXPECT_EQ(read_file(journal().parent_path() / "JOURNAL.BAD"), text);
    EXPECT_EQ(tree_of(root()), before);
    fs::remove(journal().parent_path() / "JOURNAL.BAD");
  }
}

// A store that cannot be listed is not taken for one without a journal:
// the start stops before its sweep, deletes nothing, and names the folder
// and the cause; readable again, the operation is finished.
TEST_F(JournalTest, AStoreThatCannotBeListedStopsTheStartAndDeletesNothing) {
  {
    HostFs host;
    StopsAfterTheBarrier stopping(host);
    test::run_program_in(root(), "1\nAC1\nX\nX\n", &stopping);
  }
  ASSERT_TRUE(fs::exists(journal()));
  const Files stopped = tree_of(root());
  HostFs host;
  FaultyFs faulty(host);
  faulty.fail_calls(FaultyFs::Call::kList, "ORIGINAL", EACCES);
  std::string output = test::run_program_in(root(), "X\n", &faulty);
  EXPECT_NE(output.find("NEWFILES\\SPDATA\\ORIGINAL" + std::string(shell_messages::kCouldNotRead) +
                        std::string(cause_text(Cause::kAccessDenied))),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(tree_of(root()), stopped);
  output = test::run_program_in(root(), "X\n");
  EXPECT_NE(output.find(kFinishedLine), std::string::npos) << output;
  EXPECT_EQ(read_file(sim("panels") / "radio.gau"), "the add-on's radio");
  EXPECT_EQ(read_file(home() / "PLANE.DAT"), test::expected_plane_dat({{'A', "1 P1.PNL"}}));
}

// Dies once the operation has begun to stage a copy into PANELS, before
// any journal stands.
class StopsWhileStaging : public FaultyFs {
 public:
  using FaultyFs::FaultyFs;
  int create_new(const std::string& path) override {
    int handle = FaultyFs::create_new(path);
    if (fs::path(path).parent_path().filename() == "panels") crash_at_change(1);
    return handle;
  }
};

// A kill while an operation stages its copies leaves only what it staged:
// the next start removes it and says the operation was taken back, as it
// says for one whose journal was cut short.
TEST_F(JournalTest, AKillWhileStagingIsTakenBackAndSaidSo) {
  const Files before = tree_of(root());
  {
    HostFs host;
    StopsWhileStaging stopping(host);
    test::run_program_in(root(), "1\nAC1\nX\nX\n", &stopping);
    ASSERT_TRUE(stopping.crashed());
  }
  ASSERT_FALSE(fs::exists(journal()));
  std::string output = test::run_program_in(root(), "X\n");
  EXPECT_NE(output.find(kTakenBackLine), std::string::npos) << output;
  EXPECT_EQ(tree_of(root()), before);
  output = test::run_program_in(root(), "X\n");
  EXPECT_EQ(output.find(kTakenBackLine), std::string::npos) << output;
}

// A power cut as ext4 leaves one: every change made so far keeps its name,
// but a file written since its last flush loses its bytes. The process dies
// at a chosen change; nothing it flushes after that counts.
class CutsPower : public FaultyFs {
 public:
  using FaultyFs::FaultyFs;
  bool sync(int handle) override { return crashed() ? false : FaultyFs::sync(handle); }
  bool sync_dir(const std::string& dir) override {
    return crashed() ? false : FaultyFs::sync_dir(dir);
  }
  Outcome sync_batch(const std::vector<std::string>& files,
                     const std::vector<std::string>& folders) override {
    if (crashed()) return Outcome::failure(Cause::kWriteError);
    return FaultyFs::sync_batch(files, folders);
  }
  // Empties every file whose bytes were not on the disk at the cut.
  void lose_unflushed_bytes() const {
    for (const std::string& path : unflushed_files()) {
      if (fs::is_regular_file(path)) fs::resize_file(path, 0);
    }
  }
};

// A power cut at every change of an installation, a Change and a restore:
// every next start goes on, and leaves the simulator's folders as before
// the operation or as after it.
TEST_F(JournalTest, APowerCutAtAnyChangeLeavesEveryFileAsBeforeOrAfter) {
  write_file(panel_folder(2) / "P2.PNL", "panel two\r\n");
  write_file(panel_folder(2) / "RADIO.GAU", "radio two");
  const std::string ends = std::string(shell_messages::kCannotGoOn);
  struct Step {
    const char* what;
    const char* input;
  };
  const Step steps[] = {{"install", "1\nAC1\nX\nX\n"},
                        {"change", "1\nAC2\nX\nX\n"},
                        {"restore", "1\nARX\nX\n"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const Files before = tree_of(root());
    fs::path after_root = beside_root() / "after";
    fs::copy(root(), after_root, fs::copy_options::recursive);
    test::run_program_in(after_root, step.input);
    const Files after = tree_of(after_root);
    ASSERT_NE(after, before);
    HostFs host;
    CutsPower cutting(host);
    test::at_every_fault_point(cutting, test::Fault::kCrash, [&](int64_t) {
      fs::path run_root = beside_root() / "run";
      fs::copy(root(), run_root, fs::copy_options::recursive);
      test::run_program_in(run_root, step.input, &cutting);
      cutting.lose_unflushed_bytes();
      std::string output = test::run_program_in(run_root, "X\n");
      EXPECT_EQ(output.find(ends), std::string::npos) << output;
      Files now = tree_of(run_root);
      EXPECT_TRUE(now == before || now == after);
      fs::remove_all(run_root);
    });
    fs::remove_all(root());
    fs::rename(after_root, root());
  }
}

// Two operations in one run, the power cut at any change of either: the
// first one's ledger and records were written in place after its commit
// and not flushed, so its journal stands until the second one's barrier
// has put them on the disk. Every start goes on, and the tree is as before
// both, as after the first, or as after both.
TEST_F(JournalTest, APowerCutBeforeTheNextBarrierLosesNoRecordOfTheLastOperation) {
  write_file(panel_folder(2) / "P2.PNL", "panel two\r\n");
  write_file(panel_folder(2) / "RADIO.GAU", "radio two");
  const std::string input = "1\nAC1\nAC2\nX\nX\n";
  auto after_input = [&](const std::string& steps) {
    fs::path copy = beside_root() / "copy";
    fs::copy(root(), copy, fs::copy_options::recursive);
    test::run_program_in(copy, steps);
    Files tree = tree_of(copy);
    fs::remove_all(copy);
    return tree;
  };
  const Files before = tree_of(root());
  const Files after_first = after_input("1\nAC1\nX\nX\n");
  const Files after_both = after_input(input);
  ASSERT_NE(after_first, after_both);
  const std::string ends = std::string(shell_messages::kCannotGoOn);
  HostFs host;
  CutsPower cutting(host);
  test::at_every_fault_point(cutting, test::Fault::kCrash, [&](int64_t) {
    fs::path run_root = beside_root() / "run";
    fs::copy(root(), run_root, fs::copy_options::recursive);
    test::run_program_in(run_root, input, &cutting);
    cutting.lose_unflushed_bytes();
    std::string output = test::run_program_in(run_root, "X\n");
    EXPECT_EQ(output.find(ends), std::string::npos) << output;
    Files now = tree_of(run_root);
    EXPECT_TRUE(now == before || now == after_first || now == after_both);
    fs::remove_all(run_root);
  });
}

// Stops the process for good at its first change once an operation's
// journal was committed and its files are in place: the operation is
// whole, only its journal's flush and removal were not reached.
class StopsOnceWhole : public FaultyFs {
 public:
  using FaultyFs::FaultyFs;
  bool append_seen = false;
  int open_to_extend(const std::string& path, int64_t keep) override {
    int handle = FaultyFs::open_to_extend(path, keep);
    // The history's line is the operation's last write.
    if (path.ends_with("HISTORY.TXT")) append_seen = true;
    return handle;
  }
  bool write(int handle, const char* buffer, size_t size) override {
    bool written = FaultyFs::write(handle, buffer, size);
    if (append_seen) crash_at_change(1);
    return written;
  }
};

// A program killed after a whole operation leaves its journal: the next
// start finds every step done and every record as the journal carries it,
// removes the journal without a word, and changes nothing.
TEST_F(JournalTest, TheJournalOfAWholeOperationGoesWithoutAWord) {
  {
    HostFs host;
    StopsOnceWhole stopping(host);
    test::run_program_in(root(), "1\nAC1\nX\nX\n", &stopping);
    ASSERT_TRUE(stopping.crashed());
  }
  ASSERT_TRUE(fs::exists(journal()));
  Files whole = tree_of(root());
  // The panel manager's working copy and listing, which every start clears.
  whole.erase("NEWFILES/SPDATA/TMP.PNL");
  whole.erase("NEWFILES/SPDATA/DIRLIST.LST");
  std::string output = test::run_program_in(root(), "X\n");
  EXPECT_EQ(output.find("cut short"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(journal()));
  Files now = tree_of(root());
  EXPECT_EQ(read_file(sim("panels") / "radio.gau"), "the add-on's radio");
  EXPECT_EQ(read_file(home() / "PLANE.DAT"), test::expected_plane_dat({{'A', "1 P1.PNL"}}));
  EXPECT_EQ(now, whole);
}

// Counts the files made and freed of the operations' bookkeeping: in the
// store (the kept versions have a folder of their own) and the records.
class CountsBookkeeping : public ForwardingFs {
 public:
  CountsBookkeeping(RawFs& inner, fs::path home) : ForwardingFs(inner), home_(std::move(home)) {}
  int made = 0, freed = 0;
  int create_new(const std::string& path) override {
    int handle = ForwardingFs::create_new(path);
    if (handle >= 0 && in_bookkeeping(path)) ++made;
    return handle;
  }
  int create_unnamed(const std::string& dir) override {
    int handle = ForwardingFs::create_unnamed(dir);
    if (handle >= 0 && in_bookkeeping(dir + "/x")) ++made;
    return handle;
  }
  bool remove_file(const std::string& path) override {
    bool removed = ForwardingFs::remove_file(path);
    if (removed && in_bookkeeping(path)) ++freed;
    return removed;
  }
  bool rename(const std::string& from, const std::string& to) override {
    bool over = fs::exists(to);
    bool renamed = ForwardingFs::rename(from, to);
    if (renamed && over && in_bookkeeping(to)) ++freed;
    return renamed;
  }

 private:
  bool in_bookkeeping(const std::string& path) const {
    fs::path folder = fs::path(path).parent_path();
    std::string name = fs::path(path).filename().string();
    return folder == home_ / "ORIGINAL" ||
           (folder == home_ && (name.starts_with("PLANE.") || name.starts_with("AIRCRAFT.")));
  }
  fs::path home_;
};

// Each operation writes one file of its own bookkeeping, its journal, and
// frees one, the journal before it: the ledger and the records are written
// over their own bytes.
TEST_F(JournalTest, AnOperationWritesAndFreesOneBookkeepingFile) {
  test::run_program_in(root(), "1\nAC1\nX\nX\n");  // the store and its ledger stand
  write_file(panel_folder(2) / "P2.PNL", "panel two\r\n");
  HostFs host;
  CountsBookkeeping counting(host, home());
  std::string output = test::run_program_in(root(), "1\nAC2\nARX\nX\n", &counting);
  ASSERT_EQ(output.find("was not"), std::string::npos) << output;
  EXPECT_EQ(counting.made, 2);
  EXPECT_EQ(counting.freed, 2);
  EXPECT_FALSE(fs::exists(journal()));
}

}  // namespace
}  // namespace tarnwick
