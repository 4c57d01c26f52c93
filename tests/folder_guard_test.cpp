// The guarded folder change: a folder that cannot be entered leaves the
// program home, and the guard hands on the cause the move met.
#include "menu/folder_guard.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

TEST(FolderGuard, AFolderNotEnteredLeavesTheProgramHomeAndNamesWhy) {
  test::TempDir dir;
  test::write_file(dir.path() / "HOME" / "A_FILE", "a file");
  std::filesystem::create_directories(dir.path() / "HOME" / "CLOSED" / "INNER");
  HostFs host;
  FaultyFs faulty(host);
  faulty.fail_calls(FaultyFs::Call::kList, "CLOSED", EACCES);
  struct Case {
    const char* path;
    Cause cause;
  };
  const Case cases[] = {
      {"missing", Cause::kNotFound},
      {"a_file", Cause::kNotAFolder},
      {"closed\\inner", Cause::kAccessDenied},
  };
  for (const Case& c : cases) {
    test::Session session(dir.path(), "", &faulty);
    ASSERT_TRUE(session.dos.change_dir("home"));
    const std::string home = session.dos.current_dir();
    FolderGuard guard(session.dos);
    EXPECT_EQ(guard.enter_folder(c.path).cause, c.cause) << c.path;
    EXPECT_EQ(session.dos.current_dir(), home) << c.path;
    EXPECT_EQ(session.output(), "") << c.path;
  }
}

}  // namespace
}  // namespace tarnwick
