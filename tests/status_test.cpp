// The status report on installed trees that drifted from what the records
// say, one row a drift: the exact report, the exit status, and that the
// report changed nothing.
#include "shell/status_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <cerrno>

#include "fs5_root.h"
#include "testing/faulty_fs.h"
#include "test_support.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

using test::snapshot;

// Sections of the installed tree below: panel A from PANEL_01, the loud
// propeller sound, the aircraft of slot 1.
constexpr std::string_view kPanelA = "  A.  FS5 Cessna 182 RG             PANEL_01  SKYHAWK.PNL\n";
// Takes the place of the first row in the case where PLANE.DAT is gone and with it the record that
// A has a folder's panel.
constexpr std::string_view kOwnPanelA = "  A.  FS5 Cessna 182 RG             its own panel\n";
// These rows stay the same in all cases of the table, since the fixture gives a panel to type A
// alone. The column widths are part of the expected text.
constexpr std::string_view kOtherPanels =
    "  B.  FS5 Schweizer 2-32 Sailplane  its own panel\n"
    "  C.  FS5 Learjet 35a               its own panel\n"
    "  D.  FS5 Sopwith Camel             its own panel\n"
    "  E.  FSFS Single Prop Engine       its own panel\n"
    "  F.  FSFS Twin Prop Engines        its own panel\n"
    "  G.  FSFS Three Prop Engines       its own panel\n"
    "  H.  FSFS Four Prop Engines        its own panel\n"
    "  I.  FSFS Single Jet Engine        its own panel\n"
    "  J.  FSFS Twin Jet Engines         its own panel\n"
    "  K.  FSFS Three Jet Engines        its own panel\n"
    "  L.  FSFS Four Jet Engines         its own panel\n";
constexpr std::string_view kLoudProp = "  PROP.WAV  SOUND_P\\PROPLOUD.WAV\n";
constexpr std::string_view kOwnJet = "  JET1.WAV  the simulator's own\n";
constexpr std::string_view kSlotOne = "Aircraft installed\n  PLANE_01\n";

// The defaults describe the tree as the fixture leaves it, so a case passes just the rows its
// drift alters. The text ends after the aircraft section; the caller adds the findings or the line
// that everything agrees.
std::string sections(std::string_view panel_a = kPanelA, std::string_view prop = kLoudProp,
                     std::string_view jet = kOwnJet) {
  return "Panels\n" + std::string(panel_a) + std::string(kOtherPanels) + "Sounds\n" +
         std::string(prop) + std::string(jet) + std::string(kSlotOne);
}

class StatusTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  StatusTest() {
    fixture::add_sample_panels(root());
    fixture::add_sample_sounds(root());
    fixture::add_sample_aircraft(root());
    // Panel A from PANEL_01, the first propeller sound, the aircraft of slot 1.
    test::run_program_in(root(), "1\nAC\n1\nX2\n1\n1\nX\n");
    // A second run of the program, after the panel and the sound: 3 opens the aircraft, 1 installs
    // slot 1, and the two X leave the menu and the program. The table relies on what these runs
    // recorded, down to the numbers of the kept versions.
    test::run_program_in(root(), "3\n1\nX\nX\n");
  }
  // Takes a path relative to the root, written with forward slashes, while the reports spell the
  // same places with backslashes.
  fs::path at(std::string_view path) const { return root() / fs::path(path); }
  // The report and its status; the tree must be as it was.
  int report(std::string* text, RawFs* raw = nullptr) {
    // Taken after the caller's drift and before the session starts, so the later comparison covers
    // the report's own doing and not the damage made on purpose.
    std::map<std::string, std::string> before = snapshot(root());
    test::Session session(root(), "", raw);
    // The status is held back until the text is fetched and the tree compared, so each use of this
    // helper also checks that reporting wrote nothing.
    int status = report_status(session.dos);
    *text = session.output();
    EXPECT_EQ(snapshot(root()), before) << "the report changed the tree";
    return status;
  }
};

