// A Dos on a folder with scripted console input, for the benchmarks that
// drive the program in-process: what it prints is kept, and `raw` (when
// given) stands in for the host's file system, so a benchmark can time or
// count its calls.
#ifndef TARNWICK_BENCH_BENCH_SESSION_H_
#define TARNWICK_BENCH_BENCH_SESSION_H_

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/raw_fs.h"
#include "testing/scripted_console_io.h"

namespace tarnwick::bench {

struct Session {
  explicit Session(const std::filesystem::path& dir, std::string input = "",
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

}  // namespace tarnwick::bench

#endif  // TARNWICK_BENCH_BENCH_SESSION_H_
