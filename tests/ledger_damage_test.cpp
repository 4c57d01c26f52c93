// A ledger that is damaged, lost or of the earlier form, as a faulty disk
// or a hand could leave it: no operation acts on a damaged one (each says
// which line failed, and nothing changes), the last good copy stands in
// when it agrees, a ledger lost beside kept versions is never rebuilt over
// them, and the earlier form is written anew at the next start.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "addons/ledger.h"
#include "platform/crc32.h"
#include "record_files.h"
#include "shell/addon_kinds.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// `text` with its END line made anew, so that only the rules of its lines
// can find it damaged.
std::string resealed(const std::string& text) {
  std::string body = text.substr(0, text.find("\nEND ") + 1);
  int layers = -1;
  for (char c : body) layers += c == '\n';
  char end[32];
  std::snprintf(end, sizeof end, "END %d %08X\r\n", layers, crc32_of(body));
  return body + end;
}

// `text` with `from` replaced by `to` once.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class LedgerDamageTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  LedgerDamageTest() {
    write_file(sim("panels") / "g1.gau", "the simulator's own gauge");
    write_file(panel_folder(1) / "P1.PNL", "panel one\r\n");
    write_file(panel_folder(1) / "G1.GAU", "gauge one");
    write_file(panel_folder(1) / "N1.GAU", "a new gauge");
    write_file(panel_folder(2) / "P2.PNL", "panel two\r\n");
    run("1\nAC1\nX\nX\n");
  }

  std::string ledger() const { return read_file(store() / "LEDGER.TXT"); }
  std::string run(const std::string& input) { return test::run_program_in(root(), input); }
};

// Each damage as a hand or a faulty disk could make it, with no good copy
// beside it: both a restore and an installation are refused with one line
// naming the file and its line, the menus go on, and nothing changes.
TEST_F(LedgerDamageTest, ADamagedLedgerWithoutAGoodCopyIsRefusedByItsLineAndChangesNothing) {
  const std::string text = ledger();
  // The layers, in key order: CESN_S.PNL (line 2), G1.GAU (3), N1.GAU (4).
  ASSERT_NE(text.find("\nPANELS G1.GAU PANEL_01 "), std::string::npos) << text;
  const std::string g1 = "PANELS G1.GAU PANEL_01 ";
  const std::string damaged(cause_text(Cause::kDamaged));
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string where;  // as the refusal names it
    std::string cause;
  };
  auto set = [&](const std::string& new_text) {
    return [this, new_text] {
      write_file(store() / "LEDGER.TXT", new_text);
      fs::remove(store() / "LEDGER.BAK");
    };
  };
  const size_t g1_at = text.find(g1);
  const std::string g1_line = text.substr(g1_at, text.find('\r', g1_at) - g1_at);
  const std::string under = g1_line.substr(g1_line.find("ORIGINAL\\VERSIONS\\"), 30);
  const Case cases[] = {
      {"a kept version leading up",
       set(resealed(replaced(text, under, "ORIGINAL\\VERSIONS\\..\\..\\..\\..\\AIRCRAFT.DAT"))),
       "LEDGER.TXT line 3", damaged},
      {"a folder add-ons do not use",
       set(resealed(replaced(text, g1, "NEWFILES G1.GAU PANEL_01 "))), "LEDGER.TXT line 3",
       damaged},
      {"a unit no kind names", set(resealed(replaced(text, g1, "PANELS G1.GAU PANEL_77 "))),
       "LEDGER.TXT line 3", damaged},
      {"a long name", set(resealed(replaced(text, g1, "PANELS GAUGE0001.GAUGE PANEL_01 "))),
       "LEDGER.TXT line 3", damaged},
      {"a line cut short", set(resealed(replaced(text, g1_line, "PANELS G1.GAU PANEL_01"))),
       "LEDGER.TXT line 3", damaged},
      {"a line lost", set(replaced(text, g1_line + "\r\n", "")), "LEDGER.TXT", damaged},
      {"a unit re-labelled", set(replaced(text, g1, "PANELS G1.GAU PANEL_02 ")), "LEDGER.TXT",
       damaged},
      {"empty", set(""), "LEDGER.TXT", damaged},
      {"a copy of another sequence",
       [&] {
         write_file(store() / "LEDGER.TXT", text.substr(0, text.size() / 2));
         write_file(store() / "LEDGER.BAK",
                    resealed(replaced(text, "TARNWICK-LEDGER 2 ", "TARNWICK-LEDGER 2 9")));
       },
       "LEDGER.TXT", damaged},
      {"missing, with kept versions in the store",
       [&] {
         fs::remove(store() / "LEDGER.TXT");
         fs::remove(store() / "LEDGER.BAK");
       },
       "LEDGER.TXT", std::string(cause_text(Cause::kNotFound))},
  };
  test::TempDir saved;
  fs::copy(root(), saved.path() / "fs5", fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    const auto before = test::snapshot(root());
    for (const char* input : {"1\nARX\nX\n", "1\nBC1\nX\nX\n"}) {
      std::string output = run(input);
      std::string done = input[2] == 'A' ? "restored" : "installed";
      std::string line = "The panel was not " + done + ": " + c.where + ": " + c.cause + ".\n";
      size_t said = output.find(line);
      EXPECT_NE(said, std::string::npos) << output;
      // The menus still open after it.
      EXPECT_NE(output.find("AIRCRAFT ENGINE TYPE MENU", said), std::string::npos) << output;
      EXPECT_EQ(test::snapshot(root()), before);
    }
    fs::remove_all(root());
    fs::copy(saved.path() / "fs5", root(), fs::copy_options::recursive);
  }
}

