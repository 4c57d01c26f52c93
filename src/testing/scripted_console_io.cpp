#include "testing/scripted_console_io.h"

namespace tarnwick {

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

}  // namespace tarnwick
