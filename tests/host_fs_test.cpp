// The host's file system as the rest of the program relies on it, the same
// on every host: errors name the same causes, a rename replaces, identities
// tell files apart, long paths and names beyond ASCII work, and links are
// seen as links.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <map>

#include "platform/atomic_file.h"
#include "platform/file_compare.h"
#include "platform/host_path.h"
#include "platform/outcome.h"
#include "platform/raw_fs.h"
#include "platform/staged_copy.h"
#include "test_support.h"
#include "testing/faulty_fs.h"
#include "testing/forwarding_fs.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

class HostFsTest : public ::testing::Test {
 protected:
  std::string path(std::string_view name) const { return join_host(dir_.str(), name); }
  Cause cause() const { return cause_of_error(fs_.last_error()); }

  // Writes `content` to a new file at `at` through HostFs.
  void create(const std::string& at, std::string_view content) {
    int handle = fs_.create_new(at);
    ASSERT_GE(handle, 0) << at;
    ASSERT_TRUE(fs_.write(handle, content.data(), content.size()));
    ASSERT_TRUE(fs_.close(handle));
  }
  std::string read_all(const std::string& at) {
    int handle = fs_.open_read(at);
    if (handle < 0) return "<cannot open>";
    std::string content;
    char buffer[7];
    for (long got; (got = fs_.read(handle, buffer, sizeof buffer)) > 0;) {
      content.append(buffer, static_cast<size_t>(got));
    }
    fs_.close(handle);
    return content;
  }

  // On the disk the program is used on, not a memory disk.
  test::TempDir dir_{test::Disk::kReal};
  HostFs fs_;
};

TEST_F(HostFsTest, FailuresNameTheSameCauseOnEveryHost) {
  write_file(dir_.path() / "FILE.TXT", "x");
  write_file(dir_.path() / "FULL" / "X", "x");
  std::vector<RawEntry> entries;
  EXPECT_LT(fs_.open_read(path("NOTHERE")), 0);
  EXPECT_EQ(cause(), Cause::kNotFound);
  EXPECT_FALSE(fs_.list_dir(path("NOTHERE"), &entries));
  EXPECT_EQ(cause(), Cause::kNotFound);
  EXPECT_FALSE(fs_.list_dir(path("FILE.TXT"), &entries));
  EXPECT_EQ(cause(), Cause::kNotAFolder);
  EXPECT_LT(fs_.create_new(join_host(path("NOTHERE"), "X")), 0);
  EXPECT_EQ(cause(), Cause::kNotFound);
  EXPECT_FALSE(fs_.remove_file(path("NOTHERE")));
  EXPECT_EQ(cause(), Cause::kNotFound);
  EXPECT_EQ(fs_.kind(path("NOTHERE"), false), EntryKind::kMissing);
  // What the callers look for by number.
  EXPECT_LT(fs_.create_new(path("FILE.TXT")), 0);
  EXPECT_EQ(fs_.last_error(), EEXIST);
  EXPECT_FALSE(fs_.make_dir(path("FULL")));
  EXPECT_EQ(fs_.last_error(), EEXIST);
  EXPECT_FALSE(fs_.remove_dir(path("FULL")));
  EXPECT_EQ(fs_.last_error(), ENOTEMPTY);
  EXPECT_EQ(read_file(dir_.path() / "FULL" / "X"), "x");
}

TEST_F(HostFsTest, ARenameReplacesTheTargetAndTakesItsIdentity) {
  create(path("NEW.TMP"), "new");
  create(path("PLANE.DAT"), "old");
  FileIdentity new_id, old_id, after;
  ASSERT_TRUE(fs_.identity(path("NEW.TMP"), &new_id));
  ASSERT_TRUE(fs_.identity(path("PLANE.DAT"), &old_id));
  EXPECT_NE(new_id, old_id);
  ASSERT_TRUE(fs_.rename(path("NEW.TMP"), path("PLANE.DAT")));
  EXPECT_EQ(read_all(path("PLANE.DAT")), "new");
  ASSERT_TRUE(fs_.identity(path("PLANE.DAT"), &after));
  EXPECT_EQ(after, new_id);
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"PLANE.DAT"});
}