// A ledger torn, emptied or lost while its copy is whole and agrees: the copy is
// the ledger, the operation goes on and says so, and both are whole after.
TEST_F(LedgerDamageTest, TheLastGoodCopyStandsInWhenItAgrees) {
  const std::string text = ledger();
  ASSERT_EQ(read_file(store() / "LEDGER.BAK"), text);
  Ledger before;
  ASSERT_TRUE(parse_ledger(text, addon_kinds(), &before));
  enum class Harm { kTorn, kEmptied, kLost };
  for (Harm harm : {Harm::kTorn, Harm::kEmptied, Harm::kLost}) {
    SCOPED_TRACE(static_cast<int>(harm));
    if (harm == Harm::kLost) {
      fs::remove(store() / "LEDGER.TXT");
    } else {
      // Emptied, as a power cut leaves a file whose name reached the disk
      // before its bytes: no header to disagree with the copy.
      write_file(store() / "LEDGER.TXT",
                 harm == Harm::kEmptied ? "" : text.substr(0, text.size() - 12));
    }
    std::string output = run("1\nARX\nX\n");
    EXPECT_NE(output.find(kLedgerCopyTakenLine), std::string::npos) << output;
    EXPECT_EQ(read_file(sim("panels") / "g1.gau"), "the simulator's own gauge");
    EXPECT_FALSE(fs::exists(sim("panels") / "N1.GAU"));
    Ledger after;
    ASSERT_TRUE(parse_ledger(ledger(), addon_kinds(), &after));
    EXPECT_EQ(after.sequence, before.sequence + 1);
    EXPECT_TRUE(after.stacks.empty());
    EXPECT_EQ(read_file(store() / "LEDGER.BAK"), ledger());
    run("1\nAC1\nX\nX\n");
    ASSERT_TRUE(parse_ledger(ledger(), addon_kinds(), &before));
    ASSERT_EQ(read_file(store() / "LEDGER.BAK"), ledger());
  }
}

// A ledger of the earlier form (no checksum, no fingerprints) is read by
// the same rules and written anew at the next start, with its copy.
TEST_F(LedgerDamageTest, TheEarlierFormIsWrittenAnewAtTheNextStart) {
  Ledger now;
  ASSERT_TRUE(parse_ledger(ledger(), addon_kinds(), &now));
  std::string earlier = "TARNWICK-LEDGER 1\r\n";
  for (const auto& [key, stack] : now.stacks) {
    for (const Layer& layer : stack) {
      earlier += std::string(key_folder(key)) + " " + std::string(key_name(key)) + " " +
                 layer.unit + " " + layer.under + "\r\n";
    }
  }
  write_file(store() / "LEDGER.TXT", earlier);
  fs::remove(store() / "LEDGER.BAK");
  run("X\n");
  Ledger renewed;
  bool old_form = true;
  ASSERT_TRUE(parse_ledger(ledger(), addon_kinds(), &renewed, nullptr, &old_form)) << ledger();
  EXPECT_FALSE(old_form);
  EXPECT_TRUE(ledger().starts_with("TARNWICK-LEDGER 2 "));
  EXPECT_EQ(read_file(store() / "LEDGER.BAK"), ledger());
  ASSERT_EQ(renewed.stacks.size(), now.stacks.size());
  for (const auto& [key, stack] : now.stacks) {
    ASSERT_EQ(renewed.stacks[key].size(), stack.size()) << key;
    for (size_t i = 0; i < stack.size(); ++i) {
      EXPECT_EQ(renewed.stacks[key][i].unit, stack[i].unit);
      EXPECT_EQ(renewed.stacks[key][i].under, stack[i].under);
    }
  }
  run("1\nARX\nX\n");
  EXPECT_EQ(read_file(sim("panels") / "g1.gau"), "the simulator's own gauge");
  EXPECT_FALSE(fs::exists(sim("panels") / "N1.GAU"));
}

}  // namespace
}  // namespace tarnwick
