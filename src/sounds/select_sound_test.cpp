// The sound file list and the installation, through the engine sound menu
// on a set-up FS5 root: the list screen, its redraws, the byte-exact
// installation for both kinds, long lists, and the entries that cannot be
// installed (a folder, a vanished or unreadable file, a damaged listing, a
// full disk, the working copy's own name), and a crash at any instant.
#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "shell/addon_kinds.h"
#include "sounds/select_sound.h"
#include "sounds/sound_test_fixture.h"

namespace tarnwick::sound_test {
namespace {

using test::names_in;
using test::read_file;
using test::screens_of;
using test::write_file;

// Gives the propeller folder three files, made out of name order and in mixed case, so that the
// numbers 1, 2 and 3 of the list stand for A.WAV, B.WAV and C.WAV only if the listing sorts and
// upper-cases them. The sizes matter too: b.Wav has 3 << 20 = 3145728 bytes, far more than the
// room the full disk case leaves. The jet folder holds a single file, so its list has only number
// 1.
class SelectSoundTest : public SoundTest {
 protected:
  SelectSoundTest() {
    write_file(prop_folder() / "c.wav", sound_bytes("c", 70000));
    write_file(prop_folder() / "A.WAV", sound_bytes("a"));
    write_file(prop_folder() / "b.Wav", sound_bytes("b", 3 << 20));
    write_file(jet_folder() / "JETROAR.WAV", sound_bytes("roar", 5000));
  }
  // The screens after the menu: the list screen, each redraw, and what the
  // installation printed at the end of the last one.
  std::vector<std::string> list_screens(const std::string& output) {
    // Screen 0 is what came before the first clearing and screen 1 is the menu, so the list
    // screens begin at index 2.
    std::vector<std::string> screens = screens_of(output);
    EXPECT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[1], kSoundMenu);
    return std::vector<std::string>(screens.begin() + 2, screens.end());
  }
  std::string not_replaced(const std::string& entry, const std::string& cause) {
    return "The sound was not replaced: " + entry + ": " + cause + ".\n";
  }
  // The same three files twice: as the list shows them, and below as the disk spells them.
  const Names kThree = {"A.WAV", "B.WAV", "C.WAV"};
  const Names kPropFolder = {"A.WAV", "b.Wav", "c.wav"};
};

TEST_F(SelectSoundTest, EachKindListsItsOwnFolderInNameOrder) {
  EXPECT_EQ(list_screens(run_menu("1\nX\n")), Names{list_screen(kThree)});
  EXPECT_EQ(list_screens(run_menu("2\nX\n")), Names{list_screen({"JETROAR.WAV"})});
}

TEST_F(SelectSoundTest, XLeavesTheListingBehindAndInstallsNothing) {
  // Any word that begins with x leaves, as 99 does. The 1 sent after the answer is a trap: if the
  // answer only redrew the list, that 1 would install A.WAV and delete the listing, and both
  // checks would fail.
  for (const char* answer : {"X", "x", "xyz", "99"}) {
    run_menu(std::string("1\n") + answer + "\n1\n");
    EXPECT_EQ(read_file(home() / "SOUND.LST"), "A.WAV\r\nB.WAV\r\nC.WAV\r\n") << answer;
    EXPECT_EQ(read_file(simulator_sound("prop.wav")), original("prop.wav")) << answer;
  }
}

TEST_F(SelectSoundTest, OtherAnswersRedrawFromTheListingWithoutListingAgain) {
  HostFs host;
  SoundDisk disk(host);
  // Answers are read as words, so one line can hold several and the blank line gives none. 0, 4,
  // q, 2a and -1 each cause a redraw, which with the first drawing makes the 6 screens expected;
  // 2a must not pass for 2. One listing written shows that the redraws reuse the file.
  std::vector<std::string> screens = list_screens(run_menu("1\n0 4 q 2a\n\n-1 X\n", &disk));
  EXPECT_EQ(screens, Names(6, list_screen(kThree)));
  EXPECT_EQ(disk.listings_written, 1);
}

TEST_F(SelectSoundTest, AnEmptyOrMissingFolderGivesAnEmptyList) {
  fs::remove_all(jet_folder() / "JETROAR.WAV");
  // With no entries even 1 is outside the list, so 1 and 0 each redraw it: 3 screens in all.
  EXPECT_EQ(list_screens(run_menu("2\n1\n0\nX\n")), Names(3, list_screen({})));
  // A folder that is not there: the listing command says so, and an earlier
  // listing is not shown again.
  write_file(home() / "SOUND.LST", "STALE.WAV\r\n");
  fs::remove_all(jet_folder());
  std::vector<std::string> screens = screens_of(run_menu("2\n1\nX\n"));
  // The listing command runs before the list clears the screen, so its message ends up on the
  // menu's screen. That is why the whole output is compared here: list_screens expects the bare
  // menu at index 1.
  EXPECT_EQ(screens, (Names{"", kSoundMenu + "File not found\n", list_screen({}), list_screen({})}));
}

TEST_F(SelectSoundTest, ANumberOfTheListInstallsAnExactCopyAndCleansUp) {
  struct Case {
    const char* input;
    const char* installed;
    fs::path source;
    const char* other;
  };
  // Inputs give the menu choice, then the list number. A leading zero is allowed: 03 installs
  // entry 3.
  const Case cases[] = {
      {"1\n2\n", "prop.wav", prop_folder() / "b.Wav", "jet1.wav"},
      {"1\n03\n", "prop.wav", prop_folder() / "c.wav", "jet1.wav"},
      {"2\n1\n", "jet1.wav", jet_folder() / "JETROAR.WAV", "prop.wav"},
  };
  for (const Case& c : cases) {
    // Both sounds go back to the simulator's own bytes before each case; otherwise the propeller
    // sound installed by the second case would fail the third case's check that the other kind is
    // untouched.
    for (const char* name : {"prop.wav", "jet1.wav"}) write_file(simulator_sound(name), original(name));
    std::string bytes = read_file(c.source);
    std::vector<std::string> screens = list_screens(run_menu(c.input));
    ASSERT_EQ(screens.size(), 1u) << c.input;
    EXPECT_EQ(screens[0].substr(screens[0].size() - kOneCopied.size()), kOneCopied);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both sounds on a mismatch, up to
    // 3 MiB each.
    EXPECT_TRUE(read_file(simulator_sound(c.installed)) == bytes) << c.input;
    EXPECT_TRUE(read_file(c.source) == bytes) << c.input;
    EXPECT_EQ(read_file(simulator_sound(c.other)), original(c.other)) << c.input;
    EXPECT_EQ(names_in(prop_folder()), kPropFolder) << c.input;  // no TEMP.WAV
    EXPECT_EQ(names_in(jet_folder()), Names{"JETROAR.WAV"}) << c.input;
    EXPECT_FALSE(fs::exists(home() / "SOUND.LST")) << c.input;
  }
}

TEST_F(SelectSoundTest, SelectSoundReturnsHomeOnEveryPath) {
  fs::create_directory(prop_folder() / "KIT");
  for (const char* input : {"X\n", "1\n", "4\n"}) {  // leave, install, a folder
    // Calls select_sound directly from home, since run_menu starts at the root and checks only the
    // return to the root. KIT sorts after C.WAV, so it is entry 4.
    test::Session session(home(), input);
    select_sound(session.dos, kPropellerSound, addon_kinds());
    EXPECT_EQ(session.dos.current_dir(), home().string()) << input;
  }
}

TEST_F(SelectSoundTest, LongListsShiftFromTenOnAndOnlyUpTo98CanBeChosen) {
  // Emptied so that the list holds just the samples: 120 numbered files and two PROP files, 122
  // entries.
  fs::remove_all(prop_folder());
  fs::create_directory(prop_folder());
  fixture::add_sample_sounds(root(), 120);
  Names entries;
  for (int n = 1; n <= 120; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "EXTRA%03d.WAV", n);
    entries.push_back(name);
  }
  entries.insert(entries.end(), {"PROPLOUD.WAV", "PROPSOFT.WAV"});
  std::string screen = list_screens(run_menu("1\nX\n"))[0];
  EXPECT_EQ(screen, list_screen(entries));
  for (const char* line : {"\n9.  EXTRA009.WAV\n10.  EXTRA010", "\n99.  EXTRA099.WAV\n100.  EXTRA100",
                           "\n122.  PROPSOFT.WAV\n\nX."}) {
    EXPECT_NE(screen.find(line), std::string::npos) << line;
  }
  struct Case {
    const char* answer;
    const char* installed;  // nullptr: nothing
  };
  // 99 leaves although the list has an entry 99, which makes 98 the last one that can be chosen.
  // 123 lies past the 122 entries, yet it installs entry 12, because only its first two digits
  // count.
  for (const Case& c : {Case{"99", nullptr}, Case{"123", "EXTRA012.WAV"}, Case{"98", "EXTRA098.WAV"}}) {
    write_file(simulator_sound("prop.wav"), original("prop.wav"));
    run_menu(std::string("1\n") + c.answer + "\n");
    std::string expected = c.installed ? read_file(prop_folder() / c.installed) : original("prop.wav");
    EXPECT_TRUE(read_file(simulator_sound("prop.wav")) == expected) << c.answer;
  }
}

