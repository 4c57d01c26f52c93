// The DOS file services on a case-sensitive host: lookups in any case,
// upper-case creation, searches that see only DOS names, in DOS order.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/host_path.h"
#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

using test::read_file;
using test::write_file;

// The names a search for `pattern` finds, in the order it finds them.
std::vector<std::string> found_by(Dos& dos, std::string_view pattern) {
  std::vector<std::string> found;
  // The pattern is given once and `find_next_file` takes no argument, because the Dos object
  // itself remembers the running search. The loop body must therefore start no other search.
  for (auto name = dos.find_first_file(pattern).first; name; name = dos.find_next_file()) {
    found.push_back(*name);
  }
  return found;
}

// Gives each test a fresh folder and a session rooted in it. Tests often change that folder
// directly, behind the session's back, so they call `forget_listings` before asking again about a
// folder that the session may already have listed.
class DosServicesTest : public ::testing::Test {
 protected:
  DosServicesTest() : session_(dir_.path()), dos_(session_.dos) {}

  std::vector<std::string> search(std::string_view pattern) { return found_by(dos_, pattern); }

  // The order of these three matters: the session is built from the folder's path and `dos_`
  // refers into the session. Members are destroyed in reverse, so the session ends before its
  // folder goes.
  test::TempDir dir_;
  test::Session session_;
  Dos& dos_;
};

TEST_F(DosServicesTest, ChangeDirFindsFoldersInAnyCaseAndMovesLexically) {
  std::filesystem::create_directories(dir_.path() / "NewFiles" / "SPDATA");
  EXPECT_TRUE(dos_.change_dir("newfiles\\spdata"));
  // The current folder is reported in the disk's spelling, not in the lower case that was asked
  // for.
  EXPECT_EQ(dos_.current_dir(), (dir_.path() / "NewFiles" / "SPDATA").string());
  EXPECT_TRUE(dos_.change_dir("..\\.."));
  EXPECT_EQ(dos_.current_dir(), dir_.str());
  // A refused move must leave the current folder alone, even for "newfiles\\nothere", where the
  // first step alone would have worked. Rooted paths, drive letters, doubled backslashes and the
  // empty path are refused as well.
  for (const char* bad : {"nothere", "newfiles\\nothere", "\\", "c:\\newfiles",
                          "newfiles\\\\spdata", ""}) {
    EXPECT_FALSE(dos_.change_dir(bad)) << bad;
    EXPECT_EQ(dos_.current_dir(), dir_.str()) << bad;
  }
}

TEST_F(DosServicesTest, FolderExistsAsksWithoutMoving) {
  std::filesystem::create_directories(dir_.path() / "NewFiles" / "SPDATA");
  write_file(dir_.path() / "Plane.dat", "x");
  struct Case {
    const char* path;
    bool exists;
  };
  // The current folder is the session's root, so ".." is answered with false although the host
  // folder has a parent. "newfiles\\..\\newfiles" climbs only back to the root and is accepted. A
  // plain file such as "plane.dat" is no folder.
  const Case cases[] = {
      {"newfiles\\spdata", true},
      {"NEWFILES", true},
      {".", true},
      {"plane.dat", false},
      {"nothere", false},
      {"..", false},
      {"newfiles\\..\\newfiles", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_.folder_exists(c.path), c.exists) << c.path;
    EXPECT_EQ(dos_.current_dir(), dir_.str()) << c.path;
  }
}

TEST_F(DosServicesTest, NewEntriesAreUpperCaseAndExistingOnesKeepTheirNames) {
  EXPECT_TRUE(dos_.make_dir("newfiles"));
  EXPECT_TRUE(dos_.make_dir("NEWFILES"));  // exists: left as it is
  // This folder is made without the session knowing, and the calls above may have left a kept
  // listing of the root that lacks it. Without forgetting the listings, "sound" could be taken for
  // a new name and made again as "SOUND".
  std::filesystem::create_directory(dir_.path() / "Sound");
  dos_.forget_listings();
  EXPECT_TRUE(dos_.make_dir("sound"));
  EXPECT_FALSE(dos_.make_dir("con"));
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"NEWFILES", "Sound"}));
}