TEST_F(StatusTest, DriftedTreesAreReportedExactly) {
  struct Case {
    const char* name;
    // Gets the root as an argument, which lets the table's functions stay free of captures and be
    // written before the tree they damage is chosen.
    std::function<void(const fs::path& root)> drift;
    std::string report;
    int status;
  };
  // The wording of the causes comes from the program's own table, so the expected reports follow
  // it if a text changes there.
  const std::string damaged(cause_text(Cause::kDamaged));
  const std::string lost =
      std::string(cause_text(Cause::kNotFound)) + ", though the store holds kept versions";
  // Most rows keep the sections unchanged although something drifted: these show what the records
  // say, and the disagreement is told below them. The status separates findings drawn from
  // readable records (kFoundSomething) from records that could not be used (kCouldNotRead).
  const Case cases[] = {
      {"nothing drifted", [](const fs::path&) {}, sections() + "Everything agrees.\n", kAllAgrees},
      {"a backup deleted by hand",
       [](const fs::path& root) { fs::remove(root / "NEWFILES/SPDATA/CESN_S.ORG"); },
       sections() + "What disagrees\n  The backup CESN_S.ORG of PANELS\\CESN_S.PNL is missing.\n",
       kFoundSomething},
      {"a backup emptied",
       [](const fs::path& root) { test::write_file(root / "NEWFILES/SPDATA/JET1.W_V", ""); },
       sections(kPanelA, kLoudProp, "  JET1.WAV  a sound of its own\n") +
           "What disagrees\n"
           "  SOUND\\JET1.WAV equals neither its backup JET1.W_V nor a file of NEWFILES\\SOUND_J.\n"
           "  The backup JET1.W_V of SOUND\\JET1.WAV is empty.\n",
       kFoundSomething},
      {"the installed panel file changed since",
       [](const fs::path& root) { test::write_file(root / "panels/cesn_s.pnl", "edited"); },
       sections() + "What disagrees\n  PANELS\\CESN_S.PNL differs from "
                    "NEWFILES\\NEWPANEL\\PANEL_01\\SKYHAWK.PNL, which PLANE.DAT says A has.\n",
       kFoundSomething},
      {"the recorded panel gone from its folder",
       [](const fs::path& root) { fs::remove(root / "NEWFILES/NEWPANEL/PANEL_01/SKYHAWK.PNL"); },
       sections() + "What disagrees\n  PLANE.DAT says A has "
                    "NEWFILES\\NEWPANEL\\PANEL_01\\SKYHAWK.PNL, which is not there.\n",
       kFoundSomething},
      {"plane.dat deleted",
       [](const fs::path& root) { fs::remove(root / "NEWFILES/SPDATA/PLANE.DAT"); },
       sections(kOwnPanelA) +
           "What disagrees\n"
           "  NEWFILES\\SPDATA\\PLANE.DAT is missing; the next start writes a new one.\n"
           "  PANELS\\CESN_S.PNL differs from its backup CESN_S.ORG, though PLANE.DAT says A "
           "has its own panel.\n"
           "  LEDGER.TXT holds files of TYPE_A, but PLANE.DAT says A has its own panel.\n"
           "  LEDGER.TXT holds files of PANEL_01, but no plane type has it in PLANE.DAT.\n",
       kFoundSomething},
      {"a sound replaced by hand",
       [](const fs::path& root) { test::write_file(root / "sound/prop.wav", "someone else's"); },
       sections(kPanelA, "  PROP.WAV  a sound of its own\n") +
           "What disagrees\n"
           "  SOUND\\PROP.WAV equals neither its backup PROP.W_V nor a file of "
           "NEWFILES\\SOUND_P.\n",
       kFoundSomething},
      {"an installed aircraft's file deleted",
       [](const fs::path& root) { fs::remove(root / "texture/HOPPER.1AF"); },
       sections() + "What disagrees\n  AIRCRAFT.DAT says PLANE_01 is installed, but "
                    "TEXTURE\\HOPPER.1AF is not there.\n"
                    "  LEDGER.TXT says PLANE_01 brought TEXTURE\\HOPPER.1AF, which is not there.\n",
       kFoundSomething},
      {"a file a panel folder brought changed since",
       [](const fs::path& root) { test::write_file(root / "panels/SKY_ALT.GAU", "edited"); },
       sections() +
           "What disagrees\n  PANELS\\SKY_ALT.GAU differs from "
           "NEWFILES\\NEWPANEL\\PANEL_01\\SKY_ALT.GAU, which LEDGER.TXT says brought it.\n",
       kFoundSomething},
      {"the kept versions deleted by hand",
       [](const fs::path& root) { fs::remove_all(root / "NEWFILES/SPDATA/ORIGINAL/VERSIONS"); },
       sections() +
           "What disagrees\n"
           "  LEDGER.TXT keeps ORIGINAL\\VERSIONS\\V0000001.KEP under PANELS\\CESN_S.PNL for "
           "when TYPE_A is taken out, but it is not there.\n"
           "  LEDGER.TXT keeps ORIGINAL\\VERSIONS\\V0000002.KEP under SOUND\\PROP.WAV for "
           "when SOUND_P is taken out, but it is not there.\n",
       kFoundSomething},
      {"a kept version emptied by hand",
       [](const fs::path& root) {
         // The file still exists, so the finding is that it is not what was kept, where the case
         // above, with the folder removed, says that it is not there.
         test::write_file(root / "NEWFILES/SPDATA/ORIGINAL/VERSIONS/V0000002.KEP", "");
       },
       sections() + "What disagrees\n"
                    "  LEDGER.TXT keeps ORIGINAL\\VERSIONS\\V0000002.KEP under SOUND\\PROP.WAV for "
                    "when SOUND_P is taken out, but it is not what was kept.\n",
       kFoundSomething},
      {"a ledger of the earlier form",
       [](const fs::path& root) {
         // The number in the first line tells the forms apart. An older form counts as a finding
         // the next start settles and not as damage, so the status differs from that of the next
         // case.
         test::write_file(root / "NEWFILES/SPDATA/ORIGINAL/LEDGER.TXT", "TARNWICK-LEDGER 1\r\n");
       },
       sections() + "What disagrees\n  LEDGER.TXT has the earlier form; the next start writes it "
                    "anew.\n",
       kFoundSomething},
      {"the ledger damaged, its copy too",
       [](const fs::path& root) {
         // Both files have to be spoiled. With a good LEDGER.BAK the report would fall back on the
         // copy, as the following case shows, and end with the milder status.
         test::write_file(root / "NEWFILES/SPDATA/ORIGINAL/LEDGER.TXT", "not a ledger\r\n");
         test::write_file(root / "NEWFILES/SPDATA/ORIGINAL/LEDGER.BAK", "");
       },
       sections() + "What disagrees\n  LEDGER.TXT line 1: " + damaged + "\n" +
           "Not everything could be read; the first was LEDGER.TXT line 1: " + damaged + ".\n",
       kCouldNotRead},
      {"the ledger damaged, its copy agreeing",
       [](const fs::path& root) {
         fs::path ledger = root / "NEWFILES/SPDATA/ORIGINAL/LEDGER.TXT";
         std::string text = test::read_file(ledger);
         // Half of the text is a ledger cut short, as by an interrupted write. LEDGER.BAK stays
         // whole, so the rows and the checks that need the ledger can still be made from it.
         test::write_file(ledger, text.substr(0, text.size() / 2));
       },
       sections() + "What disagrees\n  LEDGER.TXT is damaged or missing; its last good copy "
                    "LEDGER.BAK agrees, and the next operation takes it.\n",
       kFoundSomething},
      {"the ledger and its copy lost beside kept versions",
       [](const fs::path& root) {
         // The kept versions stay in the store, and they are what the message points to: a ledger
         // must have existed, so its absence is a loss and cannot be read as an empty record.
         fs::remove(root / "NEWFILES/SPDATA/ORIGINAL/LEDGER.TXT");
         fs::remove(root / "NEWFILES/SPDATA/ORIGINAL/LEDGER.BAK");
       },
       sections() + "What disagrees\n  LEDGER.TXT: " + lost + "\n" +
           "Not everything could be read; the first was LEDGER.TXT: " + lost + ".\n",
       kCouldNotRead},
      {"an unfinished setup and operation, and leftovers of killed runs",
       [](const fs::path& root) {
         test::write_file(root / "NEWFILES/setup.twk", "");
         // Cut short while it was written: before its barrier.
         test::write_file(root / "NEWFILES/SPDATA/ORIGINAL/JOURNAL.TXT", "TARNWICK-JOURNAL 3 1 9");
         // The two leftovers get different endings. This one is reported as left by a stopped run,
         // while for the hidden temporary the report adds that the next start removes it.
         test::write_file(root / "NEWFILES/SPDATA/PLANE.TMP", "A 1");
         test::write_file(root / "panels/.tarnwick-17.tmp", "half");
       },
       sections() + "What disagrees\n"
                    "  An add-on operation was cut short before it changed anything; the next "
                    "start takes it back.\n"
                    "  The first-run setup did not finish; the next start finishes it.\n"
                    "  NEWFILES\\SPDATA\\PLANE.TMP was left by a run that was stopped.\n"
                    "  PANELS\\.tarnwick-17.tmp was left by a run that was stopped; the next "
                    "start removes it.\n",
       kFoundSomething},
      // Named in the folder it is in, the store, where a start removes it.
      {"the ledger's working copy left in the store",
       [](const fs::path& root) {
         // Same kind of leftover as PLANE.TMP above but one folder deeper, which checks that the
         // finding gives the full path and not SPDATA by habit. The ledger itself is untouched, so
         // nothing else is reported.
         test::write_file(root / "NEWFILES/SPDATA/ORIGINAL/LEDGER.TMP", "TARNWICK-LEDGER 2 1");
       },
       sections() + "What disagrees\n  NEWFILES\\SPDATA\\ORIGINAL\\LEDGER.TMP was left by a run "
                    "that was stopped.\n",
       kFoundSomething},
      // A form no release wrote is damage, whatever it asks for.
      {"a journal of a form no release wrote",
       [](const fs::path& root) {
         // The line asks for a kept version to be dropped. The report must show none of that as
         // pending work and call the journal damaged as a whole.
         test::write_file(root / "NEWFILES/SPDATA/ORIGINAL/JOURNAL.TXT",
                          "TARNWICK-DONE 1\r\nDROP ORIGINAL\\VERSIONS\\V0000009.KEP\r\n");
       },
       sections() + "What disagrees\n  The journal of an add-on operation is damaged; the next "
                    "start sets it aside as JOURNAL.BAD and acts on none of it.\n",
       kFoundSomething},
      {"names DOS cannot see in the add-on folders",
       [](const fs::path& root) {
         // Three ways to miss the 8.3 form: a space in the name, a base of twelve letters where
         // eight are allowed, and a folder of ten. The findings name the odd folder before the
         // file inside PANEL_01.
         test::write_file(root / "NEWFILES/NEWPANEL/PANEL_01/My Panel.pnl", "p");
         test::write_file(root / "NEWFILES/SOUND_J/verylongname.wav", "s");
         fs::create_directory(root / "NEWFILES/NEWPANEL/panel_four");
       },
       sections() +
           "What disagrees\n"
           "  NEWFILES\\NEWPANEL\\panel_four is no DOS 8.3 name; the menus do not see it.\n"
           "  NEWFILES\\NEWPANEL\\PANEL_01\\My Panel.pnl is no DOS 8.3 name; the menus "
           "do not see it.\n"
           "  NEWFILES\\SOUND_J\\verylongname.wav is no DOS 8.3 name; the menus do not "
           "see it.\n",
       kFoundSomething},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir saved;
    // The tree is saved before the drift and put back after it, which is cheaper than a new setup
    // for each row and gives every case the same start.
    fs::copy(root(), saved.path() / "fs5", fs::copy_options::recursive);
    c.drift(root());
    std::string text;
    EXPECT_EQ(report(&text), c.status);
    EXPECT_EQ(text, c.report);
    // The root has to go first. fs::copy without an overwrite option fails on files that exist,
    // and files a drift added would otherwise live on into the next case.
    fs::remove_all(root());
    fs::copy(saved.path() / "fs5", root(), fs::copy_options::recursive);
  }
}

