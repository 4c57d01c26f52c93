#include "platform/console.h"

namespace tarnwick {
namespace {

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

}  // namespace

long ScriptedConsoleIo::read_input(char* buffer, size_t size) {
  size_t left = input_.size() - position_;
  size_t n = left < size ? left : size;
  input_.copy(buffer, n, position_);
  position_ += n;
  return static_cast<long>(n);
}

void ScriptedConsoleIo::write_output(const char* data, size_t size) {
  output_.append(data, size);
}

int ScriptedConsoleIo::read_terminal_key() {
  if (position_ >= input_.size()) return -1;
  return static_cast<unsigned char>(input_[position_++]);
}

void Console::write_int(long value) { pending_.append(std::to_string(value)); }

void Console::write_padded(std::string_view text, size_t width) {
  pending_.append(text);
  if (text.size() < width) pending_.append(width - text.size(), ' ');
}

void Console::flush() {
  if (pending_.empty()) return;
  io_.write_output(pending_.data(), pending_.size());
  pending_.clear();
}

void ConsoleIo::clear_terminal() {
  constexpr std::string_view kClear = "\x1b[H\x1b[2J";
  write_output(kClear.data(), kClear.size());
}

void Console::clear_screen() {
  if (!io_.output_is_terminal()) {
    write('\f');
    return;
  }
  flush();
  io_.clear_terminal();
}

bool Console::fill() {
  if (ended_) return false;
  flush();
  char buffer[4096];
  long got = io_.read_input(buffer, sizeof buffer);
  if (got <= 0) {
    ended_ = true;
    return false;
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
  flush();
  if (io_.input_is_terminal()) {
    if (ended_) return 'X';
    int key = io_.read_terminal_key();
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