TEST_F(SelectSoundTest, TheWorkingCopysOwnNameIsInstalledAndKept) {
  for (const char* on_disk : {"TEMP.WAV", "temp.wav"}) {
    write_file(prop_folder() / on_disk, sound_bytes("left in the folder", 9000));
    run_menu("1\n4\n");  // A, B, C, TEMP
    EXPECT_TRUE(read_file(simulator_sound("prop.wav")) == sound_bytes("left in the folder", 9000)) << on_disk;
    EXPECT_TRUE(read_file(prop_folder() / on_disk) == sound_bytes("left in the folder", 9000)) << on_disk;
    // Removed so that the next spelling is made afresh; on a disk that ignores case, writing over
    // the file would keep the old spelling.
    fs::remove(prop_folder() / on_disk);
  }
}

// Entries that cannot be copied whole: nothing replaces the simulator's
// sound, no TEMP.WAV stays, a message says so, and the clean-up still runs.
TEST_F(SelectSoundTest, AnEntryThatCannotBeReadWholeInstallsNothing) {
  struct Case {
    const char* label;
    std::function<void(SoundDisk&)> arrange;
    const char* input;
    std::string message;
  };
  // `arrange` runs before the menu, while an `after_listing` hook runs between the listing and the
  // user's choice. So c.wav is still listed as entry 3 when it is already gone, and the listing
  // itself is written before space runs out. The 100000 bytes then left cannot hold b.Wav, and the
  // message names PROP.WAV, the file being written, instead of the entry chosen.
  const Case cases[] = {
      {"a sub-folder",
       [&](SoundDisk&) { fs::create_directory(prop_folder() / "KIT"); },
       "1\n4\n", not_replaced("KIT", "it is not a file")},
      {"a file gone since it was listed",
       [&](SoundDisk& disk) { disk.after_listing = [&] { fs::remove(prop_folder() / "c.wav"); }; },
       "1\n3\n", not_replaced("C.WAV", "it is not there")},
      {"a read error",
       [&](SoundDisk& disk) { disk.unreadable = "b.Wav"; },
       "1\n2\n", not_replaced("B.WAV", "it could not be read")},
      {"a full disk",
       [&](SoundDisk& disk) { disk.after_listing = [&] { disk.set_space_left(100000); }; },
       "1\n2\n", not_replaced("PROP.WAV", "the disk is full")},
  };
  for (const Case& c : cases) {
    HostFs host;
    SoundDisk disk(host);
    c.arrange(disk);
    std::vector<std::string> screens = list_screens(run_menu(c.input, &disk));
    ASSERT_EQ(screens.size(), 1u) << c.label;
    // The prompt ends without a line break, so the message must follow it directly; anything
    // printed between them fails the check.
    EXPECT_NE(screens[0].find("press Enter?" + c.message), std::string::npos)
        << c.label << ": " << screens[0];
    EXPECT_EQ(read_file(simulator_sound("prop.wav")), original("prop.wav")) << c.label;
    for (const std::string& name : names_in(prop_folder())) {
      EXPECT_TRUE(name != "TEMP.WAV" && !is_temp_name(name)) << c.label << ": " << name;
    }
    EXPECT_FALSE(fs::exists(home() / "SOUND.LST")) << c.label;
    // Undoes what a case did to the folder: a KIT left behind would stay in the later lists, and
    // the vanished c.wav must be there again. Removing a KIT that does not exist does nothing.
    fs::remove_all(prop_folder() / "KIT");
    write_file(prop_folder() / "c.wav", sound_bytes("c", 70000));
  }
}

