/*
 * Plays a script as console input through one shared position, so bytes taken by `read_input` are
 * gone for `read_terminal_key` and the other way round.
 */
#include "testing/scripted_console_io.h"

namespace tarnwick {
namespace {

// The scripted terminal's bytes: whatever is left of the script follows
// "at once".
class ScriptedKeyBytes : public KeyBytes {
 public:
  ScriptedKeyBytes(const std::string& input, size_t& position)
      : input_(input), position_(position) {}
  int next() override {
    if (position_ >= input_.size()) return -1;
    // Unsigned, so that a byte 0xFF comes back as 255 and not as the -1 of the end.
    return static_cast<unsigned char>(input_[position_++]);
  }
  int next_soon() override { return next(); }

 private:
  const std::string& input_;
  size_t& position_;
};

}  // namespace

long ScriptedConsoleIo::read_input(char* buffer, size_t size) {
  // Five bytes left and a buffer of three give 3, 2, then 0 at the end.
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
  ScriptedKeyBytes bytes(input_, position_);
  return read_key_press(bytes);
}

}  // namespace tarnwick
