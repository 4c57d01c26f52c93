// Random sessions never reach outside the FS5 root. Each session makes a
// root with random add-on folders (names that are not 8.3, DOS device
// names, case twins, symbolic links that point out of the root at a folder
// beside it), runs the whole program on random keys and words, and then
// finds everything beside the root exactly as it was. The file system is
// also jailed, so that even an attempt to reach outside is counted.
// TARNWICK_CONTAINMENT_SESSIONS sets how many sessions each of the ten
// shards runs (100); the seeds stay the same, so a shorter run is the start
// of the longer one.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "fs5_root.h"
#include "test_support.h"
#include "testing/jail_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

constexpr int kShards = 10;
constexpr int kDefaultSessionsPerShard = 100;  // 1,000 sessions in all
constexpr uint32_t kBaseSeed = 20261223;

// What a folder holds, for comparing before with after: every path below
// it (links not followed) with its kind, and a file's or link's content.
std::map<std::string, std::string> snapshot(const fs::path& top, const fs::path& skip) {
  std::map<std::string, std::string> seen;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    if (path == skip) {
      it.disable_recursion_pending();
      continue;
    }
    std::string key = path.lexically_relative(top).string();
    if (it->is_symlink()) {
      seen[key] = "link " + fs::read_symlink(path).string();
    } else if (it->is_directory()) {
      seen[key] = "folder";
    } else {
      seen[key] = "file " + test::read_file(path);
    }
  }
  return seen;
}

class Session {
 public:
  explicit Session(uint32_t seed) : random_(seed) {}

  // Random add-ons in a set-up root, and a folder `outside` beside it that
  // links inside the root point at.
  void fill_root(const fs::path& root, const fs::path& outside) {
    test::write_file(outside / "KEEP.PNL", "outside panel");
    test::write_file(outside / "KEEP.GAU", "outside gauge");
    test::write_file(outside / "PROP.WAV", "outside sound");
    fs::path newfiles = fixture::child_any_case(root, "newfiles");
    std::vector<fs::path> folders = {
        newfiles / "NEWPANEL" / "PANEL_01", newfiles / "NEWPANEL" / "PANEL_02",
        newfiles / "NEWPANEL" / "panel_11",  newfiles / "AIRCRAFT" / "PLANE_01",
        newfiles / "AIRCRAFT" / "plane_12",  newfiles / "SOUND_P",
        newfiles / "SOUND_J",                root / "panels",
        root / "texture",                     root / "pilots"};
    for (const fs::path& folder : folders) {
      int files = pick(0, 5);
      for (int i = 0; i < files; ++i) {
        test::write_file(folder / random_name(), "add-on " + std::to_string(pick(0, 999)));
      }
      if (pick(0, 5) == 0) {
        std::error_code ignored;
        fs::create_directory_symlink(outside, folder / random_name(), ignored);
      }
      if (pick(0, 5) == 0) {
        std::error_code ignored;
        fs::create_symlink(outside / "KEEP.PNL", folder / random_name(), ignored);
      }
    }
  }