TEST_F(DosServicesTest, SearchesSeeOnlyPlainFilesWithDosNamesInDosOrder) {
  // Only the first three names fit 8.3. "Long name" has a space and nine characters, ".hid.pnl"
  // has nothing before its first dot, "toolongname" has eleven characters and "pnlx" is four
  // letters long.
  for (const char* name : {"b.pnl", "A.PNL", "a_b.pnl", "Long name.pnl", ".hid.pnl",
                           "toolongname.pnl", "c.pnlx"}) {
    write_file(dir_.path() / name, "x");
  }
  // The name is a proper DOS name that matches "*.pnl", so only its being a folder keeps it out of
  // the result.
  std::filesystem::create_directory(dir_.path() / "DIR.PNL");
  // Names come back in upper case whatever the disk holds. "A" sorts before "A_B" because the name
  // parts are compared before the extensions.
  EXPECT_EQ(search("*.pnl"), (std::vector<std::string>{"A.PNL", "A_B.PNL", "B.PNL"}));
  EXPECT_EQ(search("b.PNL"), std::vector<std::string>{"B.PNL"});
  EXPECT_EQ(search("*.gau"), std::vector<std::string>{});
  // The search before this one found nothing, and asking on after its end still gives no name.
  EXPECT_FALSE(dos_.find_next_file());
}

TEST_F(DosServicesTest, SearchesSeeALinkToAFileAsThatFile) {
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  write_file(dir_.path() / "b.pnl", "x");
  std::filesystem::create_symlink(dir_.path() / "b.pnl", dir_.path() / "LINK.PNL");
  // The link is judged by the file it leads to but listed under its own name, so one file shows up
  // twice here.
  EXPECT_EQ(search("*.pnl"), (std::vector<std::string>{"B.PNL", "LINK.PNL"}));
}

TEST_F(DosServicesTest, SearchesTakeAFolderPart) {
  write_file(dir_.path() / "Panels" / "cesn_s.pnl", "x");
  EXPECT_EQ(search("panels\\*.*"), std::vector<std::string>{"CESN_S.PNL"});
  EXPECT_EQ(search("nothere\\*.*"), std::vector<std::string>{});
  std::filesystem::create_directories(dir_.path() / "NEWFILES" / "SPDATA");
  // The searches above have already looked through the root, so the folders just made on the host
  // would be missing from a kept listing.
  dos_.forget_listings();
  ASSERT_TRUE(dos_.change_dir("newfiles\\spdata"));
  // The folder part may climb out of the current folder as long as it stays within the root. The
  // result is the bare name, without the folder part of the pattern.
  EXPECT_EQ(search("..\\..\\panels\\CESN_S.pnl"), std::vector<std::string>{"CESN_S.PNL"});
}

TEST_F(DosServicesTest, OfCaseTwinsTheExactSpellingWinsThenByteOrder) {
  if (!test::host_tells_case_apart()) GTEST_SKIP() << test::kNoCaseTwins;
  write_file(dir_.path() / "plane.dat", "lower");
  write_file(dir_.path() / "PLANE.DAT", "upper");
  write_file(dir_.path() / "Plane.Dat", "mixed");
  EXPECT_EQ(search("*.dat"), std::vector<std::string>{"PLANE.DAT"});  // listed once
  InFile exact = dos_.open_input("Plane.Dat", StreamMode::kText);
  EXPECT_EQ(exact.read_word(), "mixed");
  // No file has exactly this spelling, so byte order decides among the three. All but "plane.dat"
  // start with 'P' (80, against 112 for 'p'), and at the second letter 'L' (76) comes before 'l'
  // (108).
  InFile other = dos_.open_input("plane.DAT", StreamMode::kText);
  EXPECT_EQ(other.read_word(), "upper");  // "PLANE.DAT" is first in byte order
}

TEST_F(DosServicesTest, DeleteAndRename) {
  write_file(dir_.path() / "Tmp.Pnl", "panel");
  write_file(dir_.path() / "OTHER.PNL", "other");
  std::filesystem::create_directory(dir_.path() / "FOLDER");
  // A rename never replaces a file, unlike `replace_file`. The source must survive the refusal,
  // since the next line renames it.
  EXPECT_FALSE(dos_.rename_file("tmp.pnl", "other.pnl"));  // the new name exists
  EXPECT_TRUE(dos_.rename_file("tmp.pnl", "cesn_s.pnl"));
  EXPECT_EQ(read_file(dir_.path() / "CESN_S.PNL"), "panel");
  EXPECT_TRUE(dos_.delete_file("CESN_S.pnl"));
  // The cause tells the two refusals apart: the file is already gone here, while the folder below
  // exists but is not a file.
  EXPECT_EQ(dos_.delete_file("cesn_s.pnl").cause, Cause::kNotFound);
  EXPECT_EQ(dos_.delete_file("folder").cause, Cause::kNotAFile);
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"FOLDER", "OTHER.PNL"}));
}

