// A synthetic FS5 root, made and then set up by one start of the program
// in-process, as a user's first start would: the ground every benchmark
// that works on an installed tree starts from.
#ifndef TARNWICK_BENCH_SET_UP_ROOT_H_
#define TARNWICK_BENCH_SET_UP_ROOT_H_

#include <filesystem>

#include "fs5_root.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "testing/scripted_console_io.h"

namespace tarnwick::bench {

inline void make_set_up_root(const std::filesystem::path& root) {
  fixture::make_fs5_root(root);
  ScriptedConsoleIo io("X\n");
  Console console(io);
  HostFs host;
  Dos dos(host, console, root.string());
  ProgramState state;
  run_program(dos, state);
}

}  // namespace tarnwick::bench

#endif  // TARNWICK_BENCH_SET_UP_ROOT_H_
