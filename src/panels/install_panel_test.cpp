// Installation through the program's entry point: where every kind of file
// goes, the DOS text copy of the panel file, the user's files that must
// survive, and what a vanished panel file or a full disk leaves behind.
#include "panels/install_panel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "panel_test_support.h"
#include "panels/panel_messages.h"
#include "panels/plane_dat.h"
#include "panels/restore_panel.h"
#include "shell/addon_kinds.h"
#include "shell/main_loop.h"
#include "testing/counting_fs.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using panels_test::Names;
using test::expected_plane_dat;
using panels_test::PanelTest;
using panels_test::snapshot;
using test::names_in;
using test::read_file;
using test::write_file;

const std::string kCopied = "        1 file(s) copied\n";

std::string times(int count, const std::string& text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// What the program printed between the selection prompt and the next screen.
std::string after_prompt(const std::string& output) {
  const std::string prompt = "Enter a number, or 'X' and press Enter?";
  size_t start = output.find(prompt);
  if (start == std::string::npos) return "<no selection menu>";
  start += prompt.size();
  return output.substr(start, output.find('\f', start) - start);
}

TEST_F(PanelTest, EveryKindOfFileGoesToItsSimulatorFolderAndThePanelFileTakesTheTypesName) {
  const std::string panel = "made-up panel F12\r\nsecond line\r\n";
  add(12, "F12.PNL", panel);
  add_set(12, {"A.BIN", "B.GAU", "C.ICN", "D.PCX", "E.PIX", "P.STN", "T.PAN", "NOTE.TXT"});
  const auto folder_before = snapshot(panel_folder(12));

  // A type with the simulator's panel: installation only, no restore.
  EXPECT_EQ(after_prompt(run("FC1\n")), times(9, kCopied));
  EXPECT_EQ(read_file(sim_file("panels", "recip2_s.pnl")), panel);
  for (const char* name : {"A.BIN", "B.GAU", "C.ICN", "D.PCX", "E.PIX"}) {
    EXPECT_EQ(read_file(sim("panels") / name), "made-up " + std::string(name));
  }
  EXPECT_EQ(read_file(sim("pilots") / "P.STN"), "made-up P.STN");
  EXPECT_EQ(read_file(sim("texture") / "T.PAN"), "made-up T.PAN");
  EXPECT_FALSE(fs::exists(sim("panels") / "F12.PNL"));
  EXPECT_FALSE(fs::exists(sim("panels") / "NOTE.TXT"));
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'F', "12 F12.PNL"}}));
  EXPECT_EQ(snapshot(panel_folder(12)), folder_before);
  for (const std::string& name : names_in(home())) {
    EXPECT_NE(name.substr(name.size() - 4), ".PNL") << name;
  }
  // The menu shows it at once.
  EXPECT_NE(run("X").find("F.  FSFS Twin Prop Engines              F12.PNL             PANEL_12\n"),
            std::string::npos);
}

TEST_F(PanelTest, TheCopyLinesRunInTheirOldOrderGaugesFirstThenThePanelFile) {
  add_set(7, {"X.PNL", "G1.GAU", "G2.GAU"});
  EXPECT_EQ(after_prompt(run("AC1\n")), "        2 file(s) copied\n" + kCopied + kCopied);
}

TEST_F(PanelTest, ThePanelFileArrivesAsADosTextCopy) {
  struct Case {
    const char* what;
    std::string content;
    std::string installed;
  };
  const Case cases[] = {
      {"CR LF lines", "line one\r\nline two\r\n\r\nend\r\n", "line one\r\nline two\r\n\r\nend\r\n"},
      {"cut at byte 26", std::string("before\r\n\x1a" "after\r\n"), "before\r\n"},
      {"a lone CR is lost", "a\rb\r\n", "ab\r\n"},
      {"a lone LF gains a CR", "a\nb\n", "a\r\nb\r\n"},
      {"binary bytes pass", std::string("\x00\xff\x80\r\n", 5), std::string("\x00\xff\x80\r\n", 5)},
  };
  for (const Case& c : cases) {
    add(2, "ONLY.PNL", c.content);  // a folder with only a panel file
    // Nothing else to copy: the copy lines stay silent.
    EXPECT_EQ(after_prompt(run("AC1\n")), times(2, kCopied)) << c.what;
    EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), c.installed) << c.what;
    EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "2 ONLY.PNL"}})) << c.what;
    run("AR");
  }
}

TEST_F(PanelTest, ASecondTypeFromTheSameFolderKeepsTheFirstTypesRecord) {
  add(5, "P5.PNL", "panel five\r\n");
  add(5, "G5.GAU");
  run("AC1\nDC1\n");
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "5 P5.PNL"}, {'D', "5 P5.PNL"}}));
  EXPECT_EQ(read_file(sim_file("panels", "sopw_s.pnl")), "panel five\r\n");
}

