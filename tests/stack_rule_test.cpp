// The stack rule, against a small model: seeded random sequences of panel
// Changes and restores, aircraft installs and removals and sound installs
// and restores, over add-ons whose names overlap each other and the
// simulator's own files (a special picture and texture with backups among
// them), each run through the whole program. After every step every file
// of the simulator's folders is the version of the topmost unit still
// installed that brought it, else the simulator's own, else absent; and
// the records say what is installed. The seed is printed; set
// TARNWICK_MODEL_SEED to replay one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "record_files.h"
#include "test_support.h"
#include "writing_paths.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;
using Tree = std::map<std::string, std::string>;  // "PANELS/NAME" -> bytes

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The simulator's folders with names in upper case, as the model keeps them.
Tree tree_of(const fs::path& root) {
  Tree tree;
  for (const auto& [name, bytes] : test::simulator_tree(root)) tree[upper(name)] = bytes;
  return tree;
}

// One add-on unit's files: "PANELS/RADIO.GAU" -> bytes.
using UnitFiles = std::map<std::string, std::string>;

// The model: for every name, the units that brought it, bottom first.
struct Model {
  Tree originals;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> stacks;
  std::map<char, int> panel_of;  // plane type -> folder (absent: its own)
  std::map<int, bool> slot_installed;
  bool sound_installed = false;

  void put_in(const std::string& unit, const UnitFiles& files) {
    for (const auto& [name, bytes] : files) {
      auto& stack = stacks[name];
      std::erase_if(stack, [&](const auto& layer) { return layer.first == unit; });
      stack.emplace_back(unit, bytes);
    }
  }
  void take_out(const std::string& unit) {
    for (auto& [name, stack] : stacks) {
      std::erase_if(stack, [&](const auto& layer) { return layer.first == unit; });
    }
  }
  bool folder_in_use(int folder) const {
    for (const auto& [type, used] : panel_of) {
      if (used == folder) return true;
    }
    return false;
  }
  Tree expected() const {
    Tree tree = originals;
    for (const auto& [name, stack] : stacks) {
      if (!stack.empty()) {
        tree[name] = stack.back().second;
      } else if (!originals.count(name)) {
        tree.erase(name);
      }
    }
    return tree;
  }
};

constexpr char kTypes[] = {'A', 'B', 'C'};
constexpr const char* kPanelFiles[] = {"CESN_S.PNL", "SCHW_S.PNL", "LEAR_S.PNL"};
constexpr int kFolders = 4;
constexpr int kSlots = 3;

class StackRuleTest : public ::testing::Test, public test::SetUpRoot {
 protected:
  StackRuleTest() {
    write_file(root() / "panels" / "radio.gau", "the simulator's own radio");
    write_file(root() / "pilots" / "foo.air", "the simulator's own foo");
    // Panel folders: each its panel file, a gauge of its own, and names
    // shared with others and with the simulator.
    const std::vector<std::vector<std::string>> shared = {
        {"PANELS/RADIO.GAU", "PANELS/SHARED.GAU", "PANELS/T_ATTIT.PIX"},
        {"PANELS/RADIO.GAU", "TEXTURE/CESSNA.PAN", "PILOTS/PILOT.STN"},
        {"PANELS/SHARED.GAU", "PANELS/T_ATTIT.PIX", "PILOTS/PILOT.STN"},
        {"PANELS/SHARED.GAU", "TEXTURE/CESSNA.PAN", "PANELS/RADIO.GAU"},
    };
    for (int folder = 1; folder <= kFolders; ++folder) {
      std::string tag = std::to_string(folder);
      fs::path path = panel_folder(folder);
      write_file(path / ("P" + tag + ".PNL"), "panel " + tag + "\r\n");
      UnitFiles& files = panel_files_[folder];
      files["PANELS/OWN" + tag + ".GAU"] = "own gauge of " + tag;
      for (const std::string& name : shared[static_cast<size_t>(folder - 1)]) {
        files[name] = name + " of folder " + tag;
      }
      for (const auto& [name, bytes] : files) write_file(path / name.substr(name.find('/') + 1), bytes);
    }
    // Slots: the same aircraft file (over the simulator's own) and a
    // shared texture, each with a first texture of its own.
    for (int slot = 1; slot <= kSlots; ++slot) {
      std::string tag = std::to_string(slot);
      fs::path path = slot_folder(slot);
      UnitFiles& files = slot_files_[slot];
      files["PILOTS/FOO.AIR"] = "foo of slot " + tag;
      files["TEXTURE/FOO" + tag + ".0AF"] = "first texture of slot " + tag;
      files["TEXTURE/SHARED.1AF"] = "shared texture of slot " + tag;
      for (const auto& [name, bytes] : files) write_file(path / name.substr(name.find('/') + 1), bytes);
    }
    for (int sound = 1; sound <= 2; ++sound) {
      write_file(prop_folder() / ("S" + std::to_string(sound) + ".WAV"),
                 "propeller sound " + std::to_string(sound));
    }
    model_.originals = tree_of(root());
  }

