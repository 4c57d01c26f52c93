// A console device for tests, fuzzing and benchmarks: the input is a
// script given up front, and the output is caught in a string.
//
// As a pipe (the default) the script is the byte stream words and keys are
// read from; as a terminal each key read takes the script's next key press
// (an escape sequence whole, see read_key_press). Once the script is used
// up, reads report the end of the input.
#ifndef TARNWICK_TESTING_SCRIPTED_CONSOLE_IO_H_
#define TARNWICK_TESTING_SCRIPTED_CONSOLE_IO_H_

#include <cstddef>
#include <string>

#include "platform/console.h"

namespace tarnwick {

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

}  // namespace tarnwick

#endif  // TARNWICK_TESTING_SCRIPTED_CONSOLE_IO_H_
