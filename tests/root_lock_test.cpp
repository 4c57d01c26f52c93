// One program per FS5 root, through the built program: while one runs in a
// folder, a second one started there says so in one line, ends with status
// 1 and touches nothing, and the first one's work comes out whole. A killed
// first leaves no lock behind.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fs5_root.h"
#include "shell/shell_messages.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMainPrompt = "Enter Your Choice, and press Enter ?";

// Every path below `root` with what it is: a folder, or a file's bytes.
std::map<std::string, std::string> everything_in(const fs::path& root) {
  std::map<std::string, std::string> seen;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string key = entry.path().lexically_relative(root).generic_string();
    seen[key] = entry.is_directory() ? "folder" : "file " + test::comparable_bytes(entry.path());
  }
  return seen;
}

// A set-up root with sample panels and aircraft, after `input` (when given)
// has run on it.
void prepare(const fs::path& root, const std::string& input) {
  fixture::make_fs5_root(root);
  test::run_program_in(root, "X\n");
  fixture::add_sample_panels(root);
  fixture::add_sample_aircraft(root);
  if (!input.empty()) test::run_program_in(root, input);
}

struct Pair {
  const char* name;
  std::string before;        // run on the root first, in-process
  std::string first;         // the first program's input up to where it waits
  std::string_view waiting;  // what its screen shows there
  std::string second;        // the whole input of the second program
  std::string first_rest;    // the rest of the first program's input
};

const Pair kPairs[] = {
    {"install while installing", "", "1\nAC", "Enter a number, or 'X' and press Enter?",
     "1\nBC1\nX\nX\n", "3\nX\nX\n"},
    {"restore while installing", "1\nBC1\nX\nX\n", "1\nAC",
     "Enter a number, or 'X' and press Enter?", "1\nBRX\nX\n", "3\nX\nX\n"},
    {"start while installing an aircraft", "", "3\n", "Enter a number, or 'X', and press Enter?",
     "X\n", "1\nX\nX\n"},
};

TEST(RootLockTest, ASecondProgramInTheSameFolderIsRefusedAndTouchesNothing) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    test::TempDir dir;
    fs::path root = dir.path() / "fs5";
    prepare(root, pair.before);
    // What the first program's session does on its own.
    fs::path alone = dir.path() / "alone" / "fs5";
    prepare(alone, pair.before);
    test::run_program_in(alone, pair.first + pair.first_rest);

    test::RunningBinary first(TARNWICK_BINARY, root);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.wait_for_output(kMainPrompt)) << first.output();
    first.send(pair.first);
    ASSERT_TRUE(first.wait_for_output(pair.waiting)) << first.output();

    auto before_second = everything_in(root);
    std::string said;
    EXPECT_EQ(test::run_binary(TARNWICK_BINARY, root, pair.second, "", &said), 1);
    EXPECT_EQ(said, shell_messages::kAlreadyRunning);
    EXPECT_EQ(everything_in(root), before_second);

    first.send(pair.first_rest);
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(everything_in(root), everything_in(alone));
  }
}

TEST(RootLockTest, TheLockLeavesWithAKilledProgram) {
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  prepare(root, "");
  test::RunningBinary first(TARNWICK_BINARY, root);
  ASSERT_TRUE(first.wait_for_output(kMainPrompt)) << first.output();
  first.kill();
  std::string said;
  EXPECT_EQ(test::run_binary(TARNWICK_BINARY, root, "X\n", "", &said), 0);
  EXPECT_NE(said.find(kMainPrompt), std::string::npos) << said;
}

// Another folder is another lock: a program in a second root runs while
// one runs in the first.
TEST(RootLockTest, ProgramsInDifferentFoldersRunSideBySide) {
  test::TempDir dir;
  fs::path one = dir.path() / "one" / "fs5";
  fs::path two = dir.path() / "two" / "fs5";
  prepare(one, "");
  prepare(two, "");
  test::RunningBinary first(TARNWICK_BINARY, one);
  ASSERT_TRUE(first.wait_for_output(kMainPrompt)) << first.output();
  std::string said;
  EXPECT_EQ(test::run_binary(TARNWICK_BINARY, two, "X\n", "", &said), 0);
  EXPECT_NE(said.find(kMainPrompt), std::string::npos) << said;
  first.send("X\n");
  EXPECT_EQ(first.finish(), 0);
}

}  // namespace
}  // namespace tarnwick