TEST_F(PanelTest, TheUsersOwnTmpPnlAndAStrayPanelFileInHome) {
  add(4, "TMP.PNL", "the user's panel called tmp\r\n");
  add(4, "OTHER.PNL", "another panel\r\n");
  write_file(home() / "STRAY.PNL", "left by a killed run");
  const auto others_before = read_file(sim_file("panels", "lear_s.pnl"));
  run("AC1\nBC2\n");  // OTHER.PNL for A, TMP.PNL for B
  EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), "another panel\r\n");
  EXPECT_EQ(read_file(sim_file("panels", "schw_s.pnl")), "the user's panel called tmp\r\n");
  EXPECT_EQ(read_file(panel_folder(4) / "TMP.PNL"), "the user's panel called tmp\r\n");
  EXPECT_EQ(names_in(panel_folder(4)), (Names{"OTHER.PNL", "TMP.PNL"}));
  EXPECT_FALSE(fs::exists(sim("panels") / "STRAY.PNL"));
  EXPECT_FALSE(fs::exists(home() / "STRAY.PNL"));
  EXPECT_EQ(read_file(sim_file("panels", "lear_s.pnl")), others_before);
}

// Console input served one byte at a time, so that a test can act at an
// exact point of the dialogue: `act` runs when the byte at `at` is asked for.
class ActingConsoleIo : public ConsoleIo {
 public:
  ActingConsoleIo(std::string input, size_t at, std::function<void()> act)
      : input_(std::move(input)), at_(at), act_(std::move(act)) {}
  long read_input(char* buffer, size_t size) override {
    if (position_ == at_ && act_) std::exchange(act_, nullptr)();
    if (position_ >= input_.size() || size == 0) return 0;
    buffer[0] = input_[position_++];
    return 1;
  }
  void write_output(const char* data, size_t size) override { output_.append(data, size); }
  bool input_is_terminal() const override { return false; }
  bool output_is_terminal() const override { return false; }
  int read_terminal_key() override { return -1; }
  const std::string& output() const { return output_; }

 private:
  std::string input_;
  size_t position_ = 0;
  size_t at_;
  std::function<void()> act_;
  std::string output_;
};

TEST_F(PanelTest, APanelFileRemovedAfterTheScanChangesNothing) {
  add(2, "GONE.PNL", "soon gone\r\n");
  add(3, "STAYS.PNL", "panel three\r\n");
  add(3, "G3.GAU");
  const std::string first = "1\nAC2\n";
  ActingConsoleIo io(first + "AC1\nBC1\n", first.size(),
                     [&] { fs::remove(panel_folder(2) / "GONE.PNL"); });
  Console console(io);
  HostFs host;
  Dos dos(host, console, root().string());
  ProgramState state;
  const std::string plane_dat_before = expected_plane_dat({{'A', "3 STAYS.PNL"}});
  run_program(dos, state);
  console.flush();

  // Neither the add-on type A (no restore either) nor the default type B.
  EXPECT_EQ(plane_dat_now(), plane_dat_before);
  EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), "panel three\r\n");
  EXPECT_EQ(read_file(sim_file("panels", "schw_s.pnl")), fixture::simulator_content("schw_s.pnl"));
  EXPECT_TRUE(fs::exists(sim("panels") / "G3.GAU"));
  const std::string said = "The panel was not installed: GONE.PNL: " +
                           std::string(cause_text(Cause::kNotFound)) + ".\n";
  std::vector<std::string> screens = test::screens_of(io.output());
  int told = 0;
  for (const std::string& screen : screens) told += after_prompt(screen) == said;
  EXPECT_EQ(told, 2);
}

// A panel file, or its folder, that cannot be read when the installation
// begins: nothing is installed, and the line names the cause that the
// failing call met.
TEST_F(PanelTest, APanelThatCannotBeReadNamesTheCauseTheCallMet) {
  add(1, "P1.PNL", "panel one\r\n");
  add(1, "G1.GAU");
  struct Case {
    const char* what;
    FaultyFs::Call call;
    const char* name;
    int error;
    int64_t nth;  // the scan's own listing of the folder comes first
    Cause cause;
  };
  const Case cases[] = {
      {"no permission to read the panel file", FaultyFs::Call::kOpenRead, "P1.PNL", EACCES, 1,
       Cause::kAccessDenied},
      {"its folder cannot be listed any more", FaultyFs::Call::kList, "PANEL_01", EACCES, 2,
       Cause::kAccessDenied},
      {"the disk fails while listing its folder", FaultyFs::Call::kList, "PANEL_01", EIO, 2,
       Cause::kReadError},
  };
  const auto before = simulator_now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostFs host;
    FaultyFs faulty(host);
    faulty.fail_calls(c.call, c.name, c.error, c.nth);
    EXPECT_EQ(after_prompt(run("AC1\n", &faulty)),
              "The panel was not installed: P1.PNL: " + std::string(cause_text(c.cause)) + ".\n");
    EXPECT_EQ(simulator_now(), before);
    EXPECT_EQ(plane_dat_now(), expected_plane_dat());
  }
}

