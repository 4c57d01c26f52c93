// Menu input: any bytes, read as answers one after the other, always give
// choices from 0 to 99, consume the input, and end in X once it is spent.
#include <string>

#include "fuzz_target.h"
#include "menu/read_choice.h"
#include "platform/dos.h"
#include "testing/scripted_console_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  tarnwick::HostFs fs;
  tarnwick::ScriptedConsoleIo io(input);
  tarnwick::Console console(io);
  tarnwick::Dos dos(fs, console, "/nonexistent-fuzz-root");
  // Every answer takes at least one byte, so this many reads reach the end.
  for (size_t read = 0; read <= size + 1; ++read) {
    int16_t choice = tarnwick::read_choice(dos);
    fuzz_check(choice >= 0 && choice <= 99);
    if (console.at_end()) {
      fuzz_check(tarnwick::read_choice(dos) == tarnwick::kExitChoice);
      return 0;
    }
  }
  fuzz_check(!"input never ended");
  return 0;
}
