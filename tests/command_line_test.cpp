// The command line, through the built program: the options print and end
// with their status wherever they are run, and neither they nor a refused
// argument touch the folder they run in, an FS5 root included.
#include <gtest/gtest.h>

#include <map>

#include "fs5_root.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Keys are paths relative to `root` with forward slashes, values the file's bytes, so two maps are
// equal only when names and contents both agree. Whatever is not a regular file is entered as
// "(folder)", so even an empty new folder shows.
std::map<std::string, std::string> files_below(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
    std::string name = fs::relative(it->path(), root).generic_string();
    files[name] = it->is_regular_file() ? test::read_file(it->path()) : "(folder)";
  }
  return files;
}

constexpr std::string_view kUsage =
    "usage: tarnwick [--status | --verify | --history [N] | --help | -h | --version | "
    "--add FILE|FOLDER ...]";

TEST(CommandLine, OptionsAndRefusalsTouchNothingWhereverTheyRun) {
  struct Case {
    std::string args;
    int status;
    std::string out_starts;  // the start of standard output
    std::string err;         // all of standard error
  };
  // Starts with the quote that closes the argument's name: "tarnwick: '-v" + refused gives
  // "tarnwick: '-v' is not understood; usage: ...".
  const std::string refused = "' is not understood; " + std::string(kUsage) + "\n";
  // A refusal names the argument that could not be taken, not always the first: "--history 2 3"
  // blames 3, since 2 is a good count, while "--history 0" blames 0.
  const Case cases[] = {
      {"--help", 0, std::string(kUsage) + "\n\nInstalls", ""},
      {"-h", 0, std::string(kUsage) + "\n\nInstalls", ""},
      {"--version", 0, "tarnwick " TARNWICK_VERSION "\n", ""},
      {"--bogus", 2, "", "tarnwick: '--bogus" + refused},
      {"-v", 2, "", "tarnwick: '-v" + refused},
      {"status", 2, "", "tarnwick: 'status" + refused},
      {"--help --version", 2, "", "tarnwick: '--version" + refused},
      {"--history 0", 2, "", "tarnwick: '0" + refused},
      {"--history two", 2, "", "tarnwick: 'two" + refused},
      {"--history 2 3", 2, "", "tarnwick: '3" + refused},
  };
  test::TempDir dir;
  fs::path fresh = dir.path() / "fs5";
  fs::path elsewhere = dir.path() / "elsewhere";
  fixture::make_fs5_root(fresh);
  fs::create_directories(elsewhere);
  // Taken once, before any case runs; comparing after each case lets the first failure name the
  // arguments that made the change.
  const std::map<std::string, std::string> fresh_before = files_below(fresh);
  // Kept beside the two folders, since inside one the redirect itself would count as a change.
  fs::path err_file = dir.path() / "stderr.txt";
  for (const Case& c : cases) {
    for (const fs::path& folder : {fresh, elsewhere}) {
      SCOPED_TRACE(c.args + " in " + folder.filename().string());
      std::string out;
#ifdef _WIN32
      // Started without a shell, so standard error is not caught.
      int status = test::run_binary(TARNWICK_BINARY, folder, "1\nX\n", c.args, &out);
#else
      int status = test::run_binary(TARNWICK_BINARY, folder, "1\nX\n",
                                    c.args + " 2> \"" + err_file.string() + "\"", &out);
      EXPECT_EQ(test::read_file(err_file), c.err);
#endif
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(out.substr(0, c.out_starts.size()), c.out_starts) << out;
      // An empty `out_starts` matches any output above, because substr(0, 0) is always "", so a
      // refusal's silence needs its own check.
      if (c.out_starts.empty()) {
        EXPECT_EQ(out, "");
      }
    }
    EXPECT_EQ(files_below(fresh), fresh_before) << c.args << " changed the fresh FS5 root";
    EXPECT_TRUE(files_below(elsewhere).empty()) << c.args << " wrote into a folder";
  }
}

// The status is 0 when all agrees, 1 when something is found and 2 outside an FS5 root.
TEST(CommandLine, StatusEndsWithItsFindingsAsTheExitStatus) {
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root);
  test::run_program_in(root, "X\n");
  std::string out;
  EXPECT_EQ(test::run_binary(TARNWICK_BINARY, root, "", "--status", &out), 0) << out;
  EXPECT_NE(out.find("Everything agrees.\n"), std::string::npos) << out;
  // Only the backup goes; SOUND\PROP.WAV stays, so the finding is about the backup alone.
  fs::remove(root / "NEWFILES" / "SPDATA" / "PROP.W_V");
  EXPECT_EQ(test::run_binary(TARNWICK_BINARY, root, "", "--status", &out), 1) << out;
  EXPECT_NE(out.find("  The backup PROP.W_V of SOUND\\PROP.WAV is missing.\n"),
            std::string::npos) << out;
  // The parent folder holds a root but is none itself, so the program must not look for one
  // further down.
  EXPECT_EQ(test::run_binary(TARNWICK_BINARY, dir.path(), "", "--status", &out), 2) << out;
  EXPECT_EQ(out, "This is not your Flight Sim 5 directory.\n");
}

}  // namespace
}  // namespace tarnwick
