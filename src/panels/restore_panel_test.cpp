// Restore through the program's entry point: the simulator's panel file
// back, and what the old folder brought in taken out again unless it is
// still needed, with the special pictures and textures put back.
#include "panels/restore_panel.h"

#include <gtest/gtest.h>

#include "addons/ledger.h"

#include <cerrno>

#include "panel_test_support.h"
#include "platform/messages.h"
#include "shell/addon_kinds.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using panels_test::Names;
using test::expected_plane_dat;
using panels_test::PanelTest;
using test::read_file;
using test::write_file;

const std::string kCopied = "        1 file(s) copied\n";

// What a Restore or Change printed before the engine type menu came back.
std::string said_by(const std::string& output, const std::string& after) {
  size_t start = output.rfind(after);
  if (start == std::string::npos) return "<not found>";
  start += after.size();
  return output.substr(start, output.find('\f', start) - start);
}
const std::string kSubMenuPrompt = "X.  Return to AIRCRAFT ENGINE TYPE MENU.\n\nEnter your choice ?";
const std::string kSelectionPrompt = "Enter a number, or 'X' and press Enter?";

TEST_F(PanelTest, RestoringADefaultTypeCopiesItsPanelBackAndRemovesNothing) {
  write_file(sim_file("panels", "cesn_s.pnl"), "damaged");
  add_set(1, {"P.PNL", "G.GAU"});
  std::string output = run("AR");
  EXPECT_EQ(said_by(output, kSubMenuPrompt), "\n" + kCopied + kCopied);
  EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), fixture::simulator_content("cesn_s.pnl"));
  EXPECT_EQ(plane_dat_now(), expected_plane_dat());
}

TEST_F(PanelTest, AFailedPutBackOfTheOwnPanelChangesNothingAndNamesTheCause) {
  // The backup cannot be read, or the simulator's folder takes no new file:
  // the restore is not done, and the line names the file and the cause.
  struct Case {
    const char* what;
    FaultyFs::Call call;
    const char* name;
    int error;
    std::string_view cause;
  };
  const Case cases[] = {
      {"the backup", FaultyFs::Call::kOpenRead, "cesn_s.org", EACCES,
       messages::kCauseAccessDenied},
      {"the simulator's folder", FaultyFs::Call::kCreate, "panels", ENOSPC,
       messages::kCauseDiskFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(sim_file("panels", "cesn_s.pnl"), "damaged");
    HostFs host;
    FaultyFs faulty(host);
    faulty.fail_calls(c.call, c.name, c.error);
    std::string output = run("AR", &faulty);
    EXPECT_NE(output.find("The panel was not restored: CESN_S.PNL: " + std::string(c.cause) + "."),
              std::string::npos)
        << output;
    EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), "damaged");
  }
}

// The ledger knows the folder's files but not the type's panel file (its
// line lost, say): the restore puts the panel file back from its backup in
// the same operation as it takes the folder out, so that a refusal of any
// of it leaves all of it as it was, and once it can be done it is whole.
TEST_F(PanelTest, ARestoreOfATypeTheLedgerLacksIsDoneWholeOrNotAtAll) {
  add_set(3, {"P3.PNL", "G3.GAU"});
  run("AC1\n");
  // A whole ledger without that layer, and no copy to tell otherwise.
  const fs::path ledger = home() / "ORIGINAL" / "LEDGER.TXT";
  Ledger read;
  ASSERT_TRUE(parse_ledger(read_file(ledger), addon_kinds(), &read));
  ASSERT_EQ(read.stacks.erase("PANELS\\CESN_S.PNL"), 1u);
  write_file(ledger, ledger_text(read));
  fs::remove(home() / "ORIGINAL" / "LEDGER.BAK");
  const fs::path gauge = sim("panels") / "G3.GAU";
  fs::permissions(gauge, fs::perms::owner_write, fs::perm_options::remove);
  std::string refused = said_by(run("AR"), kSubMenuPrompt);
  fs::permissions(gauge, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(refused, "\nThe panel was not restored: G3.GAU: " +
                         std::string(messages::kCauseAccessDenied) + ".\n");
  EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), "made-up P3.PNL");
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "3 P3.PNL"}}));

  EXPECT_EQ(said_by(run("AR"), kSubMenuPrompt), "\n" + kCopied + kCopied + "removed G3.GAU\n");
  EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), fixture::simulator_content("cesn_s.pnl"));
  EXPECT_FALSE(fs::exists(gauge));
  EXPECT_EQ(plane_dat_now(), expected_plane_dat());
}

