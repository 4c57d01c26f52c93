// The plan of an add-on operation as data: from a ledger, an operation and
// a made-up disk to the steps, the new ledger and the lines, with nothing
// read but through the plan's view of the disk.
#include "addons/plan.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/interpreter.h"

namespace tarnwick {
namespace {

// A disk of a few files, all in memory: the simulator's PANELS folder and
// the store's versions, under made-up host paths.
class DiskOfData : public PlanDisk {
 public:
  // A folder has no entry of its own and exists only as the front part of some file's path.
  struct File {
    std::string bytes;
    bool read_only = false;
  };
  static constexpr const char* kPanels = "/sim/panels";
  static constexpr const char* kVersions = "/home/ORIGINAL/VERSIONS";
  static constexpr const char* kAddOn = "/newfiles/PANEL_01";

  std::map<std::string, File> files;  // by host path
  // Kept apart from `files`: adding a KEP file does not mark its number as used, so a test that
  // depends on the numbering fills this set itself.
  std::set<unsigned> versions_used;

  void add(const std::string& folder, const std::string& name, std::string bytes,
           bool read_only = false) {
    files[folder + "/" + name] = {std::move(bytes), read_only};
  }

  // Only this exact spelling is known. Any other path fails with kNotFound, so a plan that asks
  // for the panels folder in another form is refused.
  bool folder(std::string_view path, std::string* host, Cause* why) override {
    if (path != "..\\..\\panels") {
      *why = Cause::kNotFound;
      return false;
    }
    *host = kPanels;
    return true;
  }
  // The match is exact, including case, and the entry carries the same text for both of its names.
  std::optional<ListedEntry> entry(const std::string& host, const std::string& name) override {
    if (!files.count(host + "/" + name)) return std::nullopt;
    return ListedEntry{name, name, EntryKind::kFile, false};
  }
  std::vector<std::string> unseen_links(const std::string&) override { return {}; }
  // Splits at the last backslash and maps the folder part to a host folder:
  // "..\NEWPANEL\PANEL_01\ATTIT.GAU" becomes /newfiles/PANEL_01 plus ATTIT.GAU. A file that is not
  // there is still a success, and only `kind` tells the caller it is missing.
  bool resolve(std::string_view path, Place* place, Cause*) override {
    std::string text(path);
    size_t slash = text.rfind('\\');
    std::string folder = text.substr(0, slash), name = text.substr(slash + 1);
    // A folder not listed here lands in /elsewhere, where these tests put nothing, so its files
    // come out as kMissing.
    place->folder = folder == "ORIGINAL\\VERSIONS" ? kVersions
                    : folder == "..\\NEWPANEL\\PANEL_01" ? kAddOn
                                                         : "/elsewhere";
    place->name = name;
    place->kind = files.count(place->host_path()) ? EntryKind::kFile : EntryKind::kMissing;
    return true;
  }
  bool file_mode(const std::string& host, FileMode* mode) override {
    auto found = files.find(host);
    if (found == files.end()) return false;
    *mode = FileMode{};
    mode->read_only = found->second.read_only;
    return true;
  }
  // Built from the size alone, so two files of equal length look the same here; only same_bytes
  // tells them apart.
  Fingerprint fingerprint(const std::string& host) override {
    auto found = files.find(host);
    if (found == files.end()) return {};
    return {static_cast<int64_t>(found->second.bytes.size()), 0};
  }
  bool same_bytes(const std::string& a, const std::string& b) override {
    // The counts come first because `files[a]` would create an empty file for an unknown path and
    // so change the disk.
    return files.count(a) && files.count(b) && files[a].bytes == files[b].bytes;
  }
  Outcome readable(const std::string& host) override {
    return files.count(host) ? Outcome::success() : Outcome::failure(Cause::kNotFound);
  }
  Outcome versions(std::string* host, std::set<unsigned>* used) override {
    *host = kVersions;
    *used = versions_used;
    return Outcome::success();
  }
};

Operation bringing_attit() {
  Operation operation;
  operation.in.push_back(
      {"PANEL_01", {{{{"PANELS", "ATTIT.GAU", "..\\NEWPANEL\\PANEL_01\\ATTIT.GAU"}}, 1}}});
  return operation;
}

// Only the unit is named; which files it holds must come from the ledger's stacks.
Operation taking_out(const std::string& unit) {
  Operation operation;
  operation.out.push_back({unit, {}, true, 1, 0});
  return operation;
}

TEST(PlanTest, AUnitOverTheSimulatorsFileKeepsItAsTheLowestFreeVersionFirst) {
  DiskOfData disk;
  disk.add(DiskOfData::kPanels, "ATTIT.GAU", "the simulator's own");
  disk.add(DiskOfData::kAddOn, "ATTIT.GAU", "the add-on's");
  // With 1 and 3 taken, the lowest free number is 2, which gives V0000002.KEP below; counting on
  // from the highest would give 4.
  disk.versions_used = {1, 3};
  Ledger before;
  before.sequence = 6;
  Plan plan;
  PlanRefusal refusal;
  ASSERT_TRUE(plan_operation(disk, before, bringing_attit(), &plan, &refusal));
  ASSERT_EQ(plan.steps.size(), 2u);
  // Both are indexes into `steps`. The keep has to come first, since the arrival replaces the only
  // copy of the simulator's file.
  EXPECT_EQ(plan.keeps_at, 0u);
  EXPECT_EQ(plan.arrivals_at, 1u);
  const Step& keep = plan.steps[0];
  EXPECT_EQ(keep.journal.target, "ORIGINAL\\VERSIONS\\V0000002.KEP");
  EXPECT_EQ(keep.stage_source, "/sim/panels/ATTIT.GAU");
  const Step& arrival = plan.steps[1];
  EXPECT_EQ(arrival.journal.target, "..\\..\\panels\\ATTIT.GAU");
  EXPECT_EQ(arrival.stage_source, "/newfiles/PANEL_01/ATTIT.GAU");
  // The arrival names the very file that step 0 writes, as a host path, while the journal and the
  // ledger use the DOS form.
  EXPECT_EQ(arrival.kept, "/home/ORIGINAL/VERSIONS/V0000002.KEP");
  EXPECT_EQ(plan.ledger.sequence, 7u);
  // Stops the test before the [0] below could read past an empty stack.
  ASSERT_EQ(plan.ledger.stacks["PANELS\\ATTIT.GAU"].size(), 1u);
  EXPECT_EQ(plan.ledger.stacks["PANELS\\ATTIT.GAU"][0].under, "ORIGINAL\\VERSIONS\\V0000002.KEP");
  EXPECT_EQ(plan.said, files_copied_line(1));
  EXPECT_EQ(plan.folders, std::vector<std::string>{DiskOfData::kPanels});
}

// Out of a stack of two: the top puts back what lies under it, by a rename
// of the kept version; one lower down only drops its layer, and the kept
// version the layer above held of it is no longer needed.
TEST(PlanTest, TakingAUnitOutPutsBackFromTheTopOrOnlyDropsALayerBelow) {
  DiskOfData disk;
  disk.add(DiskOfData::kPanels, "ATTIT.GAU", "unit two's");
  disk.add(DiskOfData::kVersions, "V0000001.KEP", "the simulator's own");
  disk.add(DiskOfData::kVersions, "V0000002.KEP", "unit one's");
  Ledger before;
  // Bottom layer first. Each `under` names the kept copy of what that layer covered: V0000001
  // holds the simulator's file, V0000002 holds unit one's, and unit two's is the live file.
  before.stacks["PANELS\\ATTIT.GAU"] = {{"PANEL_01", "ORIGINAL\\VERSIONS\\V0000001.KEP", {}, {}},
                                        {"PANEL_02", "ORIGINAL\\VERSIONS\\V0000002.KEP", {}, {}}};
  {
    Plan plan;
    PlanRefusal refusal;
    // Both halves plan from the same `before`, so the second one needs it still to hold two
    // layers.
    ASSERT_TRUE(plan_operation(disk, before, taking_out("PANEL_01"), &plan, &refusal));
    ASSERT_EQ(plan.steps.size(), 1u);
    EXPECT_EQ(plan.steps[0].journal.kind, JournalStep::kDrop);
    EXPECT_EQ(plan.steps[0].journal.target, "ORIGINAL\\VERSIONS\\V0000002.KEP");
    const std::vector<Layer>& stack = plan.ledger.stacks["PANELS\\ATTIT.GAU"];
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].unit, "PANEL_02");
    // Unit two now lies directly on the simulator's file, so it takes over the `under` of the
    // dropped layer.
    EXPECT_EQ(stack[0].under, "ORIGINAL\\VERSIONS\\V0000001.KEP");
    // Nothing is reported, because the file in the panels folder stays as it was.
    EXPECT_EQ(plan.said, "");
  }
  Plan plan;
  PlanRefusal refusal;
  ASSERT_TRUE(plan_operation(disk, before, taking_out("PANEL_02"), &plan, &refusal));
  ASSERT_EQ(plan.steps.size(), 1u);
  const Step& put = plan.steps[0];
  EXPECT_EQ(put.journal.kind, JournalStep::kPut);
  EXPECT_EQ(put.journal.from, "ORIGINAL\\VERSIONS\\V0000002.KEP");
  EXPECT_EQ(put.from, "/home/ORIGINAL/VERSIONS/V0000002.KEP");
  EXPECT_EQ(put.stage_source, "");  // renamed, not copied
  EXPECT_EQ(plan.ledger.stacks["PANELS\\ATTIT.GAU"].size(), 1u);
  EXPECT_EQ(plan.said, "removed ATTIT.GAU\n" + files_copied_line(1));
}