TEST_F(DosServicesTest, OutputFilesGoToTheOnDiskNameOrANewUpperCaseOne) {
  write_file(dir_.path() / "Plane.dat", "old");
  OutFile replace = dos_.open_output("PLANE.DAT", StreamMode::kText);
  replace.write("new");
  EXPECT_TRUE(replace.close());
  OutFile create = dos_.open_output("temp.dat", StreamMode::kText);
  // Nothing was written, yet closing still creates the file, empty and under an upper-case name.
  EXPECT_TRUE(create.close());
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"Plane.dat", "TEMP.DAT"}));
  EXPECT_EQ(read_file(dir_.path() / "Plane.dat"), "new");
}

// Files are compared to their last byte, across the chunks they are read
// in, and a file that is a prefix of the other is not the same.
TEST_F(DosServicesTest, CompareFilesReadsBothFilesToTheEnd) {
  constexpr size_t kChunk = 1 << 16;
  const std::string chunk(kChunk, 'c');
  struct Case {
    const char* label;
    std::string a, b;
    bool same;
  };
  // The sizes sit at the edge of a 65,536-byte chunk. With 65,537 bytes the differing or extra
  // byte is alone after the first chunk, so a comparison that stopped after one chunk would
  // wrongly call those files the same.
  const Case cases[] = {
      {"both empty", "", "", true},
      {"one chunk each", chunk, chunk, true},
      {"a chunk and a byte each", chunk + "x", chunk + "x", true},
      {"the last byte after a chunk differs", chunk + "x", chunk + "y", false},
      {"a chunk, and the same chunk and a byte", chunk, chunk + "x", false},
      {"short and long", "c", chunk + "c", false},
  };
  for (const Case& c : cases) {
    write_file(dir_.path() / "A.BIN", c.a);
    write_file(dir_.path() / "B.BIN", c.b);
    dos_.forget_listings();
    // Starts as the wrong answer, so that a call which never sets it fails the test.
    bool same = !c.same;
    // The returned outcome says only whether the comparison could be made. Whether the files are
    // equal comes back through the pointer, so a difference is no failure.
    EXPECT_TRUE(dos_.compare_files("a.bin", "b.bin", &same)) << c.label;
    EXPECT_EQ(same, c.same) << c.label;
  }
}

// What the program changes itself is seen at once, without reading any
// folder again; what changes behind its back is seen once it has waited
// for the user.
TEST(DosListings, KeptCurrentThroughAnOperationAndForgottenAtInput) {
  test::TempDir dir;
  write_file(dir.path() / "panels" / "Old.Gau", "old");
  for (int i = 0; i < 50; ++i) {
    write_file(dir.path() / "spdata" / ("F" + std::to_string(i) + ".ORG"), "x");
  }
  HostFs host;
  // No fault is set: the wrapper serves here to count how often folders are listed.
  FaultyFs counted(host);
  test::Session session(dir.path(), "x", &counted);
  Dos& dos = session.dos;
  auto search = [&dos](std::string_view pattern) { return found_by(dos, pattern); };
  using Names = std::vector<std::string>;
  ASSERT_EQ(search("panels\\*.*"), Names{"OLD.GAU"});
  // Each round makes two changes through the session, a copy and a delete, so there are a hundred
  // in all. Listing a folder again after even a few of them would break the limit of four checked
  // below.
  for (int i = 0; i < 50; ++i) {
    std::string name = "F" + std::to_string(i) + ".ORG";
    ASSERT_EQ(dos.run_command("copy spdata\\" + name + " panels").status, CommandStatus::kDone);
    ASSERT_TRUE(dos.delete_file("spdata\\" + name));
  }
  // "f4*" takes F4 itself and F40 to F49, eleven names. They are ordered as text, not as numbers.
  EXPECT_EQ(search("panels\\f4*.*"), (Names{"F4.ORG", "F40.ORG", "F41.ORG", "F42.ORG", "F43.ORG",
                                            "F44.ORG", "F45.ORG", "F46.ORG", "F47.ORG",
                                            "F48.ORG", "F49.ORG"}));
  EXPECT_EQ(search("spdata\\*.*"), Names{});
  EXPECT_TRUE(dos.rename_file("panels\\old.gau", "new.gau"));
  EXPECT_TRUE(dos.make_dir("panels\\sub"));
  // The target does not exist yet, so the replace works as a move into the new folder. That leaves
  // 49 of the copied files for the `del` that follows.
  EXPECT_TRUE(dos.replace_file("panels\\f1.org", "panels\\sub\\f1.dat"));
  EXPECT_EQ(dos.run_command("del panels\\f*.org").status, CommandStatus::kDone);
  OutFile out = dos.open_output("panels\\sub\\list.lst", StreamMode::kText, Durability::kVolatile);
  ASSERT_TRUE(out.close());
  // "panels\\sub" is there too, but searches pass over folders.
  EXPECT_EQ(search("panels\\*.*"), Names{"NEW.GAU"});
  EXPECT_EQ(search("panels\\sub\\*.*"), (Names{"F1.DAT", "LIST.LST"}));
  // The root, "panels", "spdata" and "panels\\sub" (new, so listed once);
  // a host that finds names itself need not list the root at all.
  EXPECT_LE(counted.calls(FaultyFs::Call::kList), 4);

  // Written straight to the disk, so the session has no note of it.
  write_file(dir.path() / "panels" / "outside.gau", "x");
  // Waiting for a key is what makes the session forget its listings; 'x' is the input it was
  // started with. The next search reads the folder again and finds the outside file.
  EXPECT_EQ(session.console.read_key(), 'x');
  EXPECT_EQ(search("panels\\*.gau"), (Names{"NEW.GAU", "OUTSIDE.GAU"}));
  write_file(dir.path() / "panels" / "later.gau", "x");
  dos.forget_listings();
  EXPECT_EQ(search("panels\\l*.gau"), Names{"LATER.GAU"});
}