// An installed panel file is the DOS text copy of its source (CR LF line
// ends), which agrees with a source of bare line feeds.
TEST_F(StatusTest, APanelInstalledAsDosTextAgreesWithItsSource) {
  // The panel is restored first and changed again below, so that the installed file is made from
  // the source with bare line feeds and not left from the fixture's run.
  test::run_program_in(root(), "1\nAR");
  test::write_file(root() / "NEWFILES/NEWPANEL/PANEL_01/SKYHAWK.PNL", "[panel]\nbare line feeds\n");
  test::run_program_in(root(), "1\nAC\n1\n");
  // Checks the premise: the installed bytes really differ from the source, with CR LF for each LF.
  // If they were equal, the agreement reported below would prove nothing.
  ASSERT_EQ(test::read_file(root() / "panels/cesn_s.pnl"), "[panel]\r\nbare line feeds\r\n");
  std::string text;
  EXPECT_EQ(report(&text), kAllAgrees);
  EXPECT_EQ(text, sections() + "Everything agrees.\n");
}

TEST_F(StatusTest, DeviceNamesCaseTwinsAndLinksOutOfTheRootAreReported) {
  // The test needs three abilities of the host file system, and each is asked for separately so
  // that a skip names the one that is lacking.
  if (!test::host_makes_device_named_files()) GTEST_SKIP() << test::kNoDeviceNames;
  if (!test::host_tells_case_apart()) GTEST_SKIP() << test::kNoCaseTwins;
  if (!test::host_makes_links()) GTEST_SKIP() << test::kNoLinks;
  // To DOS the name AUX means the device even with an extension, so aux.wav cannot be reached as a
  // file there.
  test::write_file(at("NEWFILES/SOUND_P/aux.wav"), "device");
  // Differs from PROPLOUD.WAV in case alone, so DOS could not tell the two apart. The installed
  // sound is still traced to the upper-case file, as the unchanged sections show.
  test::write_file(at("NEWFILES/SOUND_P/proploud.wav"), "twin");
  test::write_file(beside_root() / "outside.wav", "outside");
  // The target lies beside the root, so the link leads out of it. The link after this one has a
  // relative target in its own folder and must bring no finding.
  fs::create_symlink(beside_root() / "outside.wav", at("NEWFILES/SOUND_P/OUT.WAV"));
  fs::create_symlink("PROPSOFT.WAV", at("NEWFILES/SOUND_P/IN.WAV"));  // inside: fine
  std::string text;
  EXPECT_EQ(report(&text), kFoundSomething);
  // The findings come in byte order of the names, where upper case sorts before lower: OUT.WAV,
  // then aux.wav, then proploud.wav.
  EXPECT_EQ(text, sections() + "What disagrees\n"
                               "  NEWFILES\\SOUND_P\\OUT.WAV is a link that leads out of the FS5 root.\n"
                               "  NEWFILES\\SOUND_P\\aux.wav is a DOS device name; the menus do "
                               "not see it.\n"
                               "  NEWFILES\\SOUND_P\\proploud.wav differs from PROPLOUD.WAV only in "
                               "case; the menus see only PROPLOUD.WAV.\n");
}

