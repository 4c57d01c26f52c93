#include "menu/journal.h"

#include <sstream>

#include "menu/earlier_journal.h"
#include "menu/ledger.h"
#include "platform/atomic_file.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/staged_copy.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHeader = "TARNWICK-JOURNAL 2";
constexpr std::string_view kRootFromHome = "..\\..\\";

std::string kind_word(JournalStep::Kind kind) {
  switch (kind) {
    case JournalStep::kPut: return "PUT";
    case JournalStep::kDel: return "DEL";
    case JournalStep::kDrop: return "DROP";
  }
  return "";
}

// The components of DOS path `path`, split at its backslashes.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = path.find('\\', start)) != std::string_view::npos; start = slash + 1) {
    parts.emplace_back(path.substr(start, slash - start));
  }
  parts.emplace_back(path.substr(start));
  return parts;
}

bool is_version_path(std::string_view path) {
  std::vector<std::string> parts = components(dos_upper(path));
  return parts.size() == 3 && parts[0] == "ORIGINAL" && parts[1] == "VERSIONS" &&
         is_valid_dos_name(parts[2]);
}

// A file the journal may act on: one of a simulator folder, of home, of
// its store or of the versions folder.
bool is_journal_target(std::string_view path) {
  std::vector<std::string> parts = components(dos_upper(path));
  if (!is_valid_dos_name(parts.back())) return false;
  if (parts.size() == 1) return true;
  if (parts.size() == 2) return parts[0] == "ORIGINAL";
  if (parts.size() == 3) return is_version_path(path);
  if (parts.size() != 4 || parts[0] != ".." || parts[1] != "..") return false;
  for (std::string_view folder : kSimulatorFolders) {
    if (parts[2] == folder) return true;
  }
  return false;
}

bool is_home_file(std::string_view path) {
  return is_journal_target(path) && !path.starts_with(kRootFromHome);
}

// The steps of journal text `text`; `*whole` tells whether its END line
// stands and counts them. False when the text is not a journal of this
// form, or names a file no step may touch (then it is damaged).
bool parse_steps(std::string_view text, std::vector<JournalStep>* out, bool* whole) {
  std::istringstream in{std::string(text)};
  std::string line;
  *whole = false;
  if (!std::getline(in, line) || line != kHeader) return false;
  std::vector<JournalStep> steps;
  std::string word;
  while (in >> word) {
    if (word == "END") {
      size_t count = 0;
      // What follows the END line is not the journal's.
      *whole = static_cast<bool>(in >> count) && count == steps.size();
      break;
    }
    JournalStep step{JournalStep::kPut, "", "", -1};
    if (word == "PUT") {
      std::string size;
      if (!(in >> step.target >> step.from >> size)) break;
      if (size != "-") {
        if (size.find_first_not_of("0123456789") != std::string::npos || size.size() > 18) {
          return false;
        }
        step.size = std::stoll(size);
      }
      bool staged_beside = step.from.starts_with("=") && is_temp_name(step.from.substr(1));
      if (!staged_beside && !is_home_file(step.from)) return false;
    } else if (word == "DEL" || word == "DROP") {
      step.kind = word == "DEL" ? JournalStep::kDel : JournalStep::kDrop;
      if (!(in >> step.target)) break;
      if (step.kind == JournalStep::kDrop && !is_version_path(step.target)) return false;
      // Only a simulator file is ever removed by name: never a record.
      if (step.kind == JournalStep::kDel && !step.target.starts_with(kRootFromHome)) return false;
    } else {
      // A line cut short is no step: the END line cannot follow it.
      break;
    }
    if (!is_journal_target(step.target)) return false;
    steps.push_back(std::move(step));
  }
  *out = std::move(steps);
  return true;
}

Outcome read_text(Dos& dos, std::string_view name, std::string* text) {
  InFile in = dos.open_input(name, StreamMode::kText);
  if (in.failed()) return in.outcome();
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) text->push_back(static_cast<char>(c));
  return in.outcome();
}

// Where a step's target and source are on the host; false when a folder on
// the way is not there.
struct StepPlaces {
  std::string target;  // host path
  std::string folder;  // host folder of the target
  std::string from;    // host path of the source (kPut)
};
bool places_of(Dos& dos, const JournalStep& step, StepPlaces* out) {
  FileView& view = dos.view();
  Place target;
  if (!view.resolve(dos.current_dir(), step.target, &target)) return false;
  // A name that is not there yet is made as the journal spells it: as the
  // disk spelled it when the operation began.
  if (!target.exists()) target.name = components(step.target).back();
  out->target = target.host_path();
  out->folder = target.folder;
  if (step.kind == JournalStep::kPut && step.from.starts_with("=")) {
    out->from = join_host(target.folder, step.from.substr(1));
  } else if (step.kind == JournalStep::kPut) {
    Place from;
    if (!view.resolve(dos.current_dir(), step.from, &from)) return false;
    out->from = from.host_path();
  }
  return true;
}

