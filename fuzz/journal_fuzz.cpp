// The journal as read at a start: any bytes give a verdict and never a
// crash; every step read is one an operation writes (nothing above the
// FS5 root, no path that leads up again after its start), and a whole
// journal written again reads back the same. Read by the managers' rows
// of the kinds of add-on, and by none.
#include <string_view>

#include "addons/journal.h"
#include "fuzz_target.h"
#include "shell/addon_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwick;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (AddOnKinds kinds : {addon_kinds(), AddOnKinds()}) {
    JournalRead read = parse_journal(text, kinds);
    for (const JournalStep& step : read.journal.steps) {
      for (std::string_view path : {std::string_view(step.target), std::string_view(step.from)}) {
        // Up to the FS5 root for a simulator file, or to NEWFILES for an
        // add-on folder or a sound folder's file, and never up again.
        std::string_view rest = path.starts_with("..\\..\\") ? path.substr(6)
                                : path.starts_with("..\\")   ? path.substr(3)
                                                             : path;
        fuzz_check(rest.find("..") == std::string_view::npos);
      }
    }
    if (read.state == JournalRead::kWhole && read.todays_form) {
      JournalRead again = parse_journal(journal_text(read.journal), kinds);
      fuzz_check(again.state == JournalRead::kWhole);
      fuzz_check(again.journal.steps.size() == read.journal.steps.size());
      fuzz_check(again.journal.sequence == read.journal.sequence);
    }
  }
  return 0;
}
