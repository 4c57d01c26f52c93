// The test's own process and the programs it starts, on Windows. The built
// program is started by CreateProcessW in folder `dir`, with standard input
// and output redirected to files beside it.
#include <windows.h>
#include <psapi.h>

#include "test_support.h"

namespace tarnwick::test {
namespace {

// A handle on `path` that the child inherits.
HANDLE inheritable(const fs::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int run_binary(const std::string& program, const fs::path& dir, const std::string& input,
               const std::string& args, std::string* output) {
  fs::path in = dir.parent_path() / "input.txt";
  fs::path out = dir.parent_path() / "output.txt";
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
  DWORD status = static_cast<DWORD>(-1);
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    if (!GetExitCodeProcess(process.hProcess, &status)) status = static_cast<DWORD>(-1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  *output = read_file(out);
  return static_cast<int>(status);
}

long peak_memory_kib() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace tarnwick::test
