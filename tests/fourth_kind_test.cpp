// A made-up fourth kind of add-on, scenery, given as one row beside the
// managers' rows and nothing else: the engine puts a unit of it in and
// takes it out by the stack rule, the ledger holds its layers, the status
// report checks its files and finds what a stopped run left of it, and a
// start sweeps that away; its journal is read by the same rows. With the
// managers' rows alone, none of them knows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addons/addon_engine.h"
#include "addons/addon_kind.h"
#include "addons/journal.h"
#include "addons/ledger.h"
#include "addons/unit_files.h"
#include "menu/tree.h"
#include "shell/addon_kinds.h"
#include "shell/startup_check.h"
#include "shell/status_report.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// Scenery sets in NEWFILES\SCENERY\SCENE_01 to SCENE_05: their *.BGL files
// go into the simulator's SCENERY folder, their textures into TEXTURE.
constexpr UnitForm kSceneryUnits[] = {{"scene", 5, "", "scenery", true}};
constexpr BroughtFiles kSceneryBrought[] = {
    {"*.bgl", "SCENERY", 2, true},
    {"*.pan", "TEXTURE", 1, true},
};
constexpr WorkingCopy kSceneryWorkingCopies[] = {{"scene.tmp", false}};
constexpr AddOnKind kScenery = {
    kSceneryUnits, kSceneryBrought, "", nullptr, kSceneryWorkingCopies, nullptr,
};

class FourthKindTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  FourthKindTest() {
    for (const AddOnKind* kind : addon_kinds()) kinds_.push_back(kind);
    kinds_.push_back(&kScenery);
    write_file(root() / "SCENERY" / "ALPS.BGL", "the simulator's alps");
    write_file(scene_folder() / "ALPS.BGL", "alps of scene 1");
    write_file(scene_folder() / "SNOW.PAN", "snow of scene 1");
  }

  AddOnKinds kinds() const { return kinds_; }
  fs::path scene_folder() const { return root() / "NEWFILES" / "SCENERY" / "SCENE_01"; }
  std::string unit() const { return numbered_unit(kSceneryUnits[0], 1); }

  // Runs one operation of the engine at home, by the four rows; what it
  // printed goes to `*said`.
  Outcome run(Operation operation, std::string* said = nullptr) {
    test::Session session(root());
    EXPECT_TRUE(session.dos.change_dir(kHomeFromRoot));
    operation.what = NotDone::kAddonUnpacked;
    operation.kinds = kinds();
    Outcome done = run_operation(session.dos, operation);
    if (said != nullptr) *said = session.output();
    return done;
  }

  // The scene's files as the row gathers them, from home.
  std::vector<ArrivalGroup> scene_files() {
    test::Session session(root());
    EXPECT_TRUE(session.dos.change_dir(kHomeFromRoot));
    std::vector<ArrivalGroup> groups;
    EXPECT_TRUE(unit_files(session.dos, kScenery, "..\\scenery\\scene_01", &groups));
    return groups;
  }

  int status(AddOnKinds kinds, std::string* text) {
    test::Session session(root());
    int code = report_status(session.dos, false, kinds);
    *text = session.output();
    return code;
  }

 private:
  std::vector<const AddOnKind*> kinds_;
};