// Words that no listing writes: each is listed as read, and choosing it
// opens nothing outside the sound folder and installs nothing.
TEST_F(SelectSoundTest, AWordOfADamagedListingIsListedButNeverOpenedAsAPath) {
  write_file(home() / "SECRET.WAV", "not a sound of the sound folder");
  // Seen from the sound folder, the first and third words lead to the file just written in home,
  // one with each kind of slash. SECRETSECRET has 12 characters where an 8.3 name allows 8, and
  // CON is a DOS device.
  const Names words = {"..\\SPDATA\\SECRET.WAV", "..", "../SPDATA/SECRET.WAV",
                       "SECRETSECRET.WAV", "CON"};
  HostFs host;
  SoundDisk disk(host);
  std::string damaged;
  for (const std::string& word : words) damaged += word + "\r\n";
  // The hook stays set for the whole loop, so each run's fresh listing is overwritten before the
  // list is drawn from it.
  disk.after_listing = [&] { write_file(home() / "SOUND.LST", damaged); };
  for (size_t n = 1; n <= words.size(); ++n) {
    std::vector<std::string> screens = list_screens(run_menu("1\n" + std::to_string(n) + "\n", &disk));
    ASSERT_EQ(screens.size(), 1u);
    // The whole screen is compared, so a copy message or any other extra output would also fail.
    EXPECT_EQ(screens[0], list_screen(words) + "The sound was not replaced: " + words[n - 1] +
                              ": it is not a file name of the sound folder.\n");
    EXPECT_EQ(read_file(simulator_sound("prop.wav")), original("prop.wav")) << words[n - 1];
  }
}

