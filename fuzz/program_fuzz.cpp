// The whole program on arbitrary input, on a set-up FS5 root with sample
// panels, sounds and aircraft, remade for every input: it always ends (the
// end of input leaves every menu), never crashes, never even tries to
// reach outside the root (the jail counts every attempt), and ends in the
// root.
#include <filesystem>
#include <string>

#include "fs5_root.h"
#include "fuzz_scratch.h"
#include "fuzz_target.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/main_loop.h"
#include "testing/jail_fs.h"
#include "testing/scripted_console_io.h"

namespace {

namespace fs = std::filesystem;

void run(const fs::path& root, const std::string& input, tarnwick::RawFs& raw) {
  tarnwick::ScriptedConsoleIo io(input);
  tarnwick::Console console(io);
  tarnwick::Dos dos(raw, console, root.string());
  tarnwick::ProgramState state;
  tarnwick::run_program(dos, state);
  fuzz_check(dos.current_dir() == root.string());
}

// A set-up root with the samples, made once per process.
const fs::path& template_root() {
  static const fs::path root = [] {
    fs::path made = fuzz_scratch() / "template";
    tarnwick::fixture::make_fs5_root(made);
    tarnwick::HostFs host;
    run(made, "X\n", host);
    tarnwick::fixture::add_sample_panels(made);
    tarnwick::fixture::add_sample_sounds(made);
    tarnwick::fixture::add_sample_aircraft(made);
    tarnwick::fixture::add_sample_overwriting_addons(made);
    return made;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2000) return 0;
  fs::path root = fuzz_scratch() / "root";
  std::error_code ignored;
  fs::remove_all(root, ignored);
  fs::copy(template_root(), root, fs::copy_options::recursive);
  tarnwick::HostFs host;
  tarnwick::JailFs jail(host, root.string());
  run(root, std::string(reinterpret_cast<const char*>(data), size), jail);
  if (jail.escapes() != 0) {
    std::fprintf(stderr, "left the root: %s\n", jail.first_escape().c_str());
    std::abort();
  }
  return 0;
}
