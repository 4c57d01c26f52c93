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

// Starts `program` in `dir` with the inheritable handles `in` and `out` as
// its standard input and output, and closes them here; the process
// handle, or nullptr.
HANDLE start_on(const std::string& program, const fs::path& dir, const std::string& args,
                HANDLE in, HANDLE out) {
  std::wstring command = L"\"" + fs::path(program).wstring() + L"\" " + fs::path(args).wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                dir.wstring().c_str(), &startup, &process);
  CloseHandle(in);
  CloseHandle(out);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Starts `program` in `dir` reading `input` (written to a file in
// `redirects`), its output going to `out`; the process handle, or nullptr.
HANDLE start(const std::string& program, const fs::path& dir, const std::string& input,
             const std::string& args, const fs::path& redirects, const fs::path& out) {
  fs::path in = redirects / "input.txt";
  write_file(in, input);
  return start_on(program, dir, args, inheritable(in, GENERIC_READ, OPEN_EXISTING),
                  inheritable(out, GENERIC_WRITE, CREATE_ALWAYS));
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
  TempDir redirects;
  Clock::time_point started = Clock::now();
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

struct RunningBinary::Process {
  HANDLE process = nullptr;
  HANDLE input = nullptr;  // the pipe's end that feeds its standard input
  int status = -1;
  bool ended = false;
};

RunningBinary::RunningBinary(const std::string& program, const fs::path& dir)
    : process_(std::make_unique<Process>()),
      output_file_(scratch_.path() / "output.txt") {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return;
  SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE process = start_on(program, dir, "", read_end,
                            inheritable(output_file_, GENERIC_WRITE, CREATE_ALWAYS));
  if (process == nullptr) {
    CloseHandle(write_end);
    return;
  }
  process_->process = process;
  process_->input = write_end;
}

RunningBinary::~RunningBinary() {
  if (process_->process != nullptr && !process_->ended) kill();
  if (process_->input != nullptr) CloseHandle(process_->input);
  if (process_->process != nullptr) CloseHandle(process_->process);
}

bool RunningBinary::started() const { return process_->process != nullptr; }

void RunningBinary::send(std::string_view input) {
  while (!input.empty() && process_->input != nullptr) {
    DWORD put = 0;
    if (!WriteFile(process_->input, input.data(), static_cast<DWORD>(input.size()), &put,
                   nullptr) ||
        put == 0) {
      return;
    }
    input.remove_prefix(put);
  }
}

bool RunningBinary::running() {
  if (process_->process == nullptr || process_->ended) return false;
  if (WaitForSingleObject(process_->process, 0) == WAIT_TIMEOUT) return true;
  DWORD status = static_cast<DWORD>(-1);
  GetExitCodeProcess(process_->process, &status);
  process_->ended = true;
  process_->status = static_cast<int>(status);
  return false;
}

int RunningBinary::finish() {
  if (process_->input != nullptr) {
    CloseHandle(process_->input);
    process_->input = nullptr;
  }
  if (process_->process != nullptr && !process_->ended) {
    WaitForSingleObject(process_->process, INFINITE);
    running();
  }
  return process_->status;
}

void RunningBinary::kill() {
  if (process_->process == nullptr || process_->ended) return;
  TerminateProcess(process_->process, 137);
  WaitForSingleObject(process_->process, INFINITE);
  process_->ended = true;
  process_->status = -1;
}

long peak_memory_kib() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace tarnwick::test
