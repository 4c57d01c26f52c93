// What the tests of `--add` share: a set-up FS5 root with its archive
// beside it (outside the root, as a download would be), the command run
// in-process on it, and the whole tree as a map to compare before and
// after.
#ifndef TARNWICK_TESTS_ADD_FIXTURE_H_
#define TARNWICK_TESTS_ADD_FIXTURE_H_

#include <filesystem>
#include <map>
#include <string>

#include "fs5_root.h"
#include "shell/add_command.h"
#include "test_support.h"
#include "testing/zip_writer.h"

namespace tarnwick::test {

// Every entry below `root` by its path there ("NEWFILES/NEWPANEL/PANEL_01/X.PNL"):
// a file's bytes, "(folder)", or "(link)".
inline std::map<std::string, std::string> whole_tree(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
    std::string name = fs::relative(it->path(), root).generic_string();
    tree[name] = it->is_symlink()        ? "(link)"
                 : it->is_regular_file() ? read_file(it->path())
                                         : "(folder)";
  }
  return tree;
}

struct AddOutcome {
  int status = -1;
  std::string output;
};

// A set-up FS5 root, with a place for archives beside it (`beside_root() / "in"`).
class AddFixture : public SetUpRoot {
 public:
  AddFixture() { std::filesystem::create_directories(beside_root() / "in"); }
  // Writes `bytes` as archive `name` beside the root; its host path.
  std::string archive(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = beside_root() / "in" / name;
    write_file(path, bytes);
    return path.string();
  }
  AddOutcome add(const std::string& source, AddAs as = AddAs::kAny, int to = 0,
                 bool dry_run = false, RawFs* raw = nullptr,
                 FreeSpaceProbe free_space = nullptr) const {
    Session session(root(), "", raw);
    AddRequest request{source, as, to, dry_run};
    AddOutcome outcome;
    outcome.status = run_add(session.dos, request, free_space);
    outcome.output = session.output();
    return outcome;
  }
};

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTS_ADD_FIXTURE_H_