// A rewrite in place keeps the file (its identity) and leaves exactly the
// new bytes, shorter or longer; room reserved changes neither its size nor
// its bytes, and a missing file is made.
TEST_F(HostFsTest, ARewriteInPlaceKeepsTheFileAndLeavesOnlyTheNewBytes) {
  create(path("LEDGER.TXT"), "the old text of a ledger\r\n");
  FileIdentity before, after;
  ASSERT_TRUE(fs_.identity(path("LEDGER.TXT"), &before));
  ASSERT_TRUE(fs_.reserve(path("LEDGER.TXT"), 4096));
  EXPECT_EQ(read_all(path("LEDGER.TXT")), "the old text of a ledger\r\n");
  for (std::string text : {std::string("short\r\n"), std::string(5000, 'x')}) {
    int handle = fs_.open_to_overwrite(path("LEDGER.TXT"), static_cast<int64_t>(text.size()));
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(fs_.write(handle, text.data(), text.size()));
    ASSERT_TRUE(fs_.close(handle));
    EXPECT_EQ(read_all(path("LEDGER.TXT")), text);
    ASSERT_TRUE(fs_.identity(path("LEDGER.TXT"), &after));
    EXPECT_EQ(after, before);
  }
  int handle = fs_.open_to_overwrite(path("PLANE.DAT"), 1);
  ASSERT_GE(handle, 0);
  ASSERT_TRUE(fs_.write(handle, "&", 1));
  ASSERT_TRUE(fs_.close(handle));
  EXPECT_EQ(read_all(path("PLANE.DAT")), "&");
}

TEST_F(HostFsTest, FilesOpenedForReadingAndFoldersCanBeFlushed) {
  create(path("PLANE.DAT"), "data");
  int handle = fs_.open_read(path("PLANE.DAT"));
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(fs_.sync(handle));
  EXPECT_TRUE(fs_.close(handle));
  EXPECT_TRUE(fs_.sync_dir(dir_.str()));
}

// A file made without a name appears under the name it is given, whole,
// and never over an existing file.
TEST_F(HostFsTest, AnUnnamedFileAppearsWholeUnderANewNameOnly) {
  int handle = fs_.create_unnamed(dir_.str());
  if (handle < 0) GTEST_SKIP() << "the host makes no unnamed files";
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{});
  ASSERT_TRUE(fs_.write(handle, "whole", 5));
  ASSERT_TRUE(fs_.link_unnamed(handle, path("NEW.GAU")));
  ASSERT_TRUE(fs_.close(handle));
  EXPECT_EQ(read_file(dir_.path() / "NEW.GAU"), "whole");
  handle = fs_.create_unnamed(dir_.str());
  ASSERT_GE(handle, 0);
  EXPECT_FALSE(fs_.link_unnamed(handle, path("NEW.GAU")));
  EXPECT_EQ(cause(), Cause::kOther);
  ASSERT_TRUE(fs_.close(handle));
  EXPECT_EQ(read_file(dir_.path() / "NEW.GAU"), "whole");
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"NEW.GAU"});
}

// A second name for a file is the same file: the bytes stay under it when
// the first name is replaced or removed, and an existing name is never
// taken.
TEST_F(HostFsTest, AHardLinkKeepsTheBytesWhenTheFirstNameGoes) {
  create(path("OLD.GAU"), "old bytes");
  if (!fs_.make_hard_link(path("OLD.GAU"), path("KEPT"))) {
    GTEST_SKIP() << "the host makes no hard links here";
  }
  create(path("NEW.GAU"), "new bytes");
  ASSERT_TRUE(fs_.rename(path("NEW.GAU"), path("OLD.GAU")));
  EXPECT_EQ(read_file(dir_.path() / "KEPT"), "old bytes");
  EXPECT_FALSE(fs_.make_hard_link(path("OLD.GAU"), path("KEPT")));
  EXPECT_EQ(read_file(dir_.path() / "KEPT"), "old bytes");
  ASSERT_TRUE(fs_.remove_file(path("OLD.GAU")));
  EXPECT_EQ(read_file(dir_.path() / "KEPT"), "old bytes");
}