TEST_F(FourthKindTest, TheEngineTheLedgerAndTheStatusReportServeItFromItsRow) {
  std::vector<ArrivalGroup> groups = scene_files();
  Operation in;
  in.in.push_back({unit(), groups});
  ASSERT_TRUE(run(std::move(in)));
  EXPECT_EQ(read_file(root() / "SCENERY" / "ALPS.BGL"), "alps of scene 1");
  EXPECT_EQ(read_file(sim("texture") / "SNOW.PAN"), "snow of scene 1");
  Ledger ledger;
  ASSERT_TRUE(parse_ledger(read_file(store() / "LEDGER.TXT"), kinds(), &ledger));
  EXPECT_TRUE(ledger_holds_unit(ledger, "SCENE_01"));
  ASSERT_EQ(ledger.stacks["SCENERY\\ALPS.BGL"].size(), 1u);
  EXPECT_NE(ledger.stacks["SCENERY\\ALPS.BGL"][0].under, "-") << "the simulator's file is kept";
  // Its journal waits for the next barrier, which this run never reached:
  // the next start, or the next operation, finishes it by the same rows.
  std::string journal = read_file(store() / "JOURNAL.TXT");
  std::erase(journal, '\r');  // as a DOS text read gives it
  EXPECT_EQ(parse_journal(journal, kinds()).state, JournalRead::kWhole);
  EXPECT_EQ(parse_journal(journal, addon_kinds()).state, JournalRead::kDamaged);

  std::string text;
  EXPECT_EQ(status(kinds(), &text), kAllAgrees) << text;
  write_file(root() / "SCENERY" / "ALPS.BGL", "edited by hand");
  EXPECT_EQ(status(kinds(), &text), kFoundSomething);
  EXPECT_NE(text.find("SCENERY\\ALPS.BGL differs from NEWFILES\\SCENERY\\SCENE_01\\ALPS.BGL, "
                      "which LEDGER.TXT says brought it."),
            std::string::npos)
      << text;
  write_file(root() / "SCENERY" / "ALPS.BGL", "alps of scene 1");
  // Without the scenery row a unit of it is no unit: the ledger is damaged.
  EXPECT_EQ(status(addon_kinds(), &text), kCouldNotRead) << text;

  Operation out;
  out.out.push_back({unit(), removal_order(kScenery, groups), true, 1, 0});
  std::string said;
  ASSERT_TRUE(run(std::move(out), &said));
  EXPECT_EQ(said, "removed SNOW.PAN\nremoved ALPS.BGL\n        1 file(s) copied\n")
      << "by the row's ranks";
  EXPECT_EQ(read_file(root() / "SCENERY" / "ALPS.BGL"), "the simulator's alps");
  EXPECT_FALSE(fs::exists(sim("texture") / "SNOW.PAN"));
  ASSERT_TRUE(parse_ledger(read_file(store() / "LEDGER.TXT"), kinds(), &ledger));
  EXPECT_FALSE(ledger_holds_unit(ledger, "SCENE_01"));
}

TEST_F(FourthKindTest, TheStatusReportFindsAndAStartSweepsWhatAStoppedRunLeftOfIt) {
  const fs::path left[] = {home() / "SCENE.TMP", root() / "SCENERY" / ".tarnwick-5.tmp",
                           root() / "NEWFILES" / "SCENERY" / ".tarnwick-6.tmp"};
  for (const fs::path& path : left) write_file(path, "half");
  write_file(scene_folder() / "Long Name.bgl", "a name DOS cannot see");

  std::string text;
  EXPECT_EQ(status(kinds(), &text), kFoundSomething);
  for (const char* finding :
       {"  NEWFILES\\SPDATA\\SCENE.TMP was left by a run that was stopped.\n",
        "  SCENERY\\.tarnwick-5.tmp was left by a run that was stopped; the next start removes "
        "it.\n",
        "  NEWFILES\\SCENERY\\.tarnwick-6.tmp was left by a run that was stopped; the next start "
        "removes it.\n",
        "  NEWFILES\\SCENERY\\SCENE_01\\Long Name.bgl is no DOS 8.3 name; the menus do not see "
        "it.\n"}) {
    EXPECT_NE(text.find(finding), std::string::npos) << finding << text;
  }

  auto start = [&](AddOnKinds kinds) {
    test::Session session(root());
    EXPECT_EQ(startup_check(session.dos, kinds), StartupOutcome::kGoOn);
  };
  start(addon_kinds());
  for (const fs::path& path : left) EXPECT_TRUE(fs::exists(path)) << path;
  start(kinds());
  for (const fs::path& path : left) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(scene_folder() / "Long Name.bgl"));
  EXPECT_EQ(read_file(root() / "SCENERY" / "ALPS.BGL"), "the simulator's alps");
  EXPECT_EQ(status(kinds(), &text), kFoundSomething) << "the name DOS cannot see stays";
}

}  // namespace
}  // namespace tarnwick
