// `--add` of two units interrupted everywhere: the process dying at every
// change in turn, then the program started again, and the disk filling at
// every write in turn. Nothing half-made stays: each unit's folder is whole
// or as it was, no hidden temporary is left, and nothing else changed.
#include <gtest/gtest.h>

#include <set>

#include "add_fixture.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::Fault;

constexpr char kMainMenuPrompt[] = "Enter Your Choice, and press Enter ?";

const std::vector<test::ZipMember> kTwoUnits = {
    {.name = "C172/C172.PNL", .content = "the c172 panel"},
    {.name = "C172/ATTIT.GAU", .content = "c172 gauge"},
    {.name = "LEAR/LEAR.PNL", .content = "the lear panel"},
    {.name = "LEAR/ATTIT.GAU", .content = "lear gauge"},
};
// Each unit's folder and what it holds once whole.
const std::map<std::string, std::map<std::string, std::string>> kUnitFolders = {
    {"NEWFILES/NEWPANEL/PANEL_01", {{"C172.PNL", "the c172 panel"}, {"ATTIT.GAU", "c172 gauge"}}},
    {"NEWFILES/NEWPANEL/PANEL_02", {{"LEAR.PNL", "the lear panel"}, {"ATTIT.GAU", "lear gauge"}}},
};

bool is_hidden_temporary(const std::string& path) {
  return fs::path(path).filename().string().rfind(".tarnwick-", 0) == 0;
}

// The tree without the store, which the operation keeps for itself (its
// ledger of the same layers, its history).
std::map<std::string, std::string> without_store(std::map<std::string, std::string> tree) {
  std::erase_if(tree, [](const auto& entry) {
    return entry.first.starts_with("NEWFILES/SPDATA/ORIGINAL");
  });
  return tree;
}

// The tree is the one before with both units whole in their folders or
// neither there at all (its empty folder there or gone): the two are one
// operation.
void expect_units_whole_or_absent(const std::map<std::string, std::string>& all,
                                  const std::map<std::string, std::string>& all_before) {
  const std::map<std::string, std::string> tree = without_store(all);
  const std::map<std::string, std::string> before = without_store(all_before);
  std::set<size_t> counts;
  for (const auto& [path, bytes] : tree) {
    EXPECT_FALSE(is_hidden_temporary(path)) << path << " was left behind";
    std::string folder = fs::path(path).parent_path().generic_string();
    if (kUnitFolders.count(folder)) continue;
    auto was = before.find(path);
    if (was == before.end()) {
      ADD_FAILURE() << path << " was made";
    } else {
      EXPECT_EQ(bytes, was->second) << path << " changed";
    }
  }
  for (const auto& [path, bytes] : before) {
    if (!tree.count(path) && !kUnitFolders.count(path)) ADD_FAILURE() << path << " was lost";
  }
  for (const auto& [folder, files] : kUnitFolders) {
    size_t present = 0;
    for (const auto& [name, bytes] : files) {
      auto at = tree.find(folder + "/" + name);
      if (at == tree.end()) continue;
      ++present;
      EXPECT_EQ(at->second, bytes) << folder << "/" << name << " is torn";
    }
    EXPECT_TRUE(present == 0 || present == files.size()) << folder << " is half-made";
    counts.insert(present == 0 ? 0 : 1);
  }
  EXPECT_EQ(counts.size(), 1u) << "one unit was added without the other";
}

class AddFaultsTest : public ::testing::Test {
 protected:
  AddFaultsTest() {
    archive_ = fixture_.archive("two.zip", test::make_zip(kTwoUnits));
    before_ = test::whole_tree(fixture_.root());
  }

  // The root copied afresh to a run folder, and `--add` run there on `raw`.
  test::AddOutcome add_on_copy(RawFs* raw) {
    fs::remove_all(run_);
    fs::copy(fixture_.root(), run_, fs::copy_options::recursive);
    test::Session session(run_, "", raw);
    test::AddOutcome outcome;
    outcome.status = run_add(session.dos, {archive_, AddAs::kAny, 0, false}, nullptr);
    outcome.output = session.output();
    return outcome;
  }

  test::AddFixture fixture_;
  std::string archive_;
  std::map<std::string, std::string> before_;
  fs::path run_ = fixture_.beside_root() / "run";
};

TEST_F(AddFaultsTest, AKillAtAnyChangeLeavesEachUnitWholeOrAbsent) {
  HostFs host;
  FaultyFs faulty(host);
  int64_t points = test::at_every_fault_point(faulty, Fault::kCrash, [&](int64_t) {
    add_on_copy(&faulty);
    std::string restarted = test::run_program_in(run_, "X\n");
    EXPECT_NE(restarted.find(kMainMenuPrompt), std::string::npos) << restarted;
    expect_units_whole_or_absent(test::whole_tree(run_), before_);
  });
  EXPECT_GT(points, 10);
  // The last run met no fault: both units are there.
  EXPECT_EQ(test::names_in(run_ / "NEWFILES/NEWPANEL/PANEL_02"),
            (std::vector<std::string>{"ATTIT.GAU", "LEAR.PNL"}));
}

TEST_F(AddFaultsTest, AFullDiskAtAnyWriteChangesNothing) {
  HostFs host;
  FaultyFs faulty(host);
  const std::string refused =
      "Nothing was unpacked from TWO.ZIP: NEWFILES\\NEWPANEL: the disk is full.\n";
  int64_t points = test::at_every_fault_point(faulty, Fault::kFullDisk, [&](int64_t) {
    test::AddOutcome outcome = add_on_copy(&faulty);
    // A disk full only once everything is in place (the history's line)
    // leaves the job done, and the line to the next start.
    if (faulty.disk_full() && outcome.status != 0) {
      EXPECT_EQ(outcome.output, refused);
      EXPECT_EQ(outcome.status, 1);
      EXPECT_TRUE(without_store(test::whole_tree(run_)) == without_store(before_))
          << "the tree changed";
    } else {
      EXPECT_EQ(outcome.status, 0) << outcome.output;
      expect_units_whole_or_absent(test::whole_tree(run_), before_);
    }
  });
  EXPECT_GE(points, 4);
}

}  // namespace
}  // namespace tarnwick