bool is_file_at(RawFs& fs, const std::string& path) {
  return fs.kind(path, false) == EntryKind::kFile;
}

// Whether every staged source still there has the size it was staged with:
// when one has not, the barrier was never over, and no step has run.
bool staged_whole(Dos& dos, const std::vector<JournalStep>& steps) {
  for (const JournalStep& step : steps) {
    StepPlaces places;
    if (step.kind != JournalStep::kPut || step.size < 0) continue;
    if (!places_of(dos, step, &places)) return false;
    if (!is_file_at(dos.fs(), places.from)) continue;  // put in place already
    if (file_size_by_reading(dos.fs(), places.from) != step.size) return false;
  }
  return true;
}

// Runs every step that is not done yet, in order; each is safe to repeat.
Outcome run_forward(Dos& dos, const std::vector<JournalStep>& steps, std::string* file) {
  RawFs& fs = dos.fs();
  std::vector<std::string> folders = {dos.current_dir()};
  for (const JournalStep& step : steps) {
    dos.view().forget_all();  // each step changes a folder past the file view
    StepPlaces places;
    if (!places_of(dos, step, &places)) continue;
    bool done = true;
    switch (step.kind) {
      case JournalStep::kPut:
        if (is_file_at(fs, places.from)) {
          done = fs.rename(places.from, places.target);
          folders.push_back(host_parent(places.from));
        }
        break;
      case JournalStep::kDel:
      case JournalStep::kDrop:
        if (is_file_at(fs, places.target)) done = fs.remove_file(places.target);
        break;
    }
    if (!done) {
      *file = dos_upper(components(step.target).back());
      return Outcome::failure(cause_of_error(fs.last_error()));
    }
    folders.push_back(places.folder);
  }
  dos.view().forget_all();
  return fs.sync_batch({}, folders);
}

// An operation cut short before its barrier was over: nothing of it ran,
// so only what it staged goes.
void remove_staged(Dos& dos, const std::vector<JournalStep>& steps) {
  for (const JournalStep& step : steps) {
    StepPlaces places;
    if (step.kind != JournalStep::kPut || step.size < 0 || !places_of(dos, step, &places)) continue;
    if (is_file_at(dos.fs(), places.from)) dos.fs().remove_file(places.from);
  }
  dos.view().forget_all();
}

}  // namespace

std::string journal_text(const std::vector<JournalStep>& steps) {
  std::string text = std::string(kHeader) + "\n";
  for (const JournalStep& step : steps) {
    text += kind_word(step.kind) + " " + step.target;
    if (step.kind == JournalStep::kPut) {
      text += " " + step.from + " " + (step.size < 0 ? "-" : std::to_string(step.size));
    }
    text += "\n";
  }
  text += "END " + std::to_string(steps.size()) + "\n";
  return text;
}

Outcome write_journal(Dos& dos, const std::vector<JournalStep>& steps) {
  Outcome made = dos.make_dir(kStoreDir);
  if (!made) return made;
  OutFile out = dos.open_output(kJournalFile, StreamMode::kText, Durability::kVolatile);
  out.write(journal_text(steps));
  return out.close();
}

bool journal_stands(Dos& dos, std::string_view path) {
  std::string text;
  if (!dos.find_first_file(path) || !read_text(dos, path, &text)) return false;
  return !(is_earlier_journal(text) && earlier_journal_committed(text));
}

Unfinished settle_unfinished(Dos& dos, std::string* file, Outcome* outcome) {
  if (!dos.find_first_file(kJournalFile)) return Unfinished::kNone;
  *file = std::string(kJournalName);
  std::string text;
  *outcome = read_text(dos, kJournalFile, &text);
  if (!*outcome) return Unfinished::kFailed;
  if (is_earlier_journal(text)) return settle_earlier_journal(dos, text, file, outcome);
  std::vector<JournalStep> steps;
  bool whole = false;
  if (!parse_steps(text, &steps, &whole)) {
    *outcome = Outcome::failure(Cause::kReadError);
    return Unfinished::kFailed;
  }
  Unfinished settled = Unfinished::kTakenBack;
  if (whole && staged_whole(dos, steps)) {
    *outcome = run_forward(dos, steps, file);
    if (!*outcome) return Unfinished::kFailed;
    settled = Unfinished::kFinished;
  } else {
    // The journal goes first, and on the disk: a staged file removed while
    // it still stood would look like a step done.
    *outcome = dos.delete_durably(kJournalFile);
    if (!*outcome) return Unfinished::kFailed;
    remove_staged(dos, steps);
    return settled;
  }
  *file = std::string(kJournalName);
  *outcome = dos.delete_durably(kJournalFile);
  return *outcome ? settled : Unfinished::kFailed;
}

}  // namespace tarnwick