// Two files are the same only byte for byte to the end, also past a chunk
// of reading; a staged copy is whole and named as the temporary it is.
TEST_F(HostFsTest, SameBytesReadsToTheEndAndAStagedCopyIsWhole) {
  const std::string big(70000, 'b');
  struct Case {
    const char* what;
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"equal and short", "gauge", "gauge", true},
      {"equal past a chunk", big, big, true},
      {"the last byte past a chunk differs", big, big.substr(0, big.size() - 1) + "c", false},
      {"one longer by a chunk's end", big.substr(0, 65536), big.substr(0, 65536) + "x", false},
      {"both empty", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir_.path() / "A", c.a);
    write_file(dir_.path() / "B", c.b);
    EXPECT_EQ(same_bytes(fs_, path("A"), path("B")), c.same);
  }
  EXPECT_FALSE(same_bytes(fs_, path("A"), path("MISSING")));
  write_file(dir_.path() / "A", big);
  StagedCopy staged = stage_copy(fs_, path("A"), dir_.str(), nullptr);
  ASSERT_TRUE(staged.outcome);
  EXPECT_EQ(staged.size, static_cast<int64_t>(big.size()));
  EXPECT_EQ(read_file(staged.path), big);
  StagedCopy from_nothing = stage_copy(fs_, path("MISSING"), dir_.str(), nullptr);
  EXPECT_TRUE(from_nothing.at_source);
  EXPECT_EQ(from_nothing.outcome.cause, Cause::kNotFound);
}

// A lone path, a batch of a few and one of many (which a host may flush
// other ways): each flushes what is there and names a missing file as
// missing, in a batch one whose folder is missing too.
TEST_F(HostFsTest, ABatchFlushesItsFilesAndFoldersOrNamesWhatIsMissing) {
  create(path("LONE"), "data");
  EXPECT_TRUE(fs_.sync_batch({path("LONE")}, {}));
  EXPECT_EQ(fs_.sync_batch({path("MISSING")}, {}).cause, Cause::kNotFound);
  EXPECT_EQ(fs_.sync_batch({}, {path("MISSING")}).cause, Cause::kNotFound);
  for (size_t count : {size_t{3}, size_t{40}}) {
    std::vector<std::string> files;
    for (size_t i = 0; i < count; ++i) {
      files.push_back(path("F" + std::to_string(count) + "_" + std::to_string(i)));
      create(files.back(), "data");
    }
    files.push_back(files.front());  // named twice, flushed all the same
    EXPECT_TRUE(fs_.sync_batch(files, {dir_.str()})) << count;
    files.push_back(join_host(path("GONE"), "MISSING"));
    EXPECT_EQ(fs_.sync_batch(files, {dir_.str()}).cause, Cause::kNotFound) << count;
  }
}

// A batch of removals, few or many (which a host may spread over
// threads): each path that was there goes, and a path that was not is
// said, by index and by the first failure's cause.
TEST_F(HostFsTest, ABatchOfRemovalsRemovesEachFileAndSaysWhichDidNotGo) {
  for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{40}}) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < count; ++i) {
      paths.push_back(path("R" + std::to_string(count) + "_" + std::to_string(i)));
      create(paths.back(), "data");
    }
    std::vector<bool> gone;
    EXPECT_TRUE(fs_.remove_files(paths, &gone)) << count;
    EXPECT_EQ(gone, std::vector<bool>(count, true)) << count;
    for (const std::string& removed : paths) EXPECT_FALSE(fs::exists(removed)) << removed;
    if (count == 0) continue;
    create(paths.front(), "data");
    paths.insert(paths.begin() + 1, path("NOT_THERE"));
    std::vector<bool> expected(paths.size(), false);
    expected[0] = true;
    EXPECT_EQ(fs_.remove_files(paths, &gone).cause, Cause::kNotFound) << count;
    EXPECT_EQ(gone, expected) << count;
    EXPECT_FALSE(fs::exists(paths.front()));
  }
}

