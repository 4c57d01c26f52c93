// The history of add-on operations: a line for every committed operation,
// in order, whatever kills cut the run short; none for one taken back.
#include "addons/history.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "shell/history_report.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

TEST(HistoryFormTest, LinesAreToldWholeAndATornLastLineIsNone) {
  HistoryFacts facts{"2027-01-03 16:25", 42, "panel installed", {"PANEL_02", "TYPE_A"},
                     {"PANEL_01", "TYPE_A"}, 14, 3, 2};
  const std::string line = history_line(facts);
  EXPECT_EQ(line,
            "2027-01-03 16:25 #42 panel installed: in PANEL_02 TYPE_A, out PANEL_01 TYPE_A; "
            "14 brought, 3 put back, 2 removed");
  EXPECT_TRUE(is_history_line(line));
  EXPECT_EQ(history_sequence(line), 42u);
  for (const char* damaged : {"", "2027-01-03 16:25 panel installed", "garbage #42 of a line",
                              "2027-01-03 16:25 #x sound replaced: in SOUND_P",
                              "2027-01-03 16:25 #7 \x01 control"}) {
    EXPECT_FALSE(is_history_line(damaged)) << damaged;
  }
  EXPECT_EQ(history_lines(line + "\n" + line + "\n2027-01-0"),
            (std::vector<std::string>{line, line}));
}

class HistoryTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  HistoryTest() {
    for (int n : {1, 2}) {
      write_file(panel_folder(n) / ("P" + std::to_string(n) + ".PNL"), "panel\r\n");
      write_file(panel_folder(n) / "RADIO.GAU", "radio " + std::to_string(n));
    }
  }
  fs::path history() const { return store() / "HISTORY.TXT"; }
  // What the history's whole lines say after their time and sequence.
  std::vector<std::string> said() const {
    std::vector<std::string> lines;
    if (!fs::exists(history())) return lines;
    std::string text = read_file(history());
    static const std::regex form(R"(^\d{4}-\d\d-\d\d \d\d:\d\d #(\d+) (.*)\r$)");
    for (const std::string& line : history_lines(text)) {
      std::smatch match;
      if (!std::regex_match(line, match, form)) {
        lines.push_back("damaged: " + line);
      } else {
        lines.push_back(match[1].str() + " " + match[2].str());
      }
    }
    return lines;
  }
};

TEST_F(HistoryTest, EveryCommittedOperationAddsItsLineInOrder) {
  test::run_program_in(root(), "1\nAC1\nX\nX\n");
  test::run_program_in(root(), "1\nAC2\nX\nX\n");
  test::run_program_in(root(), "1\nARX\nX\n");
  EXPECT_EQ(said(), (std::vector<std::string>{
                        "1 panel installed: in PANEL_01 TYPE_A; 2 brought, 0 put back, 0 removed",
                        "2 panel installed: in PANEL_02 TYPE_A, out TYPE_A PANEL_01; 2 brought, "
                        "1 put back, 0 removed",
                        "3 panel restored: out TYPE_A PANEL_02; 0 brought, 1 put back, 1 removed",
                    }));
}

// A kill at every change of three operations in a row: the history names
// exactly the operations that are committed once the next start has
// settled what the kill left, each once, and is whole.
TEST_F(HistoryTest, AKillAnywhereLeavesAHistoryOfExactlyTheCommittedOperations) {
  const char* inputs[] = {"1\nAC1\nX\nX\n", "1\nAC2\nX\nX\n", "1\nARX\nX\n"};
  test::TempDir copies;
  HostFs host;
  FaultyFs faulty(host);
  test::at_every_fault_point(faulty, test::Fault::kCrash, [&](int64_t) {
    fs::path run = copies.path() / "run";
    fs::copy(root(), run, fs::copy_options::recursive);
    test::run_program_in(run, std::string(inputs[0]) + inputs[1] + inputs[2], &faulty);
    test::run_program_in(run, "X\n");
    std::string text = fs::exists(run / "NEWFILES/SPDATA/ORIGINAL/HISTORY.TXT")
                           ? read_file(run / "NEWFILES/SPDATA/ORIGINAL/HISTORY.TXT")
                           : "";
    std::vector<std::string> lines = history_lines(text);
    // Whole, in order, each operation at most once.
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string line = lines[i].substr(0, lines[i].size() - 1);  // its CR
      EXPECT_TRUE(is_history_line(line)) << line;
      EXPECT_EQ(history_sequence(line), i + 1) << text;
    }
    EXPECT_EQ(text.size(), text.empty() ? 0 : text.rfind('\n') + 1) << "a torn line stays";
    // As many lines as operations the records show done: the type's
    // panel is the first folder's after one, the second's after two, and
    // its own before any and after the restore, the third.
    std::string plane_dat = read_file(run / "NEWFILES/SPDATA/PLANE.DAT");
    if (plane_dat.find("A 1 ") != std::string::npos) {
      EXPECT_EQ(lines.size(), 1u) << text;
    } else if (plane_dat.find("A 2 ") != std::string::npos) {
      EXPECT_EQ(lines.size(), 2u) << text;
    } else {
      EXPECT_TRUE(lines.empty() || (lines.size() == 3 &&
                                    lines[2].find("panel restored") != std::string::npos))
          << text;
    }
    fs::remove_all(run);
  });
}

// --history prints the whole lines, the last N of them on asking, a line
// not in the form as damaged and the rest still; a torn last line is none.
TEST_F(HistoryTest, TheReportShowsTheLinesAndWhichAreDamaged) {
  {
    test::Session session(root(), "");
    EXPECT_EQ(report_history(session.dos, 0), 0);
    EXPECT_EQ(session.output(), "No add-on operation has been recorded here yet.\n");
  }
  test::run_program_in(root(), "1\nAC1\nX\nX\n");
  test::run_program_in(root(), "1\nARX\nX\n");
  std::string text = read_file(history());
  std::vector<std::string> lines = history_lines(text);
  ASSERT_EQ(lines.size(), 2u);
  write_file(history(), lines[0] + "\n" + "not a line \x1b[31m of the history\r\n" + lines[1] +
                            "\n2027-01-03 17:0");
  auto shown = [](const std::string& line) { return line.substr(0, line.size() - 1) + "\n"; };
  {
    test::Session session(root(), "");
    EXPECT_EQ(report_history(session.dos, 0), 0);
    EXPECT_EQ(session.output(), shown(lines[0]) + "damaged line: not a line .[31m of the history\n" +
                                    shown(lines[1]));
  }
  {
    test::Session session(root(), "");
    EXPECT_EQ(report_history(session.dos, 1), 0);
    EXPECT_EQ(session.output(), shown(lines[1]));
  }
  // The next operation writes over the torn line.
  test::run_program_in(root(), "1\nAC2\nX\nX\n");
  lines = history_lines(read_file(history()));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(is_history_line(lines[3].substr(0, lines[3].size() - 1))) << lines[3];
}

}  // namespace
}  // namespace tarnwick
