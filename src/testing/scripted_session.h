// A Dos on a folder with scripted console input, for whatever drives the
// program in-process (tests, benchmarks): what it prints is kept, and `raw`
// (when given) stands in for the host's file system, so that a caller can
// make it fail, or time or count its calls.
#ifndef TARNWICK_TESTING_SCRIPTED_SESSION_H_
#define TARNWICK_TESTING_SCRIPTED_SESSION_H_

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "testing/scripted_console_io.h"

namespace tarnwick {

struct ScriptedSession {
  explicit ScriptedSession(const std::filesystem::path& dir, std::string input = "",
                           RawFs* raw = nullptr)
      : io(std::move(input)), console(io), dos(raw ? *raw : host, console, dir.string()) {}
  std::string output() {
    console.flush();
    return io.output();
  }
  HostFs host;
  ScriptedConsoleIo io;
  Console console;
  Dos dos;
};

}  // namespace tarnwick

#endif  // TARNWICK_TESTING_SCRIPTED_SESSION_H_