// A double sees a batch of removals as one removal after another, so it
// counts each and can fail any one of them.
TEST_F(HostFsTest, ADoubleCountsAndFailsEachRemovalOfABatch) {
  FaultyFs faulty(fs_);
  std::vector<std::string> paths = {path("A"), path("B"), path("C")};
  for (const std::string& at : paths) create(at, "data");
  faulty.fail_calls(FaultyFs::Call::kRemove, "B", EACCES);
  std::vector<bool> gone;
  EXPECT_EQ(faulty.remove_files(paths, &gone).cause, Cause::kAccessDenied);
  EXPECT_EQ(gone, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(faulty.calls(FaultyFs::Call::kRemove), 3);
  EXPECT_TRUE(fs::exists(paths[1]));
}

TEST_F(HostFsTest, PathsLongerThanTheOldLimitWork) {
  std::string folder = dir_.str();
  std::vector<std::string> folders;
  while (folder.size() < 400) {
    folder = join_host(folder, "NEWFILES.DIR");
    ASSERT_TRUE(fs_.make_dir(folder)) << folder.size();
    folders.push_back(folder);
  }
  std::string file = join_host(folder, "PLANE.DAT");
  create(file, "deep");
  std::vector<RawEntry> entries;
  ASSERT_TRUE(fs_.list_dir(folder, &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "PLANE.DAT");
  EXPECT_EQ(fs_.kind(file, false), EntryKind::kFile);
  ASSERT_TRUE(fs_.rename(file, join_host(folder, "PLANE.BAK")));
  EXPECT_EQ(read_all(join_host(folder, "PLANE.BAK")), "deep");
  EXPECT_TRUE(fs_.remove_file(join_host(folder, "PLANE.BAK")));
  for (auto at = folders.rbegin(); at != folders.rend(); ++at) EXPECT_TRUE(fs_.remove_dir(*at));
  EXPECT_TRUE(test::names_in(dir_.path()).empty());
}

TEST_F(HostFsTest, NamesBeyondAsciiAreListedAsTheyWereMade) {
  const std::string name = "\xc3\xa9t\xc3\xa9.PNL";  // "été.PNL" in UTF-8
  create(path(name), "panel");
  std::vector<RawEntry> entries;
  ASSERT_TRUE(fs_.list_dir(dir_.str(), &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, name);
  EXPECT_EQ(read_file(dir_.path() / std::u8string(name.begin(), name.end())), "panel");
}

TEST_F(HostFsTest, AReplacementKeepsTheFilesModeAndAReadOnlyFileSaysSo) {
  create(path("PLANE.DAT"), "old");
  create(path("NEW.TMP"), "new");
#ifdef _WIN32
  // Windows' own attributes that DOS knows too.
  ASSERT_TRUE(SetFileAttributesW(fs::path(path("PLANE.DAT")).c_str(),
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
#else
  fs::permissions(path("PLANE.DAT"), fs::perms(0640));
#endif
  FileMode kept;
  ASSERT_TRUE(fs_.file_mode(path("PLANE.DAT"), &kept));
  EXPECT_FALSE(kept.read_only);
  FileMode fresh;
  ASSERT_TRUE(fs_.file_mode(path("NEW.TMP"), &fresh));
  ASSERT_NE(fresh.bits, kept.bits);  // so that keeping them shows
  int handle = fs_.open_read(path("NEW.TMP"));  // as a durable replace has it
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(fs_.set_file_mode(handle, kept));
  EXPECT_TRUE(fs_.close(handle));
  ASSERT_TRUE(fs_.rename(path("NEW.TMP"), path("PLANE.DAT")));
  FileMode now;
  ASSERT_TRUE(fs_.file_mode(path("PLANE.DAT"), &now));
  EXPECT_EQ(now.bits, kept.bits);
  EXPECT_EQ(read_all(path("PLANE.DAT")), "new");
  fs::permissions(path("PLANE.DAT"), fs::perms::owner_write | fs::perms::group_write |
                                         fs::perms::others_write, fs::perm_options::remove);
  ASSERT_TRUE(fs_.file_mode(path("PLANE.DAT"), &now));
  EXPECT_TRUE(now.read_only);
  fs::permissions(path("PLANE.DAT"), fs::perms::owner_write, fs::perm_options::add);
}

// What the host says a new file's bits are (so that a copy need not set
// them) is what a file made there gets: in a plain folder, and in one whose
// default access list gives new files other bits than the umask would.
TEST_F(HostFsTest, TheBitsOfANewFileAreKnownRightOrNotAtAll) {
  std::vector<std::string> folders = {dir_.str()};
#ifdef __linux__
  fs::create_directory(dir_.path() / "LISTED");
  // user::rw-, group::---, other::---: new files get 0600 whatever the umask.
  const uint32_t acl[] = {2, 1 | (6u << 16), ~0u, 4, ~0u, 0x20, ~0u};
  if (setxattr(path("LISTED").c_str(), "system.posix_acl_default", acl, sizeof acl, 0) == 0) {
    folders.push_back(path("LISTED"));
  }
#endif
  for (const std::string& folder : folders) {
    uint32_t told = 0;
    if (!fs_.new_file_bits(folder, &told)) continue;
    std::string file = join_host(folder, "NEW.GAU");
    create(file, "new");
    FileMode made;
    ASSERT_TRUE(fs_.file_mode(file, &made));
    EXPECT_EQ(told, made.bits) << folder;
  }
}

// A file moved aside to a temporary name never lands on an existing name,
// whether the host renames without replacing in one step or the name is
// taken first (as through a test double, which offers no such rename).
TEST_F(HostFsTest, AFileMovedAsideTakesANewNameAndReplacesNothing) {
  create(path("KEEP.GAU"), "keep");
  create(path("OTHER.GAU"), "other");
  bool can = false;
  if (fs_.rename_new(path("KEEP.GAU"), path("OTHER.GAU"), &can) || can) {
    EXPECT_EQ(fs_.last_error(), EEXIST);
    EXPECT_EQ(read_all(path("OTHER.GAU")), "other");
    EXPECT_EQ(read_all(path("KEEP.GAU")), "keep");
  }
  ForwardingFs without_rename_new(fs_);
  for (RawFs* fs : {static_cast<RawFs*>(&fs_), static_cast<RawFs*>(&without_rename_new)}) {
    std::string aside;
    ASSERT_TRUE(move_to_temp_in(*fs, path("KEEP.GAU"), dir_.str(), &aside));
    std::string aside_name(host_base_name(aside));
    EXPECT_TRUE(is_temp_name(aside_name)) << aside;
    EXPECT_EQ(read_all(aside), "keep");
    EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{aside_name, "OTHER.GAU"}));
    ASSERT_TRUE(fs_.rename(aside, path("KEEP.GAU")));
    EXPECT_EQ(move_to_temp_in(*fs, path("GONE.GAU"), dir_.str(), &aside).cause, Cause::kNotFound);
    EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"KEEP.GAU", "OTHER.GAU"}));
  }
}

