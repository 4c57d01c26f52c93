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
//
// On a terminal a key read takes a whole key press: the escape sequences
// that arrow, function and Alt keys send (and a lone Escape) are read to
// their end and passed over, so no byte of them is ever taken for a letter.
// Off a terminal every byte is a key, as it always was.
//
// A failure the program reports must not be wiped by the next screen: after
// `note_failure()`, the next `clear_screen` on a terminal first writes
// "Press any key to continue" and waits for a key. With piped input nothing
// waits and nothing more is written, so transcripts keep their lines.
//
// After the program was stopped (Ctrl-Z) and continued, the screen it was
// showing is drawn again before the read it was waiting in goes on: what
// the program wrote since the last clear, with the lines the terminal
// echoed as they were typed, and a key read's key mode set before it.
#ifndef TARNWICK_PLATFORM_CONSOLE_H_
#define TARNWICK_PLATFORM_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// What reads of a ConsoleIo may yield besides bytes: a key press that is
// no key of text (an escape sequence, a lone Escape, an extended key), and
// the news that the program was stopped and continued, so the screen may
// have been overwritten and nothing was read.
inline constexpr int kNotAKey = -2;
inline constexpr int kContinued = -3;

// The raw device under the console.
class ConsoleIo {
 public:
  virtual ~ConsoleIo() = default;
  // Bytes read, 0 once the input has ended (or kContinued).
  virtual long read_input(char* buffer, size_t size) = 0;
  virtual void write_output(const char* data, size_t size) = 0;
  virtual bool input_is_terminal() const = 0;
  virtual bool output_is_terminal() const = 0;
  // Only called when the input is a terminal: one key press, as
  // `read_key_press` takes it (or kContinued); -1 at the end. The terminal
  // is left in key mode, for the next key press of the same read.
  virtual int read_terminal_key() = 0;
  // Only called when the input is a terminal, just before the prompt of a
  // key read is written: a key typed as soon as the prompt shows is then
  // taken by that read, unechoed, rather than echoed as part of a line.
  // By default nothing is done.
  virtual void enter_key_mode() {}
  // Only called when the input is a terminal, once a key read has its key:
  // the terminal's own line mode again. By default nothing is done.
  virtual void leave_key_mode() {}
  // Only called when the output is a terminal: clears it, cursor to the
  // top left. By default ESC "[H" ESC "[2J" is written.
  virtual void clear_terminal();
};

// The bytes typed on a terminal, one at a time.
class KeyBytes {
 public:
  virtual ~KeyBytes() = default;
  // The next byte, waiting as long as it takes; -1 at the end (or
  // kContinued).
  virtual int next() = 0;
  // The next byte when one follows at once, as the rest of an escape
  // sequence does; -1 when none comes within a moment.
  virtual int next_soon() = 0;
};

// One key press from `bytes`: the byte of a key of text, kNotAKey for an
// escape sequence read to its end (CSI "ESC [", with parameters and the
// Linux console's "ESC [ [" form; SS3 "ESC O"; Alt with a key, "ESC x";
// Alt with a sequence, "ESC ESC [ A") or a lone Escape; -1 at the end.
int read_key_press(KeyBytes& bytes);

// The process's standard input and output.
ConsoleIo& standard_console_io();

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
  // written before; writes a single form feed otherwise. After a noted
  // failure, on a terminal, it first waits for a key (see above).
  void clear_screen();

  // The program has just reported that an operation was not done.
  void note_failure() { failure_noted_ = true; }

  // What is written next starts a line of its own: a line end, unless the
  // last line on the screen is ended already (by what the program wrote,
  // or on a terminal by the echo of a typed answer).
  void start_line();

  // The program is done with the console: what is pending is written, and
  // on a terminal whose input ended at a prompt (Ctrl-D), where nothing
  // was echoed, a line end follows, so that the shell's prompt starts a
  // line of its own. Off a terminal nothing more is written.
  void finish();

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
  // Adds `size` bytes to what a redraw writes again.
  void keep_on_screen(const char* data, size_t size);
  // On a terminal: "Press any key to continue" on a line of its own, and
  // one key press.
  void wait_for_a_key();
  // Writes the screen shown now once more, on a cleared terminal.
  void redraw();
  // One key press from the terminal: a key of text (or with `any_key`,
  // kNotAKey for any other key too); -1 at the end.
  int read_terminal_key(bool any_key);

  ConsoleIo& io_;
  std::string pending_;
  // What was written since the screen was last cleared, so that it can be
  // drawn again; only its last kScreenKept bytes are kept.
  std::string screen_;
  static constexpr size_t kScreenKept = 16 * 1024;
  bool failure_noted_ = false;
  bool ends_line_ = true;  // the screen's last line is ended (or nothing was written)
  std::string input_;
  size_t input_pos_ = 0;
  bool ended_ = false;
  uint64_t reads_ = 0;
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_CONSOLE_H_