TEST_F(PanelTest, ChangingAnAddOnTypeRestoresItThenInstalls) {
  add_set(3, {"P3.PNL", "G3.GAU", "S3.STN"});
  add_set(4, {"P4.PNL", "G4.GAU"});
  run("AC1\n");
  std::string output = run("AC2\n");
  EXPECT_EQ(said_by(output, kSelectionPrompt),
            "\n" + kCopied + kCopied + "removed G3.GAU\nremoved S3.STN\n" +
                kCopied + kCopied + kCopied);
  EXPECT_FALSE(fs::exists(sim("panels") / "G3.GAU"));
  EXPECT_FALSE(fs::exists(sim("pilots") / "S3.STN"));
  EXPECT_TRUE(fs::exists(sim("panels") / "G4.GAU"));
  EXPECT_EQ(read_file(sim_file("panels", "cesn_s.pnl")), "made-up P4.PNL");
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'A', "4 P4.PNL"}}));
}

TEST_F(PanelTest, AFolderStaysWhileAnotherTypeUsesItOrItIsInstalledAgain) {
  add_set(5, {"P5.PNL", "G5.GAU", "T5.PAN"});
  run("AC1\nBC1\n");
  // A from folder 5 to folder 5: nothing removed, everything copied again.
  fs::remove(sim("texture") / "T5.PAN");
  EXPECT_EQ(said_by(run("AC1\n"), kSelectionPrompt).find("removed"), std::string::npos);
  EXPECT_TRUE(fs::exists(sim("texture") / "T5.PAN"));
  // B still uses folder 5.
  EXPECT_EQ(said_by(run("AR"), kSubMenuPrompt), "\n" + kCopied + kCopied);
  EXPECT_EQ(plane_dat_now(), expected_plane_dat({{'B', "5 P5.PNL"}}));
  EXPECT_TRUE(fs::exists(sim("panels") / "G5.GAU"));
  // The last user of folder 5 takes its files out.
  EXPECT_EQ(said_by(run("BR"), kSubMenuPrompt),
            "\n" + kCopied + kCopied + "removed G5.GAU\nremoved T5.PAN\n");
  EXPECT_FALSE(fs::exists(sim("panels") / "G5.GAU"));
  EXPECT_EQ(plane_dat_now(), expected_plane_dat());
}

TEST_F(PanelTest, SpecialPicturesAndTexturesArePutBackFromTheirBackups) {
  add(6, "P6.PNL");
  add_set(6, {"T_ATTIT.PIX", "OWN.PIX", "CESSNA.PAN", "ZZZ.PAN"});
  const auto before = simulator_now();
  run("AC1\n");
  EXPECT_EQ(read_file(sim_file("panels", "t_attit.pix")), "made-up T_ATTIT.PIX");
  std::string said = said_by(run("AR"), kSubMenuPrompt);
  EXPECT_EQ(said, "\n" + kCopied + kCopied + "removed OWN.PIX\nremoved T_ATTIT.PIX\n" + kCopied +
                      "removed CESSNA.PAN\n" + kCopied + "removed ZZZ.PAN\n");
  // Every ".pan" file goes, and the simulator's files are back under their
  // own names with their own bytes.
  EXPECT_EQ(simulator_now(), before);
}

// A picture that two installed folders bring stays, in either order, while
// one of them is installed; the other files of the folder taken out go.
TEST_F(PanelTest, ASharedPictureStaysWhileAnotherInstalledFolderBringsIt) {
  add_set(3, {"P3.PNL", "G3.GAU"});
  add(3, "S.PIX", "folder three's picture");
  add_set(9, {"P9.PNL", "G9.GAU"});
  add(9, "S.PIX", "folder nine's picture");
  struct Case {
    const char* keys;  // entry 1 is folder 3, entry 2 folder 9
    std::string said;
    std::string picture_left;
    const char* last_restore;
  };
  const Case cases[] = {
      // The folder below goes: the picture stays as the one on top has it.
      {"AC1\nBC2\nAR", "\n" + kCopied + kCopied + "removed G3.GAU\n", "folder nine's picture", "BR"},
      {"AC2\nBC1\nAR", "\n" + kCopied + kCopied + "removed G9.GAU\n", "folder three's picture", "BR"},
      // The folder on top goes: the picture of the one below comes back.
      {"AC2\nBC1\nBR", "\n" + kCopied + kCopied + "removed G3.GAU\nremoved S.PIX\n" + kCopied,
       "folder nine's picture", "AR"},
  };
  const auto before = simulator_now();
  for (const Case& c : cases) {
    EXPECT_EQ(said_by(run(c.keys), kSubMenuPrompt), c.said) << c.keys;
    EXPECT_EQ(read_file(sim("panels") / "S.PIX"), c.picture_left) << c.keys;
    run(c.last_restore);
    EXPECT_EQ(simulator_now(), before) << c.keys;
  }
}

