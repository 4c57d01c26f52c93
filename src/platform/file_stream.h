// Reading and writing the program's own files, in DOS text or byte form.
//
// InFile reads the whole-file forms the program needs: a word (white space
// skipped, then up to the next white space), a character (white space
// skipped), a raw character. In text form every
// carriage return is dropped and a byte 26 ends the file. A read that meets
// the end without taking anything fails the stream; a failed stream stays
// failed, and a stream whose open failed starts failed. A read error fails
// the stream too, but is no end of the file: `outcome()` names it, so a
// caller that must not lose anything can tell a whole file from part of one.
//
// OutFile gathers what is written (in text form a line feed becomes CR LF)
// in a hidden temporary file beside its target; `close()` puts it in place
// whole and says whether all of it was written. A durable stream is put in
// place durably (flushed, renamed, folder flushed, atomic_file.h), so its
// file survives a power cut once `close()` succeeds; a volatile one only by
// the rename, for files nothing relies on after a power cut (listings,
// working copies) and for those that a durable replacement flushes next
// (Dos::replace_file). If anything failed, the target keeps what it had. Only that explicit close puts the file in place: a stream that is
// dropped without it (an early return) removes its temporary file and
// leaves the target as it was.
#ifndef TARNWICK_PLATFORM_FILE_STREAM_H_
#define TARNWICK_PLATFORM_FILE_STREAM_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "platform/raw_fs.h"

namespace tarnwick {

enum class StreamMode { kText, kBytes };

// Whether an output file must reach the disk before its stream's close()
// returns.
enum class Durability { kDurable, kVolatile };

class FileView;

class InFile {
 public:
  // A stream that failed to open, for `cause`.
  InFile() = default;
  explicit InFile(Cause cause) : cause_(cause) {}
  InFile(RawFs& fs, const std::string& host_path, StreamMode mode);
  InFile(InFile&& other) noexcept;
  InFile& operator=(InFile&& other) noexcept;
  InFile(const InFile&) = delete;
  InFile& operator=(const InFile&) = delete;
  ~InFile() { close(); }

  bool failed() const { return failed_; }
  // Success, or why the file could not be opened or read to its end: a
  // stream that failed to open always names a cause.
  Outcome outcome() const { return {cause_}; }

  std::string read_word();
  // The next non-white character, or '\0' (and failed) at the end.
  char read_char();
  // The next byte, or -1 (and failed) at the end.
  int read_raw_char();

  void close();

 private:
  // The next byte without taking it, or -1 at the end.
  int peek();
  void skip_white();
  bool fill();

  RawFs* fs_ = nullptr;
  int handle_ = -1;
  StreamMode mode_ = StreamMode::kText;
  bool failed_ = true;
  bool ended_ = true;
  Cause cause_ = Cause::kNotFound;
  // Made at the first read and never cleared: a short file touches only
  // the pages its bytes land in. `filled_` of its bytes hold the file's.
  std::unique_ptr<char[]> buffer_;
  size_t filled_ = 0;
  size_t position_ = 0;
};

class OutFile {
 public:
  // A stream that failed to open, for `cause`.
  OutFile() = default;
  explicit OutFile(Cause cause) : cause_(cause) {}
  // Prepares to replace (or create) the file at `final_path`. When
  // `noted_in` is given, the file put in place is noted in that view's
  // listing of its folder.
  OutFile(RawFs& fs, const std::string& final_path, StreamMode mode,
          Durability durability = Durability::kDurable, FileView* noted_in = nullptr);
  OutFile(OutFile&& other) noexcept;
  // Drops what this stream held unclosed, then takes over `other`.
  OutFile& operator=(OutFile&& other) noexcept;
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;
  // Without a `close()` before, the target stays as it was.
  ~OutFile() { abandon(); }

  bool failed() const { return failed_; }
  // Success so far (or, after `close()`, the file is in place), or the
  // cause of the first failure.
  Outcome outcome() const { return {cause_}; }

  void write(std::string_view text);
  void write(char c) { write(std::string_view(&c, 1)); }
  void write_int(long value);

  // Puts the file in place; success only when every byte was written (and,
  // for a durable stream, reached the disk), else the cause of the first
  // failure. A second call changes nothing and returns the first call's
  // answer.
  Outcome close();

 private:
  bool flush_buffer();
  // What close() answers: success once the file is in place.
  Outcome close_outcome() const;
  // Removes the temporary file of a stream that was not closed.
  void abandon();
  void fail(Cause cause);

  RawFs* fs_ = nullptr;
  int handle_ = -1;
  StreamMode mode_ = StreamMode::kText;
  Durability durability_ = Durability::kDurable;
  FileView* noted_in_ = nullptr;
  bool failed_ = true;
  bool closed_ = true;
  bool committed_ = false;
  Cause cause_ = Cause::kNotFound;
  std::string temp_path_;
  std::string final_path_;
  std::string buffer_;
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_FILE_STREAM_H_