TEST_F(StatusTest, AFolderThatCannotBeReadEndsWithStatusTwo) {
  HostFs host;
  FaultyFs disk(host);
  // The listing of this one folder fails while everything else can be read, so the rest of the
  // report still has to be printed.
  disk.fail_calls(FaultyFs::Call::kList, "SOUND_P", EIO);
  std::string text;
  EXPECT_EQ(report(&text, &disk), kCouldNotRead);
  EXPECT_NE(text.find("  PROP.WAV  not known: not everything could be read\n"), std::string::npos)
      << "no sound is taken for one of its own when its folder could not be read";
  // Cuts out the last line. The search starts at size - 2 to step over the final line end: in
  // "ab\ncd\n", of size 6, it starts at 4, finds the line end at 2, and the text from 3 on is
  // "cd\n".
  EXPECT_EQ(text.substr(text.rfind("\n", text.size() - 2) + 1),
            "Not everything could be read; the first was NEWFILES\\SOUND_P: it could not be "
            "read.\n")
      << text;
}

// Records that could not be read give no rows and no findings drawn from
// defaults: each row says it is not known, and the last line says why.
TEST_F(StatusTest, UnreadableRecordsShowNoStateTheyCouldNotRead) {
  // The file system and its fault are made anew in each turn, so the record refused first is
  // readable again when the second one is tried.
  for (const char* record : {"PLANE.DAT", "AIRCRAFT.DAT"}) {
    SCOPED_TRACE(record);
    HostFs host;
    FaultyFs disk(host);
    disk.fail_calls(FaultyFs::Call::kOpenRead, record, EACCES);
    std::string text;
    EXPECT_EQ(report(&text, &disk), kCouldNotRead);
    std::string row = "not known: " + std::string(record) + " could not be read\n";
    EXPECT_NE(text.find(row), std::string::npos) << text;
    // These are the words a default would give: an unread PLANE.DAT taken for empty would show
    // each type with its own panel, and an unread AIRCRAFT.DAT no aircraft at all.
    EXPECT_EQ(text.find(std::string(record) == "PLANE.DAT" ? "its own panel" : "  none\n"),
              std::string::npos)
        << text;
    // This finding comes from holding the ledger against PLANE.DAT, as in the table's case of the
    // deleted record. With one side unread there is nothing to compare, so it must not appear.
    EXPECT_EQ(text.find("LEDGER.TXT holds"), std::string::npos) << text;
    EXPECT_NE(text.find("NEWFILES\\SPDATA\\" + std::string(record) + ": " +
                        std::string(cause_text(Cause::kAccessDenied))),
              std::string::npos)
        << text;
  }
}

