// The versions the store keeps, as the user and the disk can leave them: a
// file the user changed since its add-on brought it is kept before it is
// taken away or covered, a kept version that is gone or damaged leaves its
// file as it is and the rest of the restore goes on, and new versions take
// the lowest free number.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "addons/ledger.h"
#include "record_files.h"
#include "shell/addon_kinds.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::expected_plane_dat;
using test::read_file;
using test::write_file;

class KeptVersionsTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  KeptVersionsTest() {
    write_file(sim("panels") / "g1.gau", "the simulator's own gauge");
    write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
    write_file(panel_folder(1) / "G1.GAU", "gauge one");
    write_file(panel_folder(1) / "N1.GAU", "a new gauge");
    write_file(panel_folder(2) / "P2.PNL", "panel two\r\n");
    write_file(panel_folder(2) / "G1.GAU", "gauge two");
  }

  fs::path versions() const { return store() / "VERSIONS"; }
  std::string run(const std::string& input) { return test::run_program_in(root(), input); }
  // The kept version under file `key` for `unit`, as the ledger names it.
  std::string under_of(const std::string& key) {
    Ledger ledger;
    EXPECT_TRUE(parse_ledger(read_file(store() / "LEDGER.TXT"), addon_kinds(), &ledger));
    return ledger.stacks[key].empty() ? "" : ledger.stacks[key].back().under;
  }
};

// The user's edit of a file the folder brought, and a file of his own put
// in place of one: a restore and a Change each keep it in the store first
// and say where, in the line that names the file; a file as the add-on
// brought it is not kept.
TEST_F(KeptVersionsTest, AUsersChangeIsKeptOnRestoreAndOnAChange) {
  struct Case {
    const char* what;
    const char* input;
    std::string g1_after;  // PANELS\G1.GAU once the operation is done
  };
  const Case cases[] = {
      {"restore", "1\nARX\nX\n", "the simulator's own gauge"},
      {"change to another folder", "1\nAC2\nX\nX\n", "gauge two"},
  };
  test::TempDir saved;
  fs::copy(root(), saved.path() / "fs5", fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run("1\nAC1\nX\nX\n");
    write_file(sim("panels") / "g1.gau", "the user's edit");
    fs::remove(sim("panels") / "N1.GAU");
    write_file(sim("panels") / "n1.gau", "a gauge of the user's own");
    std::string output = run(c.input);
    EXPECT_EQ(read_file(sim("panels") / "g1.gau"), c.g1_after);
    EXPECT_FALSE(fs::exists(sim("panels") / "n1.gau"));
    for (const auto& [name, edit] : {std::pair{"G1.GAU", "the user's edit"},
                                     std::pair{"N1.GAU", "a gauge of the user's own"}}) {
      std::smatch said;
      std::string line = "PANELS\\\\" + std::string(name) +
                         " was changed since it was installed; it is kept as "
                         "NEWFILES\\\\SPDATA\\\\ORIGINAL\\\\VERSIONS\\\\(V[0-9]{7}\\.KEP)\\.\n";
      ASSERT_TRUE(std::regex_search(output, said, std::regex(line))) << name << "\n" << output;
      EXPECT_EQ(read_file(versions() / said[1].str()), edit) << name;
    }
    // The files as the add-on brought them (the type's panel file) go
    // without a word, and nothing more is kept.
    size_t lines = 0;
    for (size_t at = output.find("was changed since"); at != std::string::npos;
         at = output.find("was changed since", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, 2u) << output;
    fs::remove_all(root());
    fs::copy(saved.path() / "fs5", root(), fs::copy_options::recursive);
  }
}

// A kept version gone, or emptied by hand: its file stays as it is (the
// only version left), the line names the kept version, and everything
// else of the restore is done.
TEST_F(KeptVersionsTest, AKeptVersionGoneOrDamagedLeavesOnlyItsFile) {
  struct Case {
    const char* what;
    bool remove;
    Cause cause;
  };
  const Case cases[] = {
      {"gone", true, Cause::kNotFound},
      {"emptied", false, Cause::kDamaged},
  };
  test::TempDir saved;
  fs::copy(root(), saved.path() / "fs5", fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run("1\nAC1\nX\nX\n");
    std::string kept = under_of("PANELS\\G1.GAU");
    ASSERT_TRUE(kept.starts_with("ORIGINAL\\VERSIONS\\V")) << kept;
    fs::path file = versions() / kept.substr(kept.rfind('\\') + 1);
    if (c.remove) {
      fs::remove(file);
    } else {
      write_file(file, "");
    }
    std::string output = run("1\nARX\nX\n");
    EXPECT_NE(output.find("A kept version was not put back: NEWFILES\\SPDATA\\" + kept + ": " +
                          std::string(cause_text(c.cause)) + ".\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(read_file(sim("panels") / "g1.gau"), "gauge one");
    EXPECT_FALSE(fs::exists(sim("panels") / "N1.GAU"));
    EXPECT_EQ(read_file(home() / "PLANE.DAT"), expected_plane_dat());
    EXPECT_EQ(read_file(sim("panels") / "cesn_s.pnl"), read_file(home() / "CESN_S.ORG"));
    // The type is not stopped for good: it takes a panel again.
    run("1\nAC2\nX\nX\n");
    EXPECT_EQ(read_file(sim("panels") / "g1.gau"), "gauge two");
    fs::remove_all(root());
    fs::copy(saved.path() / "fs5", root(), fs::copy_options::recursive);
  }
}

// Stray versions up to V9999999.KEP in the store: a new version takes the
// lowest number that is free, never an eight-digit one, and the ledger
// that names it is read by the next operation.
TEST_F(KeptVersionsTest, NewVersionsTakeTheLowestFreeNumber) {
  run("1\nAC2\nX\nX\n");
  run("1\nARX\nX\n");
  ASSERT_TRUE(test::names_in(versions()).empty());
  write_file(versions() / "V9999999.KEP", "stray");
  write_file(versions() / "V0000001.KEP", "stray one");
  run("1\nAC1\nX\nX\n");
  EXPECT_EQ(under_of("PANELS\\G1.GAU"), "ORIGINAL\\VERSIONS\\V0000002.KEP");
  run("1\nARX\nX\n");
  EXPECT_EQ(read_file(sim("panels") / "g1.gau"), "the simulator's own gauge");
  EXPECT_EQ(read_file(versions() / "V9999999.KEP"), "stray");
  EXPECT_EQ(read_file(versions() / "V0000001.KEP"), "stray one");
}

}  // namespace
}  // namespace tarnwick