  // Takes the panel of type `letter` out of the model, and its folder's
  // shared files when no other type uses them and `next_folder` is not it.
  void take_out_type(char letter, int next_folder) {
    auto had = model_.panel_of.find(letter);
    if (had == model_.panel_of.end()) return;
    int old = had->second;
    model_.panel_of.erase(had);
    model_.take_out(std::string("TYPE_") + letter);
    if (!model_.folder_in_use(old) && old != next_folder) model_.take_out(panel_unit(old));
  }
  // Changes type `type` (index) to folder `folder`, in program and model.
  std::string change(size_t type, int folder) {
    char letter = kTypes[type];
    take_out_type(letter, folder);
    model_.panel_of[letter] = folder;
    model_.put_in(panel_unit(folder), panel_files_[folder]);
    model_.put_in(std::string("TYPE_") + letter,
                  {{std::string("PANELS/") + kPanelFiles[type], "panel " + std::to_string(folder) + "\r\n"}});
    return "1\n" + std::string(1, letter) + "C" + std::to_string(folder) + "\nX\nX\n";
  }
  std::string restore(size_t type) {
    char letter = kTypes[type];
    take_out_type(letter, 0);
    return "1\n" + std::string(1, letter) + "RX\nX\n";
  }
  std::string toggle_slot(int slot) {
    std::string unit = test::numbered_name("PLANE", slot);
    if (model_.slot_installed[slot]) {
      model_.take_out(unit);
    } else {
      model_.put_in(unit, slot_files_[slot]);
    }
    model_.slot_installed[slot] = !model_.slot_installed[slot];
    return "3\n" + std::to_string(slot) + "\nX\nX\n";
  }
  std::string install_sound(int sound) {
    model_.put_in("SOUND_P", {{"SOUND/PROP.WAV", "propeller sound " + std::to_string(sound)}});
    model_.sound_installed = true;
    return "2\n1\n" + std::to_string(sound) + "\nX\n";
  }
  std::string restore_sound() {
    model_.take_out("SOUND_P");
    model_.sound_installed = false;
    return "2\n3\nX\n";
  }

  static std::string panel_unit(int folder) { return test::numbered_name("PANEL", folder); }

  std::string modelled_plane_dat() const {
    std::map<char, std::string> records;
    for (const auto& [letter, folder] : model_.panel_of) {
      records[letter] = std::to_string(folder) + " P" + std::to_string(folder) + ".PNL";
    }
    return test::expected_plane_dat(records);
  }
  std::string expected_marks() const {
    std::string marks;
    for (int slot = 1; slot <= 80; ++slot) {
      auto found = model_.slot_installed.find(slot);
      marks += found != model_.slot_installed.end() && found->second ? 'X' : '-';
    }
    return marks;
  }
  std::string marks_now() const {
    std::string text = read_file(home() / "AIRCRAFT.DAT");
    std::string marks;
    for (char c : text) {
      if (c == 'X' || c == '-') marks += c;
    }
    return marks;
  }

  Model model_;
  std::map<int, UnitFiles> panel_files_;
  std::map<int, UnitFiles> slot_files_;
};

TEST_F(StackRuleTest, RandomSequencesKeepEveryFileAsTheTopmostInstalledUnitHasIt) {
  const char* chosen = std::getenv("TARNWICK_MODEL_SEED");
  unsigned seed = chosen != nullptr ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))
                                    : std::random_device{}();
  std::cout << "model seed " << seed << " (TARNWICK_MODEL_SEED=" << seed << " repeats it)\n";
  SCOPED_TRACE("model seed " + std::to_string(seed));
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 60; ++step) {
    std::string input;
    switch (pick(6)) {
      case 0:
      case 1: input = change(static_cast<size_t>(pick(3)), 1 + pick(kFolders)); break;
      case 2: input = restore(static_cast<size_t>(pick(3))); break;
      case 3:
      case 4: input = toggle_slot(1 + pick(kSlots)); break;
      default: input = pick(2) ? install_sound(1 + pick(2)) : restore_sound(); break;
    }
    std::string output = test::run_program_in(root(), input);
    SCOPED_TRACE("step " + std::to_string(step) + ": " + input);
    ASSERT_EQ(output.find(" was not "), std::string::npos) << output;
    ASSERT_EQ(tree_of(root()), model_.expected());
    ASSERT_EQ(read_file(home() / "PLANE.DAT"), modelled_plane_dat());
    ASSERT_EQ(marks_now(), expected_marks());
  }
  // And everything out again gives the simulator back as it was.
  for (size_t type = 0; type < 3; ++type) test::run_program_in(root(), restore(type));
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (model_.slot_installed[slot]) test::run_program_in(root(), toggle_slot(slot));
  }
  test::run_program_in(root(), restore_sound());
  EXPECT_EQ(tree_of(root()), model_.originals);
}

}  // namespace
}  // namespace tarnwick