TEST_F(HostFsTest, LinksAreSeenAsLinksAndRemovedAsThemselves) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(dir_.path() / "KEEP" / "PRECIOUS.TXT", "keep");
  write_file(dir_.path() / "FILE.TXT", "file");
  fs::create_directory_symlink(dir_.path() / "KEEP", dir_.path() / "FOLDER.LNK");
  fs::create_symlink(dir_.path() / "FILE.TXT", dir_.path() / "FILE.LNK");
  fs::create_symlink(dir_.path() / "GONE", dir_.path() / "DANGLING.LNK");
  std::vector<RawEntry> entries;
  ASSERT_TRUE(fs_.list_dir(dir_.str(), &entries));
  std::map<std::string, EntryKind> listed;
  for (const RawEntry& entry : entries) listed[entry.name] = entry.kind;
  EXPECT_EQ(listed, (std::map<std::string, EntryKind>{{"DANGLING.LNK", EntryKind::kLink},
                                                      {"FILE.LNK", EntryKind::kLink},
                                                      {"FILE.TXT", EntryKind::kFile},
                                                      {"FOLDER.LNK", EntryKind::kLink},
                                                      {"KEEP", EntryKind::kDirectory}}));
  EXPECT_EQ(fs_.kind(path("FOLDER.LNK"), false), EntryKind::kLink);
  EXPECT_EQ(fs_.kind(path("FOLDER.LNK"), true), EntryKind::kDirectory);
  EXPECT_EQ(fs_.kind(path("FILE.LNK"), true), EntryKind::kFile);
  EXPECT_EQ(fs_.kind(path("DANGLING.LNK"), false), EntryKind::kLink);
  EXPECT_EQ(fs_.kind(path("DANGLING.LNK"), true), EntryKind::kMissing);
  std::string target;
  ASSERT_TRUE(fs_.read_link(path("FILE.LNK"), &target));
  EXPECT_EQ(host_base_name(target), "FILE.TXT");
  EXPECT_FALSE(fs_.remove_dir(path("FOLDER.LNK")));
  for (const char* link : {"FOLDER.LNK", "FILE.LNK", "DANGLING.LNK"}) {
    EXPECT_TRUE(fs_.remove_file(path(link))) << link;
  }
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"FILE.TXT", "KEEP"}));
  EXPECT_EQ(read_file(dir_.path() / "KEEP" / "PRECIOUS.TXT"), "keep");
}

}  // namespace
}  // namespace tarnwick
