// The standard console on Windows: a console window, or a pipe or a file.
//
// In a console, words are read in the console's own line mode (echoed and
// edited by the console, as cmd.exe leaves it), and a key is taken as one
// key-press event straight from the console's input queue, which is never
// echoed and needs no Enter. So the console's modes are never changed, and
// nothing has to be put back on any way out: Ctrl-C (which the console
// handles itself and which ends the program), a closed window, a kill. A
// line that starts with Ctrl-Z ends the input, as Ctrl-D does on a POSIX
// terminal; a closed pipe ends it too.
//
// Output to a console goes through the wide API, so UTF-8 names show as
// they are whatever the console's code page; the screen is cleared through
// the console API.
#include <windows.h>

#include <string>

#include "platform/console.h"
#include "platform/wide_text.h"

namespace tarnwick {
namespace {

constexpr char kEndOfInput = '\x1a';

bool is_console(HANDLE handle) {
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// The byte a key-press event stands for, or -1 for events that are no key
// of text (a key released, Shift alone, an extended key such as an arrow or
// a function key, Escape, a key with Alt, a mouse move). Alt with Ctrl is
// AltGr, which types text on many layouts, so it counts as text.
int key_of_event(const INPUT_RECORD& event) {
  if (event.EventType != KEY_EVENT) return -1;
  const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
  char16_t unit = static_cast<char16_t>(key.uChar.UnicodeChar);
  if (!key.bKeyDown || unit == 0 || unit == u'\x1b') return -1;
  constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
  constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
  if ((key.dwControlKeyState & kAlt) && !(key.dwControlKeyState & kCtrl)) return -1;
  if (unit == u'\r') return '\n';  // Enter, as a POSIX terminal gives it
  std::string bytes = narrow_from_utf16(std::u16string_view(&unit, 1));
  return static_cast<unsigned char>(bytes[0]);
}

class StandardConsoleIo : public ConsoleIo {
 public:
  StandardConsoleIo()
      : input_(GetStdHandle(STD_INPUT_HANDLE)),
        output_(GetStdHandle(STD_OUTPUT_HANDLE)),
        input_console_(is_console(input_)),
        output_console_(is_console(output_)) {}

  long read_input(char* buffer, size_t size) override {
    if (ended_) return 0;
    if (!input_console_) {
      DWORD got = 0;
      DWORD wanted = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
      if (!ReadFile(input_, buffer, wanted, &got, nullptr)) return 0;  // a closed pipe
      return static_cast<long>(got);
    }
    // Taken a line at a time; a line is kept whole until it has been
    // handed out, since its UTF-8 form may not fit `size` at once.
    while (pending_.empty()) {
      wchar_t line[1024];
      DWORD got = 0;
      if (!ReadConsoleW(input_, line, 1024, &got, nullptr) || got == 0) {
        ended_ = true;
        return 0;
      }
      std::u16string units(line, line + got);
      pending_ = narrow_from_utf16(units);
      if (pending_.front() == kEndOfInput) {
        pending_.clear();
        ended_ = true;
        return 0;
      }
    }
    size_t n = pending_.size() < size ? pending_.size() : size;
    pending_.copy(buffer, n);
    pending_.erase(0, n);
    return static_cast<long>(n);
  }

  void write_output(const char* data, size_t size) override {
    if (output_console_) {
      write_console(data, size);
      return;
    }
    while (size > 0) {
      DWORD put = 0;
      DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
      if (!WriteFile(output_, data, chunk, &put, nullptr) || put == 0) {
        return;  // nobody is reading any more; nothing to do about it
      }
      data += put;
      size -= put;
    }
  }

  bool input_is_terminal() const override { return input_console_; }
  bool output_is_terminal() const override { return output_console_; }

  int read_terminal_key() override {
    if (ended_) return -1;
    for (;;) {
      INPUT_RECORD event;
      DWORD got = 0;
      if (!ReadConsoleInputW(input_, &event, 1, &got) || got == 0) return -1;
      int key = key_of_event(event);
      if (key >= 0) return key;
    }
  }

  void clear_terminal() override {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output_, &screen)) {
      ConsoleIo::clear_terminal();
      return;
    }
    DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    COORD home = {0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, L' ', cells, home, &done);
    FillConsoleOutputAttribute(output_, screen.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(output_, home);
  }

 private:
  void write_console(const char* data, size_t size) {
    // Invalid bytes show as a replacement character; the text stays whole.
    while (size > 0) {
      // Never split a UTF-8 sequence between two chunks.
      int chunk = static_cast<int>(utf8_piece_size(std::string_view(data, size), 1u << 20));
      int units = MultiByteToWideChar(CP_UTF8, 0, data, chunk, nullptr, 0);
      std::wstring wide(static_cast<size_t>(units), L'\0');
      MultiByteToWideChar(CP_UTF8, 0, data, chunk, wide.data(), units);
      const wchar_t* at = wide.data();
      DWORD left = static_cast<DWORD>(wide.size());
      while (left > 0) {
        DWORD put = 0;
        if (!WriteConsoleW(output_, at, left, &put, nullptr) || put == 0) return;
        at += put;
        left -= put;
      }
      data += chunk;
      size -= static_cast<size_t>(chunk);
    }
  }

  HANDLE input_;
  HANDLE output_;
  bool input_console_;
  bool output_console_;
  bool ended_ = false;
  std::string pending_;  // the rest of the last console line read
};

}  // namespace

ConsoleIo& standard_console_io() {
  static StandardConsoleIo io;
  return io;
}

}  // namespace tarnwick
