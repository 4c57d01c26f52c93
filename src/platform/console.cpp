#include "platform/console.h"

namespace tarnwick {
namespace {

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

constexpr int kEscape = 0x1b;
constexpr std::string_view kPressAnyKey = "Press any key to continue";

bool is_parameter_or_intermediate(int byte) { return byte >= 0x20 && byte <= 0x3f; }
bool is_parameter(int byte) { return byte >= 0x30 && byte <= 0x3f; }

// After "ESC [": parameters and intermediates, then the final byte, which
// is returned (an Escape there starts the next sequence).
int skip_control_sequence(KeyBytes& bytes) {
  int byte = bytes.next_soon();
  if (byte == '[') return bytes.next_soon();  // the Linux console's F1: ESC [ [ A
  while (is_parameter_or_intermediate(byte)) byte = bytes.next_soon();
  return byte;
}

// After "ESC O": parameters (some terminals send "ESC O 2 P"), then the
// final byte, which is returned.
int skip_single_shift(KeyBytes& bytes) {
  int byte = bytes.next_soon();
  while (is_parameter(byte)) byte = bytes.next_soon();
  return byte;
}

// What follows an Escape at once, if anything: a sequence, an Alt key, or
// another Escape and what follows it (Alt with an arrow sends "ESC ESC [ A",
// and a sequence cut short is followed by the next one).
void skip_after_escape(KeyBytes& bytes) {
  int byte = kEscape;
  while (byte == kEscape) {
    byte = bytes.next_soon();
    if (byte == '[') {
      byte = skip_control_sequence(bytes);
    } else if (byte == 'O') {
      byte = skip_single_shift(bytes);
    } else if (byte != kEscape) {
      return;  // an Alt key, or a lone Escape
    }
  }
}

}  // namespace

int read_key_press(KeyBytes& bytes) {
  int byte = bytes.next();
  if (byte != kEscape) return byte;
  skip_after_escape(bytes);
  return kNotAKey;
}

void Console::write_int(long value) { pending_.append(std::to_string(value)); }

void Console::write_padded(std::string_view text, size_t width) {
  pending_.append(text);
  if (text.size() < width) pending_.append(width - text.size(), ' ');
}

void Console::flush() {
  if (pending_.empty()) return;
  io_.write_output(pending_.data(), pending_.size());
  if (io_.output_is_terminal()) keep_on_screen(pending_.data(), pending_.size());
  ends_line_ = pending_.back() == '\n';
  pending_.clear();
}

void ConsoleIo::clear_terminal() {
  constexpr std::string_view kClear = "\x1b[H\x1b[2J";
  write_output(kClear.data(), kClear.size());
}

void Console::clear_screen() {
  if (failure_noted_) {
    failure_noted_ = false;
    if (io_.input_is_terminal() && !ended_) wait_for_a_key();
  }
  if (!io_.output_is_terminal()) {
    write('\f');
    return;
  }
  flush();
  io_.clear_terminal();
  screen_.clear();
}

void Console::keep_on_screen(const char* data, size_t size) {
  screen_.append(data, size);
  if (screen_.size() > kScreenKept) screen_.erase(0, screen_.size() - kScreenKept);
}

void Console::start_line() {
  flush();
  if (!ends_line_) write('\n');
}

void Console::finish() {
  flush();
  if (ended_ && !ends_line_ && io_.input_is_terminal() && io_.output_is_terminal()) {
    write('\n');
    flush();
  }
}

void Console::wait_for_a_key() {
  io_.enter_key_mode();
  flush();
  if (!ends_line_) write('\n');
  write(kPressAnyKey);
  flush();
  if (read_terminal_key(/*any_key=*/true) == -1) ended_ = true;
}

void Console::redraw() {
  flush();
  if (!io_.output_is_terminal()) return;
  io_.clear_terminal();
  io_.write_output(screen_.data(), screen_.size());
}

// Key mode holds from before the prompt until the key is there, across
// the key presses passed over and a redraw after a continue, so that no
// key typed meanwhile is ever echoed.
int Console::read_terminal_key(bool any_key) {
  for (;;) {
    int key = io_.read_terminal_key();
    if (key == kContinued) {
      io_.enter_key_mode();
      redraw();
    } else if (key != kNotAKey || any_key) {
      io_.leave_key_mode();
      return key;
    }
  }
}

bool Console::fill() {
  if (ended_) return false;
  flush();
  char buffer[4096];
  long got = io_.read_input(buffer, sizeof buffer);
  while (got == kContinued) {
    redraw();
    got = io_.read_input(buffer, sizeof buffer);
  }
  if (got <= 0) {
    ended_ = true;
    return false;
  }
  // A terminal echoed the line as it was typed: it is on the screen, and
  // a redraw writes it again, so that what follows stays on its own line.
  if (io_.input_is_terminal() && io_.output_is_terminal()) {
    keep_on_screen(buffer, static_cast<size_t>(got));
    ends_line_ = buffer[got - 1] == '\n';
  }
  if (input_pos_ == input_.size()) {
    input_.clear();
    input_pos_ = 0;
  }
  input_.append(buffer, static_cast<size_t>(got));
  return true;
}

std::string Console::read_word() { return read_word(SIZE_MAX); }

std::string Console::read_word(size_t keep) {
  ++reads_;
  flush();
  for (;;) {
    while (input_pos_ < input_.size() && is_white(input_[input_pos_])) {
      ++input_pos_;
    }
    if (input_pos_ < input_.size()) break;
    if (!fill()) return {};
  }
  std::string word;
  for (;;) {
    while (input_pos_ < input_.size() && !is_white(input_[input_pos_])) {
      char c = input_[input_pos_++];
      if (word.size() < keep) word.push_back(c);
    }
    if (input_pos_ < input_.size() || !fill()) return word;
  }
}

char Console::read_key() {
  ++reads_;
  if (io_.input_is_terminal() && !ended_) io_.enter_key_mode();
  flush();
  if (io_.input_is_terminal()) {
    if (ended_) return 'X';
    int key = read_terminal_key(/*any_key=*/false);
    if (key < 0) {
      ended_ = true;
      return 'X';
    }
    return static_cast<char>(key);
  }
  if (input_pos_ >= input_.size() && !fill()) return 'X';
  return input_[input_pos_++];
}

}  // namespace tarnwick
