// Host path syntax, for the host this is built for.
#include "platform/host_path.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Runs a table of absolute paths, chosen for the host at compile time, through the functions that
// split, join and compare host paths. Two tests walk the whole table, and the third builds its own
// folders on top of the first row. A root is its own parent and has an empty base name, so
// climbing by parents comes to rest there.
struct PathCase {
  const char* path;
  const char* parent;
  const char* base_name;
};

#ifdef _WIN32
// Drives, shares and long-path forms, with either separator.
constexpr PathCase kPaths[] = {
    {"C:\\FS5\\PANELS", "C:\\FS5", "PANELS"},
    {"C:\\FS5", "C:\\", "FS5"},
    {"C:\\", "C:\\", ""},
    {"c:/fs5/panels", "c:/fs5", "panels"},
    {"\\\\server\\share\\FS5", "\\\\server\\share\\", "FS5"},
    {"\\\\server\\share\\", "\\\\server\\share\\", ""},
    {"\\\\?\\C:\\FS5\\X", "\\\\?\\C:\\FS5", "X"},
    {"\\\\?\\C:\\FS5", "\\\\?\\C:\\", "FS5"},
    {"\\\\?\\C:\\", "\\\\?\\C:\\", ""},
    {"\\\\?\\UNC\\server\\share\\FS5", "\\\\?\\UNC\\server\\share\\", "FS5"},
};
#else
constexpr PathCase kPaths[] = {
    {"/home/a/FS5/PANELS", "/home/a/FS5", "PANELS"},
    {"/FS5", "/", "FS5"},
    {"/", "/", ""},
    {"/home/a\\b", "/home", "a\\b"},  // a backslash is part of a name here
};
#endif

TEST(HostPath, ParentsStopAtTheTopOfTheFileSystem) {
  for (const PathCase& c : kPaths) {
    EXPECT_EQ(host_parent(c.path), c.parent) << c.path;
    EXPECT_EQ(host_base_name(c.path), c.base_name) << c.path;
  }
}

// Roots matter most here: "/" joined must give back exactly "/" as its parent, with no separator
// doubled or lost.
TEST(HostPath, JoinedNamesGoBackToTheirFolder) {
  for (const PathCase& c : kPaths) {
    std::string joined = join_host(c.path, "CESN_S.PNL");
    EXPECT_EQ(host_base_name(joined), "CESN_S.PNL") << c.path;
    EXPECT_EQ(host_parent(joined), c.path) << c.path;
    EXPECT_TRUE(host_path_within(joined, c.path)) << c.path;
  }
}

TEST(HostPath, WithinGoesByWholeComponents) {
  std::string root = join_host(kPaths[0].path, "FS5");
  std::string newfiles = join_host(root, "NEWFILES");
  EXPECT_TRUE(host_path_within(newfiles, root));
  EXPECT_TRUE(host_path_within(root, root));
  EXPECT_TRUE(host_path_within(join_host(newfiles, "SPDATA"), newfiles));
  // NEWFILES2 begins with every character of NEWFILES yet is its sibling, so a plain prefix
  // comparison would wrongly pass.
  EXPECT_FALSE(host_path_within(newfiles + "2", newfiles));
  EXPECT_FALSE(host_path_within(root, newfiles));
}

}  // namespace
}  // namespace tarnwick