// What the services that take host paths change is seen at once by the
// DOS services, without a folder read again: their callers (the add-on
// engine, its journal, `--add`) never note a change by hand.
TEST(DosListings, HostPathChangesAreSeenWithoutListingAgain) {
  test::TempDir dir;
  for (const char* name : {"A.GAU", "B.GAU", "C.GAU", "D.GAU", "E.GAU"}) {
    write_file(dir.path() / "PANELS" / name, name);
  }
  std::filesystem::create_directories(dir.path() / "NEWPANEL" / "PANEL_01");
  HostFs host;
  FaultyFs counted(host);
  test::Session session(dir.path(), "", &counted);
  Dos& dos = session.dos;
  auto search = [&dos](std::string_view pattern) { return found_by(dos, pattern); };
  using Names = std::vector<std::string>;
  std::string panels, newpanel;
  ASSERT_TRUE(dos.locate_folder("panels", &panels));
  ASSERT_TRUE(dos.locate_folder("newpanel", &newpanel));
  // This search and the folder check below get both folders listed before anything changes. From
  // here on the kept listings have to follow each change, since a fresh reading would count
  // against the limit at the end.
  ASSERT_EQ(search("panels\\*.*"), (Names{"A.GAU", "B.GAU", "C.GAU", "D.GAU", "E.GAU"}));
  ASSERT_TRUE(dos.folder_exists("newpanel\\panel_01"));
  auto in_panels = [&](std::string_view name) { return join_host(panels, name); };

  EXPECT_TRUE(dos.move_host_file(in_panels("A.GAU"), in_panels("F.GAU")));
  std::string aside;
  // The file gets another name, which is handed back in `aside` so that the file can be removed
  // further down.
  EXPECT_TRUE(dos.move_aside(in_panels("B.GAU"), &aside));
  EXPECT_TRUE(dos.remove_host_file(in_panels("C.GAU")));
  std::vector<bool> gone;
  // `gone` holds one answer for each path, in the order the paths were given.
  EXPECT_TRUE(dos.remove_host_files({in_panels("D.GAU"), aside}, &gone));
  EXPECT_EQ(gone, (std::vector<bool>{true, true}));
  StagedFile made = dos.create_file_at(in_panels("G.GAU"));
  EXPECT_TRUE(made.write("g"));
  EXPECT_TRUE(made.close());
  EXPECT_TRUE(dos.extend_file("panels\\h.gau", 0, "h"));
  std::string building;
  ASSERT_TRUE(dos.make_hidden_folder(newpanel, &building));
  // PANEL_01 has to go first, because the hidden folder made above is then moved to that very
  // name. The check between the two steps shows that the removal was noted, not just covered up by
  // the move.
  EXPECT_TRUE(dos.remove_host_folder(join_host(newpanel, "PANEL_01")));
  EXPECT_FALSE(dos.folder_exists("newpanel\\panel_01"));
  EXPECT_TRUE(dos.move_host_folder(building, join_host(newpanel, "PANEL_01")));
  EXPECT_TRUE(dos.make_host_folder(join_host(newpanel, "PANEL_02")));

  // E.GAU was never touched and F.GAU is the former A.GAU. G.GAU and H.GAU are new, the latter in
  // upper case though it was asked for as "h.gau". B, C and D were removed.
  const Names files{"E.GAU", "F.GAU", "G.GAU", "H.GAU"};
  EXPECT_EQ(search("panels\\*.*"), files);
  EXPECT_TRUE(dos.folder_exists("newpanel\\panel_01"));
  EXPECT_TRUE(dos.folder_exists("newpanel\\panel_02"));
  // The root, "panels" and "newpanel", each once at the most.
  EXPECT_LE(counted.calls(FaultyFs::Call::kList), 3);
  // And what was seen is what the disk holds.
  EXPECT_EQ(test::names_in(dir.path() / "PANELS"), files);
  EXPECT_EQ(test::names_in(dir.path() / "NEWPANEL"), (Names{"PANEL_01", "PANEL_02"}));
}