// A folder where a record should be is not "missing": the next start
// cannot write one there and stops.
TEST_F(StatusTest, AFolderInARecordsPlaceIsNotTakenForAMissingRecord) {
  fs::remove(at("NEWFILES/SPDATA/PLANE.DAT"));
  fs::create_directory(at("NEWFILES/SPDATA/PLANE.DAT"));
  std::string text;
  // The status is that of a finding and not of a failed read: what stands in the record's place is
  // known, and the report can say what it leads to.
  EXPECT_EQ(report(&text), kFoundSomething);
  EXPECT_NE(text.find("  NEWFILES\\SPDATA\\PLANE.DAT is a folder, not a file; the next start "
                      "stops there.\n"),
            std::string::npos)
      << text;
}

// Beside a running program its listing file, temporaries and journal are
// its work, not leftovers of a stopped run.
TEST_F(StatusTest, BesideARunningProgramItsWorkIsNotReportedAsLeftOver) {
  test::write_file(at("NEWFILES/SPDATA/DIRLIST.LST"), "PANEL_01\r\n");
  test::write_file(at("panels/.tarnwick-3.tmp"), "half");
  std::string text;
  {
    // The steps of report() are written out here because that helper has no way to pass
    // program_running; the check for an unchanged tree is kept.
    std::map<std::string, std::string> before = snapshot(root());
    test::Session session(root(), "");
    EXPECT_EQ(report_status(session.dos, /*program_running=*/true), kAllAgrees);
    text = session.output();
    EXPECT_EQ(snapshot(root()), before);
  }
  EXPECT_EQ(text.find("was left by a run"), std::string::npos) << text;
  EXPECT_NE(text.find("TARNWICK is running in this folder now"), std::string::npos) << text;
  // The same tree, now with no program said to be running. The files that were passed over above
  // become leftovers, which shows that the flag and not the files made the difference.
  EXPECT_EQ(report(&text), kFoundSomething);
  EXPECT_NE(text.find("DIRLIST.LST was left by a run that was stopped."), std::string::npos);
}