TEST(PlanTest, WhatCannotBeDoneRefusesThePlanWithItsFileAndCause) {
  struct Case {
    const char* what;
    bool read_only;
    bool source_there;
    PlanRefusal refusal;
  };
  // Each case breaks one thing only: the read-only target has its source in place, and the missing
  // source has a writable target, so the cause cannot come from the other.
  const Case cases[] = {
      {"a read-only target", true, true, {"ATTIT.GAU", Cause::kAccessDenied}},
      {"a source gone", false, false, {"ATTIT.GAU", Cause::kNotFound}},
  };
  for (const Case& c : cases) {
    DiskOfData disk;
    disk.add(DiskOfData::kPanels, "ATTIT.GAU", "the simulator's own", c.read_only);
    if (c.source_there) disk.add(DiskOfData::kAddOn, "ATTIT.GAU", "the add-on's");
    Plan plan;
    PlanRefusal refusal;
    EXPECT_FALSE(plan_operation(disk, Ledger{}, bringing_attit(), &plan, &refusal)) << c.what;
    // The refusal gives the bare file name without a folder, whether the target or the source is
    // at fault.
    EXPECT_EQ(refusal.file, c.refusal.file) << c.what;
    EXPECT_EQ(refusal.cause, c.refusal.cause) << c.what;
  }
}

}  // namespace
}  // namespace tarnwick