// A rename that is refused says why, and changes nothing.
TEST(DosServicesFaults, ARefusedRenameSaysWhy) {
  struct Case {
    const char* label;
    const char* from;
    const char* to;
    Cause cause;
  };
  // A taken name, a path and a device name all give the same cause, access denied. Only a missing
  // source and an error from the host are told apart from them.
  const Case cases[] = {
      {"not there", "none.pnl", "x.pnl", Cause::kNotFound},
      {"the new name is taken", "tmp.pnl", "other.pnl", Cause::kAccessDenied},
      {"a path for a name", "tmp.pnl", "sub\\x.pnl", Cause::kAccessDenied},
      {"a device's name", "tmp.pnl", "con.pnl", Cause::kAccessDenied},
      {"the host refuses", "tmp.pnl", "full.pnl", Cause::kDiskFull},
  };
  test::TempDir dir;
  write_file(dir.path() / "TMP.PNL", "panel");
  write_file(dir.path() / "OTHER.PNL", "other");
  HostFs host;
  FaultyFs faulty(host);
  // The fault is tied to the upper-case name, since that is how a new file is spelled on the disk
  // even when asked for as "full.pnl".
  faulty.fail_calls(FaultyFs::Call::kRename, "FULL.PNL", ENOSPC);
  test::Session session(dir.path(), "", &faulty);
  // The rows share one folder and most of them start from TMP.PNL, so a refusal that moved or lost
  // it would spoil the rows after it.
  for (const Case& c : cases) {
    EXPECT_EQ(session.dos.rename_file(c.from, c.to).cause, c.cause) << c.label;
  }
  EXPECT_EQ(test::names_in(dir.path()), (std::vector<std::string>{"OTHER.PNL", "TMP.PNL"}));
}

// A comparison that could not read a file names which one.
TEST(DosServicesFaults, AComparisonThatCannotReadNamesTheFile) {
  struct Case {
    const char* label;
    FaultyFs::Call call;
    const char* failing;
    // The name as the caller gave it, in lower case, whereas `failing` is the name on the disk
    // that the fault is tied to.
    const char* named;
  };
  const Case cases[] = {
      {"the first will not open", FaultyFs::Call::kOpenRead, "A.BIN", "a.bin"},
      {"the second will not open", FaultyFs::Call::kOpenRead, "B.BIN", "b.bin"},
      {"the first fails to read", FaultyFs::Call::kRead, "A.BIN", "a.bin"},
      {"the second fails to read", FaultyFs::Call::kRead, "B.BIN", "b.bin"},
  };
  for (const Case& c : cases) {
    // Everything is made anew for each row, so that the fault of one row does not carry over into
    // the next.
    test::TempDir dir;
    write_file(dir.path() / "A.BIN", "same");
    write_file(dir.path() / "B.BIN", "same");
    HostFs host;
    FaultyFs faulty(host);
    faulty.fail_calls(c.call, c.failing, EIO);
    test::Session session(dir.path(), "", &faulty);
    // Set to true, and the files are equal, so the false expected below can only come from the
    // failed read.
    bool same = true;
    std::string_view unreadable;
    Outcome compared = session.dos.compare_files("a.bin", "b.bin", &same, &unreadable);
    EXPECT_EQ(compared.cause, Cause::kReadError) << c.label;
    EXPECT_FALSE(same) << c.label;
    EXPECT_EQ(unreadable, c.named) << c.label;
  }
}