// The menu's "Change Panel" from the choice on the panel selection menu
// to the operation done (a Change of a type that has an add-on panel, an
// installation for one that has its own), and a restore, read
// "plane.dat" and the ledger once each, and the panel file once: the
// choice, the plan and the new record are all made of those reads.
TEST_F(PanelTest, AChangeOrARestoreReadsEachOfItsInputsOnce) {
  add_set(1, {"P1.PNL", "G1.GAU"});
  add_set(2, {"P2.PNL", "G2.GAU"});
  struct Case {
    const char* what;
    std::function<Outcome(Dos&)> run;
    int panel_reads;
    std::map<char, std::string> records;
  };
  const Case cases[] = {
      {"a Change",
       [](Dos& dos) {
         return change_panel(dos, {"P2.PNL", 2}, 'A', addon_kinds());
       },
       1,
       {{'A', "2 P2.PNL"}}},
      {"an installation",
       [](Dos& dos) {
         return change_panel(dos, {"P2.PNL", 2}, 'B', addon_kinds());
       },
       1,
       {{'A', "1 P1.PNL"}, {'B', "2 P2.PNL"}}},
      {"a restore", [](Dos& dos) { return restore_panel(dos, {}, 'A', addon_kinds()); }, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_plane_dat(expected_plane_dat());
    run("BR");
    run("AC1\n");  // A has folder 1's panel, B its own
    ASSERT_EQ(plane_dat_now(), expected_plane_dat({{'A', "1 P1.PNL"}}));
    HostFs host;
    CountingFs counting(host);
    test::Session session(root(), "", &counting);
    ASSERT_TRUE(session.dos.change_dir(kHomeFromRoot));
    EXPECT_TRUE(c.run(session.dos));
    EXPECT_EQ(counting.reads_of("PLANE.DAT"), 1);
    EXPECT_EQ(counting.reads_of("LEDGER.TXT"), 1);
    EXPECT_EQ(counting.reads_of("P2.PNL"), c.panel_reads);
    EXPECT_EQ(plane_dat_now(), expected_plane_dat(c.records));
  }
}

bool told_not_done(const std::string& output) {
  return output.find(" was not ") != std::string::npos;
}

// A fresh set-up root with a small panel in folder 1 and, when asked, type
// A already given the panel of folder 2.
struct SmallRoot : test::SetUpRoot {
  explicit SmallRoot(bool a_has_folder_2) {
    write_file(panel_folder(1) / "NEW.PNL", std::string(3000, 'n') + "\r\n");
    for (const char* name : {"N1.GAU", "N2.PIX", "N3.STN", "N4.PAN"}) {
      write_file(panel_folder(1) / name, std::string(500, 'g'));
    }
    write_file(panel_folder(2) / "OLD.PNL", "old add-on panel\r\n");
    write_file(panel_folder(2) / "O1.GAU", "old gauge");
    if (a_has_folder_2) test::run_program_in(root(), "1\nAC2\n");
  }
};

// Whatever write the disk fills up at, during a Change of a type with the
// simulator's panel or with an add-on one: "plane.dat" stays whole, and it
// never says less than the simulator holds; where nothing was recorded,
// nothing of the new panel came in; and the user is told.
TEST(PanelFullDisk, NoWriteThatFailsLeavesAPartialPanelOrAFalseRecord) {
  for (bool add_on : {false, true}) {
    SCOPED_TRACE(add_on ? "add-on" : "default");
    const std::string own = fixture::simulator_content("cesn_s.pnl");
    const std::string old_panel = "old add-on panel\r\n";
    const std::string new_panel = std::string(3000, 'n') + "\r\n";
    const std::string old_dat = add_on ? expected_plane_dat({{'A', "2 OLD.PNL"}}) : expected_plane_dat();
    const std::string new_dat = expected_plane_dat({{'A', "1 NEW.PNL"}});
    HostFs host;
    FaultyFs full(host);
    test::at_every_fault_point(full, test::Fault::kFullDisk, [&](int64_t) {
      SmallRoot small(add_on);
      const fs::path& root = small.root();
      std::string output = test::run_program_in(root, "1\nAC1\n", &full);

      std::string dat = read_file(small.home() / "PLANE.DAT");
      std::string panel = read_file(fixture::child_any_case(root / "panels", "cesn_s.pnl"));
      bool new_in = fs::exists(root / "panels" / "N1.GAU") || fs::exists(root / "pilots" / "N3.STN");
      if (dat == new_dat) {
        EXPECT_TRUE(panel == new_panel || panel == own || panel == old_panel);
      } else if (dat == expected_plane_dat()) {
        EXPECT_EQ(panel, own);
        EXPECT_FALSE(new_in);
        EXPECT_FALSE(fs::exists(root / "panels" / "O1.GAU"));
      } else {
        EXPECT_EQ(dat, old_dat);
        EXPECT_TRUE(panel == (add_on ? old_panel : own) || panel == own);
        EXPECT_FALSE(new_in);
      }
      for (const std::string& name : names_in(small.home())) {
        EXPECT_NE(name.substr(name.size() - 4), ".PNL") << name;
      }
      if (!full.disk_full()) {
        EXPECT_EQ(dat, new_dat);
        EXPECT_EQ(panel, new_panel);
      } else if (dat != new_dat || panel != new_panel) {
        EXPECT_TRUE(told_not_done(output));
      }
    });
  }
}

}  // namespace
}  // namespace tarnwick
