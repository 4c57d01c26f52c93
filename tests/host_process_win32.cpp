// The test's own process and the programs it starts, on Windows. The built
// program is started by CreateProcessW in folder `dir`, with standard input
// and output redirected to files in a scratch folder of the call's own.
#include <windows.h>
#include <psapi.h>

#include "test_support.h"

namespace tarnwick::test {
namespace {

using Clock = std::chrono::steady_clock;

// A handle on `path` that the child inherits.
HANDLE inheritable(const fs::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts `program` in `dir` reading `input` (written to a file in
// `redirects`), its output going to `out`; the process handle, or nullptr.
HANDLE start(const std::string& program, const fs::path& dir, const std::string& input,
             const std::string& args, const fs::path& redirects, const fs::path& out) {
  fs::path in = redirects / "input.txt";
  write_file(in, input);
  HANDLE in_handle = inheritable(in, GENERIC_READ, OPEN_EXISTING);
  HANDLE out_handle = inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
  std::wstring command = L"\"" + fs::path(program).wstring() + L"\" " + fs::path(args).wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in_handle;
  startup.hStdOutput = out_handle;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                dir.wstring().c_str(), &startup, &process);
  CloseHandle(in_handle);
  CloseHandle(out_handle);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

}  // namespace

int run_binary(const std::string& program, const fs::path& dir, const std::string& input,
               const std::string& args, std::string* output) {
  TempDir redirects;
  fs::path out = redirects.path() / "output.txt";
  HANDLE process = start(program, dir, input, args, redirects.path(), out);
  DWORD status = static_cast<DWORD>(-1);
  if (process != nullptr) {
    WaitForSingleObject(process, INFINITE);
    if (!GetExitCodeProcess(process, &status)) status = static_cast<DWORD>(-1);
    CloseHandle(process);
  }
  *output = read_file(out);
  return static_cast<int>(status);
}

bool run_binary_killed_after(const std::string& program, const fs::path& dir,
                             const std::string& input, std::chrono::microseconds delay,
                             double* seconds) {
  Clock::time_point started = Clock::now();
  TempDir redirects;
  HANDLE process =
      start(program, dir, input, "", redirects.path(), redirects.path() / "output.txt");
  if (process == nullptr) return false;
  bool killed = false;
  while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
    if (Clock::now() - started >= delay) {
      // As sudden as SIGKILL: the program gets no say.
      killed = TerminateProcess(process, 137) != 0;
      WaitForSingleObject(process, INFINITE);
      break;
    }
    SwitchToThread();
  }
  CloseHandle(process);
  if (seconds != nullptr) *seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return killed;
}

long peak_memory_kib() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace tarnwick::test
