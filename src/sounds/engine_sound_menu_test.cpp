// The engine sound menu through its entry point on a set-up FS5 root: the
// exact screen, the answers that are ignored, leave, or restore a sound.
#include <gtest/gtest.h>

#include "shell/main_loop.h"
#include "sounds/sound_test_fixture.h"

namespace tarnwick::sound_test {
namespace {

using test::read_file;
using test::screens_of;
using test::write_file;

class EngineSoundMenuTest : public SoundTest {
 protected:
  // Both simulator sounds replaced by add-ons, so a restore shows.
  void install_add_on_sounds() {
    write_file(simulator_sound("prop.wav"), "add-on prop");
    write_file(simulator_sound("jet1.wav"), "add-on jet");
  }
};

TEST_F(EngineSoundMenuTest, TheMenuIsDrawnExactlyAndOnlyOnce) {
  EXPECT_EQ(run_menu("X\n"), "\f" + kSoundMenu);
}

TEST_F(EngineSoundMenuTest, AnswersThatNameNoActionLeaveAndChangeNothing) {
  install_add_on_sounds();
  for (const char* answer : {"X", "x", "xyz", "Xit", "99", "5", "7", "12", "50", "98", "123"}) {
    EXPECT_EQ(run_menu(std::string(answer) + "\n3\n"), "\f" + kSoundMenu) << answer;
    EXPECT_EQ(read_file(simulator_sound("prop.wav")), "add-on prop") << answer;
    EXPECT_EQ(read_file(simulator_sound("jet1.wav")), "add-on jet") << answer;
    EXPECT_EQ(test::names_in(home()).size(), 25u) << answer;  // no sound.lst
  }
}

TEST_F(EngineSoundMenuTest, WordsThatReadAsZeroAreIgnoredWithoutOutput) {
  for (const char* input : {"0\n3\n", "a 2a\n3\n", "? -1 q\n\n   \n3\n", "00 0x 3\n"}) {
    install_add_on_sounds();
    EXPECT_EQ(run_menu(input), "\f" + kSoundMenu + kOneCopied) << input;
    EXPECT_EQ(read_file(simulator_sound("prop.wav")), original("prop.wav")) << input;
  }
}

TEST_F(EngineSoundMenuTest, ThreeAndFourRestoreOneSoundFromItsBackup) {
  struct Case {
    const char* answer;
    const char* restored;
    const char* kept;
    const char* kept_content;
  };
  for (const Case& c : {Case{"3", "prop.wav", "jet1.wav", "add-on jet"},
                        Case{"4", "jet1.wav", "prop.wav", "add-on prop"}}) {
    install_add_on_sounds();
    for (int visit = 0; visit < 2; ++visit) {  // twice is the same as once
      EXPECT_EQ(run_menu(std::string(c.answer) + "\n"), "\f" + kSoundMenu + kOneCopied);
      EXPECT_EQ(read_file(simulator_sound(c.restored)), original(c.restored)) << c.answer;
      EXPECT_EQ(read_file(simulator_sound(c.kept)), c.kept_content) << c.answer;
    }
  }
}

TEST_F(EngineSoundMenuTest, AMissingBackupLeavesTheSoundAsItWas) {
  install_add_on_sounds();
  fs::remove(home() / "PROP.W_V");
  std::string output = run_menu("3\n");
  EXPECT_NE(output.find("File not found"), std::string::npos);
  EXPECT_EQ(read_file(simulator_sound("prop.wav")), "add-on prop");
}

TEST_F(EngineSoundMenuTest, MainMenuChoiceTwoOpensItAndTheMainMenuFollowsAnAction) {
  install_add_on_sounds();
  std::vector<std::string> screens = screens_of(test::run_program_in(root(), "2\n3\n"));
  // "", Stand By, main menu, this menu, main menu again.
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(screens[3], kSoundMenu + kOneCopied);
  EXPECT_EQ(screens[4], screens[2]);
  EXPECT_EQ(read_file(simulator_sound("prop.wav")), original("prop.wav"));
}

}  // namespace
}  // namespace tarnwick::sound_test