  // Random answers: menu numbers, letters, keys, words and junk.
  std::string random_input() {
    static const std::vector<std::string> words = {
        "1", "2", "3", "4", "X", "x", "C", "c", "R", "r", "A", "B", "L", "0",
        "01", "05", "10", "12", "40", "41", "80", "99", "123", "abc", "\n", " "};
    std::string input;
    int count = pick(5, 60);
    for (int i = 0; i < count; ++i) {
      if (pick(0, 9) == 0) {
        input += static_cast<char>(pick(1, 255));
      } else {
        input += words[static_cast<size_t>(pick(0, static_cast<int>(words.size()) - 1))];
      }
      input += pick(0, 2) == 0 ? "\n" : " ";
    }
    return input + "X\nX\nX\nX\n";
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string random_name() {
    static const std::vector<std::string> names = {
        "DEMO.PNL", "demo.pnl", "Demo.Pnl", "ATTIT.GAU", "attit.gau", "T_ATTIT.PIX",
        "CESSNA.PAN", "PILOT.STN", "MYPLANE.AIR", "myplane.air", "MYPLANE.0AF",
        "MYPLANE.1AF", "JETLOUD.WAV", "prop.wav", "TEMP.WAV", "con.gau", "AUX.PNL",
        "nul", "LPT1.WAV", "My Panel.pnl", "verylongname.gau", ".hidden", "a..b",
        "X.PAF", "SOUND.LST", "DIRLIST.LST", "PLANE.DAT", "x.y.z", "LINK", "link2"};
    return names[static_cast<size_t>(pick(0, static_cast<int>(names.size()) - 1))];
  }

  std::mt19937 random_;
};

class ContainmentTest : public ::testing::TestWithParam<int> {};

TEST_P(ContainmentTest, RandomSessionsTouchNothingOutsideTheRoot) {
  test::TempDir template_dir;
  fs::path set_up = template_dir.path() / "fs5";
  fixture::make_fs5_root(set_up);
  test::run_program_in(set_up, "X\n");

  const int sessions =
      test::count_from_environment("TARNWICK_CONTAINMENT_SESSIONS", kDefaultSessionsPerShard);
  for (int number = 0; number < sessions; ++number) {
    uint32_t seed =
        kBaseSeed + static_cast<uint32_t>(GetParam() * kDefaultSessionsPerShard + number);
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::TempDir dir;
    fs::path root = dir.path() / "fs5";
    fs::path outside = dir.path() / "outside";
    fs::copy(set_up, root, fs::copy_options::recursive);
    Session session(seed);
    session.fill_root(root, outside);
    auto before = snapshot(dir.path(), root);

    HostFs host;
    JailFs jail(host, root.string());
    test::run_program_in(root, session.random_input(), &jail);

    EXPECT_EQ(jail.escapes(), 0) << "first path outside: " << jail.first_escape();
    ASSERT_EQ(snapshot(dir.path(), root), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, ContainmentTest, ::testing::Range(0, kShards));

// True when some file below `root` (links not followed) holds `bytes`.
bool root_holds(const fs::path& root, const std::string& bytes) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && !entry.is_symlink() &&
        test::read_file(entry.path()).find(bytes) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A link in an add-on folder that leads out of the root is not seen by any
// manager: its target's bytes never arrive, and nothing outside is even
// read. A link to a file inside the root is that file.
TEST(LinkTest, AddOnsNeverBringInWhatALinkOutOfTheRootLeadsTo) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  struct Case {
    const char* folder;  // below NEWFILES
    const char* link;
    std::string input;  // installs that folder's add-on
  };
  const Case cases[] = {
      {"NEWPANEL/PANEL_01", "HOST.GAU", "1\nAC1\nX\nX\n"},
      {"NEWPANEL/PANEL_01", "CESSNA.PNL", "1\nAC1\nX\nX\n"},
      {"AIRCRAFT/PLANE_01", "HOST.0AF", "3\n1\nX\nX\n"},
      {"AIRCRAFT/PLANE_02", "AAA.AIR", "3\n2\nX\nX\n"},
      {"SOUND_P", "HOST.WAV", "2\n1\n1\nX\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.link);
    test::TempDir dir;
    fs::path root = dir.path() / "fs5";
    fixture::make_fs5_root(root);
    test::run_program_in(root, "X\n");
    fixture::add_sample_panels(root);
    fixture::add_sample_aircraft(root);
    fixture::add_sample_sounds(root);
    const std::string secret = "bytes from outside the root";
    test::write_file(dir.path() / "outside" / "SECRET", secret);
    fs::path folder = fixture::child_any_case(root, "newfiles");
    for (const auto& part : fs::path(c.folder)) folder = fixture::child_any_case(folder, part.string());
    fs::create_symlink(dir.path() / "outside" / "SECRET", folder / c.link);

    HostFs host;
    JailFs jail(host, root.string());
    test::run_program_in(root, c.input, &jail);
    EXPECT_EQ(jail.escapes(), 0) << "first path outside: " << jail.first_escape();
    EXPECT_FALSE(root_holds(root, secret));
  }
}

TEST(LinkTest, ALinkInsideTheRootIsSeenAsItsTarget) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  fixture::make_fs5_root(root);
  test::run_program_in(root, "X\n");
  fixture::add_sample_panels(root);
  test::write_file(root / "MINE" / "MINE.GAU", "a gauge kept elsewhere in the root");
  fs::path panel = fixture::child_any_case(
      fixture::child_any_case(fixture::child_any_case(root, "newfiles"), "newpanel"), "panel_01");
  fs::create_symlink(root / "MINE" / "MINE.GAU", panel / "MINE.GAU");
  HostFs host;
  JailFs jail(host, root.string());
  test::run_program_in(root, "1\nAC1\nX\nX\n", &jail);
  EXPECT_EQ(jail.escapes(), 0) << "first path outside: " << jail.first_escape();
  fs::path installed = fixture::child_any_case(root / "panels", "MINE.GAU");
  ASSERT_TRUE(fs::exists(installed));
  EXPECT_FALSE(fs::is_symlink(installed));
  EXPECT_EQ(test::read_file(installed), "a gauge kept elsewhere in the root");
}

}  // namespace
}  // namespace tarnwick