TEST_F(PanelTest, ManyFilesOfEachKindAreAllTakenOutAgain) {
  add(1, "MANY.PNL");
  auto numbered = [](const char* stem, int n, const char* ext) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%03d.%s", stem, n, ext);
    return std::string(name);
  };
  for (int n = 1; n <= 60; ++n) add(1, numbered("G", n, n % 2 ? "GAU" : "BIN"));
  for (int n = 1; n <= 70; ++n) add(1, numbered("P", n, "PIX"));
  for (int n = 1; n <= 8; ++n) add(1, numbered("S", n, "STN"));
  const auto before = simulator_now();
  run("AC1\n");
  EXPECT_TRUE(fs::exists(sim("panels") / "P070.PIX"));
  run("AR");
  EXPECT_EQ(simulator_now(), before);
}

// What the folder brought is known to the ledger, so it goes even when
// the folder itself has gone since.
TEST_F(PanelTest, AnOldFolderThatIsGoneStillTakesItsFilesOut) {
  add_set(2, {"P2.PNL", "G2.GAU"});
  run("AC1\n");
  fs::remove_all(panel_folder(2));
  EXPECT_EQ(said_by(run("AR"), kSubMenuPrompt), "\n" + kCopied + kCopied + "removed G2.GAU\n");
  EXPECT_FALSE(fs::exists(sim("panels") / "G2.GAU"));
  EXPECT_EQ(plane_dat_now(), expected_plane_dat());
}

// A kill at any change of a Change of an add-on type: "plane.dat" is always
// whole, and it never says less than the simulator holds.
TEST(PanelCrash, AKillAtAnyChangeLeavesAWholeTruthfulRecord) {
  HostFs host;
  FaultyFs dying(host);
  test::at_every_fault_point(dying, test::Fault::kCrash, [&](int64_t) {
    test::SetUpRoot set_up;
    const fs::path& root = set_up.root();
    write_file(set_up.panel_folder(1) / "OLD.PNL", "old panel\r\n");
    write_file(set_up.panel_folder(1) / "OLD.GAU", "old gauge");
    write_file(set_up.panel_folder(2) / "NEW.PNL", "new panel\r\n");
    write_file(set_up.panel_folder(2) / "NEW.GAU", "new gauge");
    test::run_program_in(root, "1\nAC1\n");

    test::run_program_in(root, "1\nAC2\n", &dying);
    std::string dat = read_file(set_up.home() / "PLANE.DAT");
    std::string panel = read_file(root / "panels" / "cesn_s.pnl");
    bool old_in = fs::exists(root / "panels" / "OLD.GAU");
    bool new_in = fs::exists(root / "panels" / "NEW.GAU");
    if (dat == expected_plane_dat({{'A', "1 OLD.PNL"}})) {
      EXPECT_FALSE(new_in);
      EXPECT_TRUE(panel == "old panel\r\n" || panel == fixture::simulator_content("cesn_s.pnl"));
    } else if (dat == expected_plane_dat()) {
      EXPECT_FALSE(new_in);
      EXPECT_FALSE(old_in);
      EXPECT_EQ(panel, fixture::simulator_content("cesn_s.pnl"));
    } else {
      EXPECT_EQ(dat, expected_plane_dat({{'A', "2 NEW.PNL"}}));
      EXPECT_FALSE(old_in);
    }
    if (!dying.crashed()) {
      EXPECT_EQ(dat, expected_plane_dat({{'A', "2 NEW.PNL"}}));
      EXPECT_EQ(panel, "new panel\r\n");
      EXPECT_TRUE(new_in);
    }
  });
}

}  // namespace
}  // namespace tarnwick