// Files that more than one add-on brings are listed once, the one in use
// first, with a count; an add-on covering another is no finding, and a
// file is compared with its top layer only. A killed run's many
// temporaries in one folder make one line.
TEST(StatusLayers, WhoCoversWhomIsListedAndNoFinding) {
  test::SetUpRoot set_up;
  const fs::path& root = set_up.root();
  test::write_file(root / "panels" / "radio.gau", "the simulator's radio");
  // Both panel folders bring RADIO.GAU and both slots SIMPLANE.1AF, each with bytes of its own,
  // while the remaining names carry the number and do not meet.
  for (int n : {1, 2}) {
    std::string tag = std::to_string(n);
    test::write_file(set_up.panel_folder(n) / ("P" + tag + ".PNL"), "panel " + tag + "\r\n");
    test::write_file(set_up.panel_folder(n) / "RADIO.GAU", "radio " + tag);
    fs::path slot = set_up.slot_folder(n);
    test::write_file(slot / ("A" + tag + ".AIR"), "aircraft " + tag);
    test::write_file(slot / ("A" + tag + ".0AF"), "texture " + tag);
    test::write_file(slot / "SIMPLANE.1AF", "shared texture of slot " + tag);
  }
  // Type A gets folder 1 and then type C folder 2, so PANEL_02 ends up on top. The slots go in by
  // the same order in the next run, which puts PLANE_02 over PLANE_01.
  test::run_program_in(root, "1\nAC1\nCC2\nX\nX\n");
  test::run_program_in(root, "3\n1\n2\nX\nX\n");
  for (int n = 0; n < 3; ++n) {
    test::write_file(root / "pilots" / (".tarnwick-" + std::to_string(90 + n) + ".tmp"), "half");
  }
  test::Session session(root, "");
  // The status comes from the temporaries just written. The covered files must add nothing to it,
  // which the checks on the text below make sure of.
  EXPECT_EQ(report_status(session.dos), kFoundSomething);
  std::string text = session.output();
  // The radio's row ends with the simulator's own file, because the root had one before the
  // installs. The texture was new to the root, so its row ends with the lowest add-on.
  EXPECT_NE(text.find("Files more than one add-on brings, the one in use first\n"
                      "  PANELS\\RADIO.GAU: PANEL_02, over PANEL_01, over the simulator's own\n"
                      "  TEXTURE\\SIMPLANE.1AF: PLANE_02, over PLANE_01\n"
                      "  2 files in all\n"),
            std::string::npos)
      << text;
  // The radio in PANELS does differ from the one in PANEL_01, but that layer is covered. Comparing
  // lower layers as well would bring the word up here.
  EXPECT_EQ(text.find("differs"), std::string::npos) << text;
  EXPECT_NE(text.find("  PILOTS holds 3 hidden temporaries left by a run that was stopped; the "
                      "next start removes them.\n"),
            std::string::npos)
      << text;
}

TEST(Status, RootsThatAreNotInstalled) {
  test::TempDir dir;
  fs::path root = dir.path() / "fs5";
  fs::create_directories(root);
  {
    // Each session stands in a block of its own, so that it has ended before the folder is changed
    // for the next step.
    test::Session session(root);
    // An empty folder lacks the simulator's program, so there is nothing to judge and the status
    // is that of a failed read, not of agreement.
    EXPECT_EQ(report_status(session.dos), kCouldNotRead);
    EXPECT_EQ(session.output(), "This is not your Flight Sim 5 directory.\n");
  }
  fixture::make_fs5_root(root);
  {
    test::Session session(root);
    // A simulator without TARNWICK is no disagreement: there are no records yet that the tree
    // could have drifted from.
    EXPECT_EQ(report_status(session.dos), kAllAgrees);
    EXPECT_EQ(session.output(), "TARNWICK is not set up here yet; its first start sets it up.\n");
  }
  // The report runs on the same kind of folder that a first start would set up, so this makes sure
  // that asking for the status does not begin the setup.
  EXPECT_FALSE(fs::exists(root / "NEWFILES"));
}

}  // namespace
}  // namespace tarnwick
