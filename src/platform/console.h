// The text console: what the program writes, and the words and keys it reads.
//
// Output is buffered and always flushed before a read. Input comes in two
// shapes, sharing one byte stream when standard input is not a terminal:
//  - words: white space skipped, then everything up to the next white space;
//  - keys: on a terminal exactly one key, unechoed and without Enter, taken
//    straight from the terminal (words typed ahead stay buffered for the
//    next word); otherwise simply the next byte of the stream.
// When the input is exhausted (or the terminal hung up) a word read yields
// "" and `at_end()` becomes true, and a key read yields 'X', so that every
// menu leaves through its exit path. Input that is merely not there yet (a
// pipe or terminal in non-blocking mode) is waited for, never taken for
// the end.
#ifndef TARNWICK_PLATFORM_CONSOLE_H_
#define TARNWICK_PLATFORM_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// The raw device under the console.
class ConsoleIo {
 public:
  virtual ~ConsoleIo() = default;
  // Bytes read, 0 once the input has ended.
  virtual long read_input(char* buffer, size_t size) = 0;
  virtual void write_output(const char* data, size_t size) = 0;
  virtual bool input_is_terminal() const = 0;
  virtual bool output_is_terminal() const = 0;
  // Only called when the input is a terminal: one key, -1 at the end.
  virtual int read_terminal_key() = 0;
  // Only called when the output is a terminal: clears it, cursor to the
  // top left. By default ESC "[H" ESC "[2J" is written.
  virtual void clear_terminal();
};

// The process's standard input and output.
ConsoleIo& standard_console_io();

// Scripted input and captured output, for tests and benchmarks.
class ScriptedConsoleIo : public ConsoleIo {
 public:
  explicit ScriptedConsoleIo(std::string input, bool terminal = false)
      : input_(std::move(input)), terminal_(terminal) {}
  long read_input(char* buffer, size_t size) override;
  void write_output(const char* data, size_t size) override;
  bool input_is_terminal() const override { return terminal_; }
  bool output_is_terminal() const override { return terminal_; }
  int read_terminal_key() override;
  const std::string& output() const { return output_; }
  void clear_output() { output_.clear(); }

 private:
  std::string input_;
  size_t position_ = 0;
  std::string output_;
  bool terminal_;
};

class Console {
 public:
  explicit Console(ConsoleIo& io) : io_(io) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() { flush(); }

  void write(std::string_view text) { pending_.append(text); }
  void write(char c) { pending_.push_back(c); }
  void write_int(long value);
  // `text` followed by blanks up to `width` characters (left aligned).
  void write_padded(std::string_view text, size_t width);
  void flush();

  // Clears a terminal (see ConsoleIo::clear_terminal), after what was
  // written before; writes a single form feed otherwise.
  void clear_screen();

  std::string read_word();
  // The first `keep` characters of the next word; the rest of the word is
  // consumed but not kept, so a word of any length takes no more memory.
  std::string read_word(size_t keep);
  char read_key();
  bool at_end() const { return ended_; }
  // How many words and keys have been asked for so far: the moments the
  // program waited for the user, who may have changed the disk meanwhile.
  uint64_t reads() const { return reads_; }

 private:
  // Reads more input into the buffer; false at the end.
  bool fill();

  ConsoleIo& io_;
  std::string pending_;
  std::string input_;
  size_t input_pos_ = 0;
  bool ended_ = false;
  uint64_t reads_ = 0;
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_CONSOLE_H_