// A folder made with a file in it appears whole or not at all: a failure
// on the way leaves no hidden temporary folder behind.
TEST(DosServicesFaults, AFailedMakeDirHoldingLeavesNothingBehind) {
  struct Case {
    const char* label;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*inject)(FaultyFs&);
  };
  // The rows fail at different stages. With one entry left the folder can still be made but the
  // file in it cannot. In the last row the folder is already complete, and the rename to its final
  // name is what fails.
  const Case cases[] = {
      {"full disk", [](FaultyFs& fs) { fs.fail_writes_from(1); }},
      {"no inodes for the file", [](FaultyFs& fs) { fs.set_entries_left(1); }},
      {"rename refused", [](FaultyFs& fs) { fs.fail_calls(FaultyFs::Call::kRename, "NEWFILES", EACCES); }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    HostFs host;
    FaultyFs faulty(host);
    c.inject(faulty);
    test::Session session(dir.path(), "", &faulty);
    Outcome made = session.dos.make_dir_holding("newfiles", "setup.twk", "marker\n");
    EXPECT_FALSE(made) << c.label;
    EXPECT_NE(made.cause, Cause::kNone) << c.label;
    EXPECT_EQ(test::names_in(dir.path()), std::vector<std::string>{}) << c.label;
  }
  test::TempDir dir;
  test::Session session(dir.path());
  EXPECT_TRUE(session.dos.make_dir_holding("newfiles", "setup.twk", "marker\n"));
  // Both names are put in upper case and the text gets DOS line ends, so "\n" is stored as "\r\n".
  EXPECT_EQ(read_file(dir.path() / "NEWFILES" / "SETUP.TWK"), "marker\r\n");
}

TEST_F(DosServicesTest, ReplaceFileKeepsTheModeAndRefusesAReadOnlyFile) {
  write_file(dir_.path() / "temp.dat", "new");
  write_file(dir_.path() / "Aircraft.dat", "old");
  std::filesystem::permissions(dir_.path() / "Aircraft.dat", std::filesystem::perms(0600));
  // The mode is read back instead of being compared with 0600, since a host may not keep every
  // permission bit as it was asked for.
  const auto kept = std::filesystem::status(dir_.path() / "Aircraft.dat").permissions();
  EXPECT_TRUE(dos_.replace_file("temp.dat", "aircraft.dat"));
  EXPECT_EQ(read_file(dir_.path() / "Aircraft.dat"), "new");
  EXPECT_EQ(std::filesystem::status(dir_.path() / "Aircraft.dat").permissions(), kept);
  // The temporary file was moved, not copied, and the target keeps its own spelling.
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"Aircraft.dat"});

  write_file(dir_.path() / "temp.dat", "newer");
  // On POSIX a rename over a read-only file needs write permission only for the folder. The host
  // would let this replace through, so the refusal has to come from the service looking at the
  // file's own mode.
  std::filesystem::permissions(dir_.path() / "Aircraft.dat", std::filesystem::perms(0444));
  dos_.forget_listings();
  Outcome refused = dos_.replace_file("temp.dat", "aircraft.dat");
  EXPECT_EQ(refused.cause, Cause::kAccessDenied);
  EXPECT_EQ(read_file(dir_.path() / "Aircraft.dat"), "new");
  // A data file written whole is refused the same way.
  OutFile out = dos_.open_output("aircraft.dat", StreamMode::kText);
  out.write("newest");
  // The refusal shows in the result of `close`, and the cause can still be asked for afterwards.
  EXPECT_FALSE(out.close());
  EXPECT_EQ(out.outcome().cause, Cause::kAccessDenied);
  EXPECT_EQ(read_file(dir_.path() / "Aircraft.dat"), "new");
  // A refused replace leaves its source in place, so the new content is not lost.
  EXPECT_EQ(test::names_in(dir_.path()), (std::vector<std::string>{"Aircraft.dat", "temp.dat"}));
}

}  // namespace
}  // namespace tarnwick
