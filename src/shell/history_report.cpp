/*
 * Prints the recorded add-on operations and returns the exit status. The file is searched for
 * first, so that a history not yet begun is told apart from one that cannot be read, then read
 * whole, split by history_lines and cut to the last lines asked for. Nothing of the history is
 * written until the read has succeeded.
 */
#include "shell/history_report.h"

#include <string>
#include <vector>

#include "addons/history.h"
#include "menu/tree.h"
#include "shell/shell_messages.h"
#include "shell/status_report.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHistoryFromRoot = "newfiles\\spdata\\original\\history.txt";
constexpr std::string_view kNoHistory = "No add-on operation has been recorded here yet.\n";
constexpr std::string_view kDamagedLine = "damaged line: ";

// A line as it may be shown: bytes a terminal would act on become dots.
std::string printable(std::string_view line) {
  // One dot replaces one byte, tabs included, so the line keeps its length.
  std::string shown(line);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '.';
  }
  return shown;
}

}  // namespace

int report_history(Dos& dos, int last) {
  Console& out = dos.console();
  // Each return goes through here, so the console is flushed whatever the status.
  auto finish = [&](int status) {
    out.flush();
    return status;
  };
  if (!in_fs5_root_or_say(dos)) return finish(kCouldNotRead);
  FileSearch found = dos.find_first_file(kHistoryFromRoot);
  if (!found) {
    if (!found.outcome && found.outcome.cause != Cause::kNotFound) {
      out.write("NEWFILES\\SPDATA\\ORIGINAL\\HISTORY.TXT could not be read: ");
      out.write(cause_text(found.outcome.cause));
      out.write(".\n");
      return finish(kCouldNotRead);
    }
    out.write(kNoHistory);
    return finish(kAllAgrees);
  }
  InFile in = dos.open_input(kHistoryFromRoot, StreamMode::kText);
  std::string text;
  // A negative value ends the loop on a read error as well as at the end of the file; the outcome
  // checked next tells them apart.
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) {
    text.push_back(static_cast<char>(c));
  }
  if (!in.outcome()) {
    out.write("NEWFILES\\SPDATA\\ORIGINAL\\HISTORY.TXT could not be read: ");
    out.write(cause_text(in.outcome().cause));
    out.write(".\n");
    return finish(kCouldNotRead);
  }
  std::vector<std::string> lines = history_lines(text);
  // With 10 lines and `last` 3 this starts at index 7. The size comparison keeps the unsigned
  // subtraction from wrapping when `last` is 20.
  size_t first = last > 0 && lines.size() > static_cast<size_t>(last)
                     ? lines.size() - static_cast<size_t>(last)
                     : 0;
  if (lines.empty()) out.write(kNoHistory);
  for (size_t i = first; i < lines.size(); ++i) {
    // The form is judged on the raw line, before printable() alters it; a damaged line does not
    // change the exit status.
    if (!is_history_line(lines[i])) out.write(kDamagedLine);
    out.write(printable(lines[i]));
    out.write('\n');
  }
  return finish(kAllAgrees);
}

}  // namespace tarnwick
