// The command interpreter on a small FS5-like tree: up to eight command
// lines (one per input line) run one after the other. Whatever they say,
// the interpreter never touches anything outside the root it was started
// in (the jail counts every attempt), never crashes, and leaves the program
// in a folder inside the root.
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "fuzz_target.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "testing/jail_fs.h"
#include "testing/scripted_console_io.h"

namespace {

namespace fs = std::filesystem;

// The root is made anew for every input, in the process's scratch folder.
fs::path fresh_root() {
  fs::path root = fuzz_scratch() / "root";
  std::error_code ignored;
  fs::remove_all(root, ignored);
  fuzz_put(root / "fs5.com", "program");
  fuzz_put(root / "PANELS" / "CESN_S.PNL", "panel");
  fuzz_put(root / "panels" / "attit.gau", "gauge");
  fuzz_put(root / "Sound" / "PROP.WAV", "prop");
  fuzz_put(root / "NEWFILES" / "SPDATA" / "PLANE.DAT", "A 0 Default\r\n&");
  fuzz_put(root / "NEWFILES" / "NEWPANEL" / "PANEL_01" / "DEMO.PNL", "demo");
  fuzz_put(root / "NEWFILES" / "NEWPANEL" / "PANEL_01" / "Not Dos.gau", "long");
  fs::create_directories(root / "NEWFILES" / "AIRCRAFT" / "PLANE_01");
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 800) return 0;
  fs::path root = fresh_root();
  tarnwick::HostFs host;
  tarnwick::JailFs jail(host, root.string());
  tarnwick::ScriptedConsoleIo io("");
  tarnwick::Console console(io);
  tarnwick::Dos dos(jail, console, root.string());

  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int lines = 0; lines < 8 && !input.empty(); ++lines) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (line.find('\0') != std::string_view::npos) continue;
    dos.run_command(line);
    if (jail.escapes() != 0) {
      std::fprintf(stderr, "left the root: %s\n", jail.first_escape().c_str());
      std::abort();
    }
  }
  const std::string& now = dos.current_dir();
  fuzz_check(now.compare(0, root.string().size(), root.string()) == 0);
  return 0;
}
