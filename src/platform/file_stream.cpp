/*
 * Reads files through a 64 KiB chunk and writes them through a buffer into a temporary file that
 * takes its final name only on closing. On the input side the reading methods look at the next
 * byte with peek(), which calls fill() when the chunk is used up. On the output side write()
 * collects text, flush_buffer() passes it on, and close() either commits the temporary or abandons
 * it. Failures stick: once failed_ is set, reads return empty values and writes do nothing, so a
 * caller may check at the end.
 */
#include "platform/file_stream.h"

#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_view.h"

namespace tarnwick {
namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr char kEndOfFile = 26;

// Takes an int so that the -1 from peek() counts as not white, which ends the loop in
// skip_white().
bool is_white(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

}  // namespace

InFile::InFile(RawFs& fs, const std::string& host_path, StreamMode mode)
    : fs_(&fs), mode_(mode) {
  handle_ = fs.open_read(host_path);
  failed_ = handle_ < 0;
  // A stream that failed to open starts as ended, so fill() never reads from the invalid handle.
  ended_ = failed_;
  cause_ = failed_ ? cause_of_read_error(fs.last_error()) : Cause::kNone;
}

InFile::InFile(InFile&& other) noexcept { *this = std::move(other); }

InFile& InFile::operator=(InFile&& other) noexcept {
  if (this != &other) {
    close();
    fs_ = other.fs_;
    // The source gives up the handle, so closing it later cannot close the file under its new
    // owner.
    handle_ = std::exchange(other.handle_, -1);
    mode_ = other.mode_;
    failed_ = other.failed_;
    ended_ = other.ended_;
    cause_ = other.cause_;
    buffer_ = std::move(other.buffer_);
    filled_ = std::exchange(other.filled_, 0);
    position_ = other.position_;
  }
  return *this;
}

void InFile::close() {
  if (handle_ >= 0) fs_->close(handle_);
  handle_ = -1;
  ended_ = true;
}

// Overwrites the chunk, so it may be called only when every byte in it has been used.
bool InFile::fill() {
  if (ended_) return false;
  if (!buffer_) buffer_.reset(new char[kChunk]);
  long got = fs_->read(handle_, buffer_.get(), kChunk);
  if (got <= 0) {
    if (got < 0) {
      // Not the end of the file: what follows could not be read.
      cause_ = cause_of_read_error(fs_->last_error());
      failed_ = true;
    }
    filled_ = 0;
    position_ = 0;
    ended_ = true;
    return false;
  }
  filled_ = static_cast<size_t>(got);
  position_ = 0;
  return true;
}

// Leaves the byte in place; callers advance position_ themselves. In text mode each carriage
// return is dropped, even a lone one, and the end mark discards the rest of the chunk and ends the
// stream for good.
int InFile::peek() {
  for (;;) {
    while (position_ < filled_) {
      char c = buffer_[position_];
      if (mode_ == StreamMode::kText) {
        if (c == '\r') {
          ++position_;
          continue;
        }
        if (c == kEndOfFile) {
          ended_ = true;
          filled_ = 0;
          position_ = 0;
          return -1;
        }
      }
      // Without the cast, byte 255 could come out as -1 and pass for the end.
      return static_cast<unsigned char>(c);
    }
    if (!fill()) return -1;
  }
}

void InFile::skip_white() {
  while (is_white(peek())) ++position_;
}

std::string InFile::read_word() {
  std::string word;
  if (failed_) return word;
  skip_white();
  for (int c = peek(); c >= 0 && !is_white(c); c = peek()) {
    word.push_back(static_cast<char>(c));
    ++position_;
  }
  // Running out of input sets failed_ but leaves cause_ alone, so a plain end can be told from a
  // read error. A read error inside a word returns the part read so far, with failed_ already set
  // by fill().
  if (word.empty()) failed_ = true;
  return word;
}

char InFile::read_char() {
  if (failed_) return '\0';
  skip_white();
  int c = peek();
  if (c < 0) {
    failed_ = true;
    return '\0';
  }
  ++position_;
  return static_cast<char>(c);
}

int InFile::read_raw_char() {
  if (failed_) return -1;
  int c = peek();
  if (c < 0) {
    failed_ = true;
    return -1;
  }
  ++position_;
  return c;
}

OutFile::OutFile(RawFs& fs, const std::string& final_path, StreamMode mode,
                 Durability durability, FileView* noted_in)
    : fs_(&fs),
      mode_(mode),
      durability_(durability),
      noted_in_(noted_in),
      closed_(false),
      cause_(Cause::kNone),
      final_path_(final_path) {
  handle_ = create_temp_in(fs, host_parent(final_path), &temp_path_);
  failed_ = handle_ < 0;
  if (failed_) cause_ = cause_of_error(fs.last_error());
}

OutFile::OutFile(OutFile&& other) noexcept { *this = std::move(other); }

OutFile& OutFile::operator=(OutFile&& other) noexcept {
  if (this != &other) {
    // Whatever this stream had written but not closed is given up before it takes over the other
    // one.
    abandon();
    fs_ = other.fs_;
    handle_ = std::exchange(other.handle_, -1);
    mode_ = other.mode_;
    durability_ = other.durability_;
    noted_in_ = other.noted_in_;
    failed_ = other.failed_;
    closed_ = std::exchange(other.closed_, true);
    committed_ = other.committed_;
    cause_ = other.cause_;
    temp_path_ = std::move(other.temp_path_);
    final_path_ = std::move(other.final_path_);
    buffer_ = std::move(other.buffer_);
  }
  return *this;
}

void OutFile::write(std::string_view text) {
  if (failed_) return;
  if (mode_ == StreamMode::kBytes) {
    buffer_.append(text);
  } else {
    for (char c : text) {
      // "a\nb" goes out as four bytes. Text for this mode should carry bare line feeds, since a
      // "\r\n" would become "\r\r\n".
      if (c == '\n') buffer_.push_back('\r');
      buffer_.push_back(c);
    }
  }
  // Write errors surface only here or in close(), so a quiet write() does not mean the text has
  // reached the file.
  if (buffer_.size() >= kChunk) flush_buffer();
}

void OutFile::write_int(long value) { write(std::to_string(value)); }

void OutFile::fail(Cause cause) {
  // The first known cause is kept; later failures are often only its consequences.
  if (!failed_ || cause_ == Cause::kNone) cause_ = cause;
  failed_ = true;
}

bool OutFile::flush_buffer() {
  if (failed_) return false;
  if (!buffer_.empty() && !fs_->write(handle_, buffer_.data(), buffer_.size())) {
    fail(cause_of_error(fs_->last_error()));
  }
  buffer_.clear();
  return !failed_;
}

void OutFile::abandon() {
  // After a commit this does nothing, so the finished file and committed_ stay as they are.
  if (closed_) return;
  closed_ = true;
  committed_ = false;
  if (handle_ >= 0) abandon_temp(*fs_, handle_, temp_path_);
  handle_ = -1;
}

Outcome OutFile::close_outcome() const {
  if (committed_) return Outcome::success();
  // Covers a stream abandoned without any error, which has no cause of its own but still did not
  // produce its file.
  return Outcome::failure(cause_ == Cause::kNone ? Cause::kWriteError : cause_);
}

Outcome OutFile::close() {
  // A repeated close() gives the first answer again and commits nothing twice.
  if (closed_) return close_outcome();
  if (handle_ < 0 || !flush_buffer()) {
    abandon();
    return close_outcome();
  }
  closed_ = true;
  Outcome put = commit_temp(*fs_, handle_, temp_path_, final_path_,
                            durability_ == Durability::kDurable);
  // commit_temp has had the handle, so it is forgotten here without another close.
  handle_ = -1;
  committed_ = put.ok();
  if (!committed_) fail(put.cause);
  if (noted_in_ != nullptr) {
    std::string folder = host_parent(final_path_);
    if (committed_) {
      noted_in_->note_added(folder, std::string(host_base_name(final_path_)), EntryKind::kFile);
    } else {
      noted_in_->forget_below(folder);  // perhaps in place, perhaps not
    }
  }
  return close_outcome();
}

}  // namespace tarnwick