TEST_F(SelectSoundTest, ACrashAtAnyInstantLeavesTheOldOrTheNewSoundAndTheSource) {
  const std::string chosen = read_file(prop_folder() / "b.Wav");
  HostFs host;
  FaultyFs dying(host);
  test::at_every_fault_point(dying, test::Fault::kCrash, [&](int64_t) {
    run_menu("1\n2\n", &dying);
    std::string after = read_file(simulator_sound("prop.wav"));
    // Read straight from the host's disk. The sound must be wholly the old or wholly the new one,
    // never a mixture or a part.
    EXPECT_TRUE(after == original("prop.wav") || after == chosen);
    EXPECT_TRUE(read_file(prop_folder() / "b.Wav") == chosen);
    if (fs::exists(prop_folder() / "TEMP.WAV")) {
      EXPECT_TRUE(read_file(prop_folder() / "TEMP.WAV") == chosen);
    }
    if (!dying.crashed()) return;
    // After a crash the clean-up may not have run, so leftovers are removed here and the original
    // sound is put back before the next crash point.
    for (const fs::path& folder : {prop_folder(), root() / "sound", home()}) {
      for (const std::string& name : names_in(folder)) {
        if (name == "TEMP.WAV" || name == "SOUND.LST" || is_temp_name(name)) fs::remove(folder / name);
      }
    }
    write_file(simulator_sound("prop.wav"), original("prop.wav"));
  });
}

}  // namespace
}  // namespace tarnwick::sound_test
