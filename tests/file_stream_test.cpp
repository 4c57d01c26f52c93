/*
 * Tests the input and output streams on real files in a temporary folder. A reader goes on until a
 * read fails, and its outcome then tells the end of the file from an error. A writer leaves its
 * target alone until it is closed, so old content survives a dropped stream, a failed write or a
 * crash. A wrapper around the host file system injects the faults and keeps track of what has not
 * been flushed.
 */
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "test_support.h"
#include "testing/faulty_fs.h"

namespace tarnwick {
namespace {

class FileStreamTest : public ::testing::Test {
 protected:
  // Every call writes the same IN.TXT, so a test finishes with one stream before it opens the
  // next.
  InFile open(std::string_view content, StreamMode mode = StreamMode::kText) {
    test::write_file(dir_.path() / "IN.TXT", content);
    return InFile(fs_, (dir_.path() / "IN.TXT").string(), mode);
  }
  std::string out_path() const { return (dir_.path() / "OUT.TXT").string(); }

  test::TempDir dir_;
  HostFs fs_;
};

TEST_F(FileStreamTest, TextReadsDropCarriageReturnsAndStopAtByte26) {
  // The literal is split because a hex escape takes in every hex digit that follows: joined up,
  // the "af" of "after" would become part of "\x1a". The lone carriage return before "e" is
  // dropped as well.
  InFile in = open("ab\r\ncd\re\x1a" "after");
  std::string seen;
  // The stream fails only when a read finds nothing, so each character is read first and used
  // after the check.
  for (int c = in.read_raw_char(); !in.failed(); c = in.read_raw_char()) {
    seen.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(seen, "ab\ncde");
}

TEST_F(FileStreamTest, ByteReadsTakeEverything) {
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  InFile in = open(std::string("a\r\x1a\0b", 5), StreamMode::kBytes);
  std::string seen;
  for (int c = in.read_raw_char(); !in.failed(); c = in.read_raw_char()) {
    seen.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(seen, std::string("a\r\x1a\0b", 5));
}

// A file read in several chunks reads as one: nothing of an earlier
// chunk shows again after a short one, and byte 26 ends the text anywhere.
TEST_F(FileStreamTest, FilesLongerThanAReadComeWhole) {
  const std::string long_text = std::string(100000, 'p') + "\r\nend";
  std::string seen;
  // The file has 170,006 bytes: 100,005 of text, the byte 26 and 70,000 that must not show. The
  // text read gives 100,004, one less than was written, for the dropped carriage return.
  InFile in = open(long_text + "\x1a" + std::string(70000, 'q'));
  for (int c = in.read_raw_char(); !in.failed(); c = in.read_raw_char()) {
    seen.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(seen, std::string(100000, 'p') + "\nend");
  InFile bytes = open(long_text, StreamMode::kBytes);
  seen.clear();
  for (int c = bytes.read_raw_char(); !bytes.failed(); c = bytes.read_raw_char()) {
    seen.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(seen, long_text);
}

TEST_F(FileStreamTest, WordsAndCharactersSkipWhiteSpaceAndFailAtTheEnd) {
  InFile in = open("  A 0 Default\r\n&");
  EXPECT_EQ(in.read_char(), 'A');
  EXPECT_EQ(in.read_word(), "0");
  EXPECT_EQ(in.read_word(), "Default");
  EXPECT_EQ(in.read_word(), "&");
  EXPECT_FALSE(in.failed());  // the last word ended at the end of file
  EXPECT_EQ(in.read_word(), "");
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(in.read_char(), '\0');  // a failed stream stays failed
}

TEST_F(FileStreamTest, MissingFileStartsFailed) {
  InFile in(fs_, (dir_.path() / "NONE").string(), StreamMode::kText);
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(in.read_word(), "");
}

TEST_F(FileStreamTest, TextWritesGetDosLineEnds) {
  OutFile out(fs_, out_path(), StreamMode::kText);
  out.write("A 0 Default\n&");
  EXPECT_TRUE(out.close());
  // Only "\n" is changed; no line end is added after the last character.
  EXPECT_EQ(test::read_file(out_path()), "A 0 Default\r\n&");
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"OUT.TXT"});
}

TEST_F(FileStreamTest, NothingReplacesTheTargetBeforeClose) {
  test::write_file(out_path(), "old");
  OutFile out(fs_, out_path(), StreamMode::kBytes);
  out.write("new");
  EXPECT_EQ(test::read_file(out_path()), "old");
  EXPECT_TRUE(out.close());
  EXPECT_EQ(test::read_file(out_path()), "new");
}

TEST_F(FileStreamTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  test::write_file(out_path(), "old content");
  FaultyFs full(fs_);
  full.fail_writes_from(1);
  OutFile out(full, out_path(), StreamMode::kText);
  // `write` reports nothing by itself here; the failure comes out when the stream is closed.
  out.write(std::string(200000, 'x'));
  EXPECT_FALSE(out.close());
  EXPECT_EQ(test::read_file(out_path()), "old content");
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"OUT.TXT"});
}

TEST_F(FileStreamTest, ACrashAtAnyChangeLeavesOldOrNewNeverTorn) {
  const std::string new_content(150000, 'n');
  FaultyFs dying(fs_);
  // The body runs again for each point at which a crash can strike. It puts "old" back first,
  // directly on the disk and not through the dying file system, so every run starts alike.
  test::at_every_fault_point(dying, test::Fault::kCrash, [&](int64_t) {
    test::write_file(out_path(), "old");
    OutFile out(dying, out_path(), StreamMode::kBytes);
    out.write(new_content);
    // The result is not checked, since a crash may come before or after the new file is in place.
    // Either whole content is right, and a mixture is not.
    out.close();
    std::string after = test::read_file(out_path());
    EXPECT_TRUE(after == "old" || after == new_content);
  });
}

// A durable stream's file and folder are on the disk when close()
// returns; a volatile one is put in place whole but left unflushed, until
// a durable replace takes it where it is promised.
TEST_F(FileStreamTest, OnlyADurableStreamIsFlushedAtClose) {
  FaultyFs watched(fs_);
  using Paths = std::vector<std::string>;
  OutFile durable(watched, out_path(), StreamMode::kText, Durability::kDurable);
  durable.write("kept");
  ASSERT_TRUE(durable.close());
  EXPECT_EQ(watched.unflushed_files(), Paths{});
  EXPECT_EQ(watched.unflushed_folders(), Paths{});

  test::Session session(dir_.path(), "", &watched);
  OutFile scratch = session.dos.open_output("new.tmp", StreamMode::kText, Durability::kVolatile);
  scratch.write("new");
  ASSERT_TRUE(scratch.close());
  const std::string scratch_path = (dir_.path() / "NEW.TMP").string();
  // A file's content and its entry in the folder are flushed separately, so the volatile stream
  // leaves both outstanding.
  EXPECT_EQ(watched.unflushed_files(), Paths{scratch_path});
  EXPECT_EQ(watched.unflushed_folders(), Paths{dir_.str()});
  // The replace has to flush what the volatile stream left behind, or a power cut could lose
  // content that was already promised.
  ASSERT_TRUE(session.dos.replace_file("new.tmp", "out.txt"));
  EXPECT_EQ(test::read_file(out_path()), "new");
  EXPECT_EQ(watched.unflushed_files(), Paths{});
  EXPECT_EQ(watched.unflushed_folders(), Paths{});
}

TEST_F(FileStreamTest, OnlyAnExplicitCloseCommitsTheFile) {
  test::write_file(out_path(), "old");
  {
    OutFile out(fs_, out_path(), StreamMode::kText);
    out.write("half of the new con");  // and then an early return
  }
  // The stream went out of scope without `close`, which throws away what was written.
  EXPECT_EQ(test::read_file(out_path()), "old");
  OutFile replaced(fs_, out_path(), StreamMode::kText);
  replaced.write("dropped");
  replaced = OutFile(fs_, out_path(), StreamMode::kText);  // the first is dropped
  EXPECT_EQ(test::read_file(out_path()), "old");
  replaced.write("new");
  EXPECT_TRUE(replaced.close());
  EXPECT_EQ(test::read_file(out_path()), "new");
  EXPECT_EQ(test::names_in(dir_.path()), std::vector<std::string>{"OUT.TXT"});
}

TEST_F(FileStreamTest, AReadErrorIsNoEndOfTheFile) {
  std::string content;
  for (int i = 0; i < 30000; ++i) content += "word" + std::to_string(i) + "\r\n";
  test::write_file(dir_.path() / "IN.TXT", content);
  FaultyFs failing(fs_);
  // The content is 318,890 bytes, more than one read takes in, so the error strikes after some
  // words have come through.
  failing.fail_calls(FaultyFs::Call::kRead, "IN.TXT", EIO, 2);
  InFile in(failing, (dir_.path() / "IN.TXT").string(), StreamMode::kText);
  int words = 0;
  while (!in.failed()) {
    in.read_word();
    ++words;
  }
  // A whole reading would count 30,001: all 30,000 words and the last read, which finds nothing
  // and fails the stream.
  EXPECT_LT(words, 30000);
  EXPECT_EQ(in.outcome().cause, Cause::kReadError);
  // The end of a whole file is no error.
  InFile whole(fs_, (dir_.path() / "IN.TXT").string(), StreamMode::kText);
  while (!whole.failed()) whole.read_word();
  EXPECT_TRUE(whole.outcome());
  InFile missing(fs_, (dir_.path() / "NONE").string(), StreamMode::kText);
  EXPECT_EQ(missing.outcome().cause, Cause::kNotFound);
}

}  // namespace
}  // namespace tarnwick
