#include "addons/journal.h"

#include <cstdio>

#include "addons/addon_kind.h"
#include "addons/history.h"
#include "addons/ledger.h"
#include "addons/ledger_rules.h"
#include "menu/not_done.h"
#include "platform/atomic_file.h"
#include "platform/crc32.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/staged_file.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHeaderWord = "TARNWICK-JOURNAL";
constexpr std::string_view kForm = "4";
// The form before, whose steps put working copies of the ledger and the
// records in place instead of carrying them: read as it was.
constexpr std::string_view kFormWithWorkingCopies = "3";
// The form before the sequence number and the checksum: read as it was
// (whole when its END line counts its steps), with the same strict steps.
constexpr std::string_view kUnsealedHeader = "TARNWICK-JOURNAL 2";
// Forms no release wrote: never acted on.
constexpr std::string_view kUnknownForms[] = {"TARNWICK-JOURNAL 1", "TARNWICK-DONE 1"};

constexpr std::string_view kStoreName = "NEWFILES\\SPDATA\\ORIGINAL";
// The ledger's last good copy, staged beside it like a file an add-on brings.
constexpr std::string_view kLedgerCopyTarget = "ORIGINAL\\LEDGER.BAK";

constexpr std::string_view kLedgerTarget = "ORIGINAL\\LEDGER.TXT";
constexpr std::string_view kFileWord = "FILE ";

// The working copies a PUT of the form before may put in place, each over
// its own file only.
struct HomeCopy {
  std::string_view target;
  std::string_view working;
};
constexpr HomeCopy kHomeCopies[] = {
    {"ORIGINAL\\LEDGER.TXT", "ORIGINAL\\LEDGER.TMP"},
    {"PLANE.DAT", "PLANE.TMP"},
    {"AIRCRAFT.DAT", "AIRCRAFT.TMP"},
};

std::string kind_word(JournalStep::Kind kind) {
  switch (kind) {
    case JournalStep::kPut: return "PUT";
    case JournalStep::kDel: return "DEL";
    case JournalStep::kDrop: return "DROP";
    case JournalStep::kFolder: return "FOLDER";
  }
  return "";
}

// The parts of `text` between `separator`s.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool is_number(std::string_view word) {
  return !word.empty() && word.size() <= 18 &&
         word.find_first_not_of("0123456789") == std::string_view::npos;
}

uint64_t number_of(std::string_view word) {
  uint64_t value = 0;
  for (char c : word) value = value * 10 + static_cast<uint64_t>(c - '0');
  return value;
}

// ORIGINAL\VERSIONS\Vnnnnnnn.KEP, the only name a kept version has, as
// the ledger's rules know it.
bool is_kept_version(std::string_view path) { return is_kept_version_path(dos_upper(path)); }

bool is_usable_name(std::string_view name) {
  return is_valid_dos_name(name) && !is_device_name(name);
}

// What a journal's steps and FILE lines may name besides the store's own
// files, by the kinds' rows (addon_kind.h): the simulator folders the
// kinds bring files into, the add-on folders `--add` fills, and the
// kinds' records. Without rows, nothing of that.
class StepRules {
 public:
  explicit StepRules(AddOnKinds kinds) : kinds_(kinds), folders_(simulator_folders(kinds)) {
    carried_.emplace_back(kLedgerTarget);
    for (const AddOnKind* kind : kinds) {
      if (!kind->record.empty()) carried_.push_back(dos_upper(kind->record));
    }
  }

  // ..\..\FOLDER\NAME, a file of a simulator folder add-ons bring files
  // into.
  bool is_simulator_file(std::string_view path) const {
    std::string upper = dos_upper(path);
    std::vector<std::string_view> parts = split(upper, '\\');
    if (parts.size() != 4 || parts[0] != ".." || parts[1] != ".." || !is_usable_name(parts[3])) {
      return false;
    }
    for (const std::string& folder : folders_) {
      if (parts[2] == folder) return true;
    }
    return false;
  }

  // ..\NEWPANEL\PANEL_nn and the like: a unit's add-on folder, in its
  // form's parent, that a folder staged by `--add` may become.
  bool is_addon_folder(std::string_view path) const {
    std::string upper = dos_upper(path);
    std::vector<std::string_view> parts = split(upper, '\\');
    if (parts.size() != 3 || parts[0] != "..") return false;
    KindOfUnit unit = kind_of_unit(kinds_, parts[2]);
    return unit.form != nullptr && unit.form->has_folder && !unit.form->parent.empty() &&
           dos_upper(unit.form->parent) == parts[1];
  }

  // ..\SOUND_P\NAME and the like: a file `--add` brings into an add-on
  // folder that stands in NEWFILES itself.
  bool is_addon_folder_file(std::string_view path) const {
    std::string upper = dos_upper(path);
    std::vector<std::string_view> parts = split(upper, '\\');
    if (parts.size() != 3 || parts[0] != ".." || !is_usable_name(parts[2])) return false;
    for (const AddOnFolder& folder : addon_folders(kinds_)) {
      if (!folder.holds_unit_folders && dos_upper(folder.path) == parts[1]) return true;
    }
    return false;
  }

  // A file of home a FILE may carry: the ledger, or a kind's record.
  bool may_carry(std::string_view upper) const {
    for (const std::string& name : carried_) {
      if (upper == name) return true;
    }
    return false;
  }

 private:
  AddOnKinds kinds_;
  std::vector<std::string> folders_;
  std::vector<std::string> carried_;
};

// Whether `step` is one of the forms an operation writes: a source is a
// staged file or a kept version (or, in the form before, a working copy
// over its own file), and nothing is removed but a simulator file or a
// kept version.
bool step_allowed(const JournalStep& step, bool working_copies, const StepRules& rules) {
  switch (step.kind) {
    case JournalStep::kDel:
      return rules.is_simulator_file(step.target);
    case JournalStep::kDrop: return is_kept_version(step.target);
    case JournalStep::kFolder:
      return step.from.starts_with("=") && is_temp_name(step.from.substr(1)) &&
             rules.is_addon_folder(step.target);
    case JournalStep::kPut: break;
  }
  if (step.from.starts_with("=")) {
    return is_temp_name(step.from.substr(1)) && step.size >= 0 &&
           (rules.is_simulator_file(step.target) || is_kept_version(step.target) ||
            rules.is_addon_folder_file(step.target) || dos_upper(step.target) == kLedgerCopyTarget);
  }
  if (is_kept_version(step.from)) return step.size < 0 && rules.is_simulator_file(step.target);
  if (!working_copies) return false;
  for (const HomeCopy& copy : kHomeCopies) {
    if (dos_upper(step.target) == copy.target && dos_upper(step.from) == copy.working) {
      return step.size >= 0;
    }
  }
  return false;
}

// The step of line `line`, when it is one of an allowed form.
bool parse_step(std::string_view line, JournalStep* out, bool working_copies,
                const StepRules& rules) {
  std::vector<std::string_view> words = split(line, ' ');
  JournalStep step{JournalStep::kPut, "", "", -1};
  if (words[0] == "PUT" && words.size() == 4) {
    step.target = words[1];
    step.from = words[2];
    if (words[3] != "-") {
      if (!is_number(words[3])) return false;
      step.size = static_cast<int64_t>(number_of(words[3]));
    }
  } else if ((words[0] == "DEL" || words[0] == "DROP") && words.size() == 2) {
    step.kind = words[0] == "DEL" ? JournalStep::kDel : JournalStep::kDrop;
    step.target = words[1];
  } else if (words[0] == "FOLDER" && words.size() == 3) {
    step.kind = JournalStep::kFolder;
    step.target = words[1];
    step.from = words[2];
  } else {
    return false;
  }
  if (!step_allowed(step, working_copies, rules)) return false;
  *out = std::move(step);
  return true;
}

constexpr std::string_view kLogWord = "LOG ";

// The history line of a LOG line: printable text only.
bool parse_log(std::string_view line, std::string* history) {
  if (!line.starts_with(kLogWord) || line.size() == kLogWord.size()) return false;
  for (char c : line.substr(kLogWord.size())) {
    if (c < 32 || c > 126) return false;
  }
  *history = std::string(line.substr(kLogWord.size()));
  return true;
}

// The target and the length of a FILE line, when it names a file that
// may be carried and is not carried yet.
bool parse_file_line(std::string_view line, const std::vector<JournalFile>& carried,
                     const StepRules& rules, std::string* target, size_t* length) {
  std::vector<std::string_view> words = split(line, ' ');
  if (words.size() != 3 || !is_number(words[2])) return false;
  std::string upper = dos_upper(words[1]);
  bool known = rules.may_carry(upper);
  for (const JournalFile& file : carried) known = known && dos_upper(file.target) != upper;
  if (!known) return false;
  *target = std::string(words[1]);
  *length = static_cast<size_t>(number_of(words[2]));
  return true;
}

// Reads the step lines of `body` (each ending in a line feed), then, in
// today's form, the files it carries, and a LOG line after them, up to the
// first that is none of those; the rest of the body is returned.
std::string_view read_steps(std::string_view body, Journal* journal, bool carries_files,
                            const StepRules& rules) {
  for (size_t end; (end = body.find('\n')) != std::string_view::npos;) {
    std::string_view line = body.substr(0, end);
    if (journal->history.empty() && parse_log(line, &journal->history)) {
      body.remove_prefix(end + 1);
      continue;
    }
    if (!journal->history.empty()) break;
    if (carries_files && line.starts_with(kFileWord)) {
      JournalFile file;
      size_t length = 0;
      if (!parse_file_line(line, journal->files, rules, &file.target, &length)) break;
      std::string_view text = body.substr(end + 1);
      if (text.size() <= length || text[length] != '\n') break;
      file.text = std::string(text.substr(0, length));
      journal->files.push_back(std::move(file));
      body.remove_prefix(end + 1 + length + 1);
      continue;
    }
    JournalStep step;
    if (!journal->files.empty() || !parse_step(line, &step, !carries_files, rules)) break;
    journal->steps.push_back(std::move(step));
    body.remove_prefix(end + 1);
  }
  return body;
}

std::string hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// The journal of the form before the checksum: whole when its END line
// counts its steps.
JournalRead parse_unsealed(std::string_view body, const StepRules& rules) {
  JournalRead read;
  std::string_view rest = read_steps(body, &read.journal, false, rules);
  std::vector<std::string_view> end = split(rest.substr(0, rest.find('\n')), ' ');
  if (rest.find('\n') == std::string_view::npos || end.size() != 2 || end[0] != "END" ||
      !is_number(end[1])) {
    // A line that is no step, where the END line should stand: cut short,
    // unless the line is whole, when the journal names what no step may.
    bool line_whole = rest.find('\n') != std::string_view::npos;
    read.state = line_whole && end[0] != "END" ? JournalRead::kDamaged : JournalRead::kTorn;
    return read;
  }
  read.state = number_of(end[1]) == read.journal.steps.size() ? JournalRead::kWhole
                                                              : JournalRead::kTorn;
  return read;
}

// The journal of today's form; `header` is its first line, which ends at
// `header_end` of `text`.
JournalRead parse_sealed(std::string_view text, size_t header_end,
                         const std::vector<std::string_view>& header, bool carries_files,
                         const StepRules& rules) {
  JournalRead read;
  read.sequence_known = true;
  read.todays_form = carries_files;
  read.journal.sequence = number_of(header[2]);
  std::string_view body = text.substr(header_end + 1);
  uint64_t length = number_of(header[3]);
  bool long_enough = body.size() >= length;
  if (long_enough) body = body.substr(0, length);
  // Sealed: its last line is the END line, whose checksum holds over
  // every byte before it.
  bool sealed = false;
  size_t end_line = 0;
  uint64_t count = 0;
  if (long_enough && body.ends_with('\n')) {
    size_t before = body.size() < 2 ? std::string_view::npos : body.rfind('\n', body.size() - 2);
    end_line = before == std::string_view::npos ? 0 : before + 1;
    std::vector<std::string_view> end =
        split(body.substr(end_line, body.size() - 1 - end_line), ' ');
    sealed = end.size() == 3 && end[0] == "END" && is_number(end[1]) &&
             end[2] == hex8(crc32_of(text.substr(0, header_end + 1 + end_line)));
    if (sealed) count = number_of(end[1]);
  }
  std::string_view rest = read_steps(body, &read.journal, carries_files, rules);
  if (!sealed) {
    // Short, cut, or not its own bytes: never committed, or damaged since;
    // only the steps read before the cut are known.
    read.state = JournalRead::kTorn;
  } else if (body.size() - rest.size() != end_line || count != read.journal.steps.size()) {
    // Sealed over a line that is no step an operation writes.
    read.state = JournalRead::kDamaged;
  } else {
    read.state = JournalRead::kWhole;
  }
  return read;
}

// Where a step's target and source are on the host; false when a folder on
// the way is not there.
struct StepPlaces {
  std::string target;  // host path
  std::string folder;  // host folder of the target
  std::string from;    // host path of the source (kPut)
};
bool places_of(Dos& dos, const JournalStep& step, StepPlaces* out) {
  Place target;
  if (!dos.locate(step.target, &target)) return false;
  // A name that is not there yet is made as the journal spells it: as the
  // disk spelled it when the operation began.
  if (!target.exists()) target.name = std::string(split(step.target, '\\').back());
  out->target = target.host_path();
  out->folder = target.folder;
  if (step.from.starts_with("=")) {
    out->from = join_host(target.folder, step.from.substr(1));
  } else if (step.kind == JournalStep::kPut) {
    Place from;
    if (!dos.locate(step.from, &from)) return false;
    out->from = from.host_path();
  }
  return true;
}

bool is_file_at(Dos& dos, const std::string& path) {
  return dos.host_kind(path) == EntryKind::kFile;
}

bool is_folder_at(Dos& dos, const std::string& path) {
  return dos.host_kind(path) == EntryKind::kDirectory;
}

// Puts the staged folder of a FOLDER step in place, once: an empty folder
// there goes first; one that holds anything is never replaced, and the
// staged folder is left to the sweep.
Outcome put_folder(Dos& dos, const StepPlaces& places) {
  if (!is_folder_at(dos, places.from)) return Outcome::success();  // done
  if (is_folder_at(dos, places.target)) {
    std::vector<RawEntry> entries;
    if (Outcome listed = dos.list_entries(places.target, &entries); !listed) return listed;
    if (!entries.empty()) return Outcome::success();
    if (Outcome removed = dos.remove_host_folder(places.target); !removed) return removed;
  }
  return dos.move_host_folder(places.from, places.target);
}

// Of the sources the journal's steps staged: whether any is gone (put in
// place) and whether any still there is short of its size (the barrier
// was never over).
struct StagedState {
  bool any_gone = false;
  bool any_short = false;
};
StagedState staged_state(Dos& dos, const std::vector<JournalStep>& steps) {
  StagedState state;
  for (const JournalStep& step : steps) {
    StepPlaces places;
    if (step.kind == JournalStep::kFolder) {
      if (!places_of(dos, step, &places) || !is_folder_at(dos, places.from)) {
        state.any_gone = true;
      }
      continue;
    }
    if (step.kind != JournalStep::kPut || step.size < 0) continue;
    if (!places_of(dos, step, &places) || !is_file_at(dos, places.from)) {
      state.any_gone = true;
    } else if (int64_t size = -1; !dos.measure_file(places.from, &size) || size != step.size) {
      state.any_short = true;
    }
  }
  return state;
}

// What is to be done with journal `read`, the ledger at home as it is.
Unfinished verdict(Dos& dos, const JournalRead& read, AddOnKinds kinds) {
  if (read.state == JournalRead::kDamaged) return Unfinished::kSetAside;
  LedgerRead ledger = read_ledger(dos, kinds);
  bool ledger_known = ledger.outcome && ledger.existed && read.sequence_known;
  uint64_t ledger_sequence = ledger.ledger.sequence;
  uint64_t sequence = read.journal.sequence;
  StagedState staged = staged_state(dos, read.journal.steps);
  if (read.state == JournalRead::kTorn) {
    // Not whole, though the ledger already holds its operation, or one of
    // its staged files was put in place: damaged after its barrier.
    if ((ledger_known && sequence <= ledger_sequence) || staged.any_gone) {
      return Unfinished::kSetAside;
    }
    return Unfinished::kTakenBack;
  }
  // Whole: the ledger it writes is the next one, or already in place.
  if (ledger_known && sequence != ledger_sequence && sequence != ledger_sequence + 1) {
    return Unfinished::kSetAside;
  }
  if (staged.any_short) return staged.any_gone ? Unfinished::kSetAside : Unfinished::kTakenBack;
  return Unfinished::kFinished;
}

// Runs every step that is not done yet, in order; each is safe to repeat.
// The file view follows each change, so that every folder is listed once.
// `*folders` gets the folders changed, for the flush; `*changed` is set
// when any step was not done yet.
Outcome run_forward(Dos& dos, const std::vector<JournalStep>& steps, std::string* file,
                    std::vector<std::string>* folders, bool* changed) {
  folders->push_back(dos.current_dir());
  for (const JournalStep& step : steps) {
    StepPlaces places;
    if (!places_of(dos, step, &places)) continue;
    Outcome done = Outcome::success();
    switch (step.kind) {
      case JournalStep::kPut:
        if (is_file_at(dos, places.from)) {
          *changed = true;
          done = dos.move_host_file(places.from, places.target);
          folders->push_back(host_parent(places.from));
        }
        break;
      case JournalStep::kFolder:
        if (is_folder_at(dos, places.from)) *changed = true;
        done = put_folder(dos, places);
        folders->push_back(host_parent(places.from));
        break;
      case JournalStep::kDel:
      case JournalStep::kDrop:
        if (is_file_at(dos, places.target)) {
          *changed = true;
          done = dos.remove_host_file(places.target);
        }
        break;
    }
    if (!done) {
      *file = dos_last_name(step.target);
      return done;
    }
    folders->push_back(places.folder);
  }
  return Outcome::success();
}

Outcome read_text(Dos& dos, std::string_view name, std::string* text);

// Whether file `path` (from home) holds `text`, read as DOS text.
bool holds_text(Dos& dos, std::string_view path, std::string_view text) {
  std::string there;
  return read_text(dos, path, &there) && there == text;
}

// Writes each file the journal carries where it does not hold its text
// yet, in place; `*changed` is set when any did not.
Outcome write_carried(Dos& dos, const std::vector<JournalFile>& files, std::string* file,
                      bool* changed) {
  for (const JournalFile& carried : files) {
    for (const std::string& place : places_of_carried(carried)) {
      if (holds_text(dos, place, carried.text)) continue;
      *changed = true;
      Outcome written = dos.rewrite_text(place, carried.text);
      if (!written) {
        *file = dos_last_name(place);
        return written;
      }
    }
  }
  return Outcome::success();
}

// Whether every step of `journal` is done and every file it carries holds
// its text: its operation was whole before the program stopped.
bool all_done(Dos& dos, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    StepPlaces places;
    if (!places_of(dos, step, &places)) continue;
    bool left = false;
    switch (step.kind) {
      case JournalStep::kPut: left = is_file_at(dos, places.from); break;
      case JournalStep::kFolder: left = is_folder_at(dos, places.from); break;
      case JournalStep::kDel:
      case JournalStep::kDrop: left = is_file_at(dos, places.target); break;
    }
    if (left) return false;
  }
  for (const JournalFile& carried : journal.files) {
    for (const std::string& place : places_of_carried(carried)) {
      if (!holds_text(dos, place, carried.text)) return false;
    }
  }
  return true;
}

// An operation cut short before its barrier was over: nothing of it ran,
// so only what it staged goes.
void remove_staged(Dos& dos, const std::vector<JournalStep>& steps) {
  for (const JournalStep& step : steps) {
    StepPlaces places;
    if (step.kind != JournalStep::kPut || !step.from.starts_with("=") ||
        !places_of(dos, step, &places)) {
      continue;
    }
    if (is_file_at(dos, places.from)) dos.remove_host_file(places.from);
  }
  dos.forget_listings();
}

// Moves the journal to the first free name of JOURNAL.BAD, JOURNAL.B01 ...
// JOURNAL.B99, on the disk; `*name` says which.
Outcome set_aside(Dos& dos, std::string* name) {
  for (int n = 0; n < 100; ++n) {
    char candidate[16];
    if (n == 0) {
      std::snprintf(candidate, sizeof candidate, "%s", std::string(kSetAsideName).c_str());
    } else {
      std::snprintf(candidate, sizeof candidate, "JOURNAL.B%02d", n);
    }
    std::string path = std::string(kStoreDir) + "\\" + candidate;
    FileSearch taken = dos.find_first_file(path);
    if (taken) continue;
    if (taken.outcome.cause != Cause::kNotFound && !taken.outcome.ok()) return taken.outcome;
    if (Outcome renamed = dos.rename_file(kJournalFile, candidate); !renamed) return renamed;
    *name = candidate;
    return dos.flush_batch({}, {std::string(kStoreDir)});
  }
  return Outcome::failure(Cause::kOther);
}

Outcome read_text(Dos& dos, std::string_view name, std::string* text) {
  InFile in = dos.open_input(name, StreamMode::kText);
  if (in.failed()) return in.outcome();
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) text->push_back(static_cast<char>(c));
  return in.outcome();
}

// Whether a journal stands at `path`: kNone when not; kFailed when its
// folder cannot be searched, which is never taken for "not there".
Unfinished find_journal(Dos& dos, std::string_view path, std::string* file, Outcome* outcome) {
  FileSearch search = dos.find_first_file(path);
  if (search) return Unfinished::kFinished;  // stands; what to do is read next
  if (search.outcome.ok() || search.outcome.cause == Cause::kNotFound) return Unfinished::kNone;
  *file = std::string(kStoreName);
  *outcome = search.outcome;
  return Unfinished::kFailed;
}

}  // namespace

std::string journal_text(const Journal& journal) {
  std::string body;
  for (const JournalStep& step : journal.steps) {
    body += kind_word(step.kind) + " " + step.target;
    if (step.kind == JournalStep::kFolder) body += " " + step.from;
    if (step.kind == JournalStep::kPut) {
      body += " " + step.from + " " + (step.size < 0 ? "-" : std::to_string(step.size));
    }
    body += "\n";
  }
  for (const JournalFile& file : journal.files) {
    body += std::string(kFileWord) + file.target + " " + std::to_string(file.text.size()) + "\n";
    body += file.text + "\n";
  }
  if (!journal.history.empty()) body += std::string(kLogWord) + journal.history + "\n";
  std::string end_start = "END " + std::to_string(journal.steps.size()) + " ";
  // The END line's own length is fixed: its checksum has eight digits.
  size_t length = body.size() + end_start.size() + 9;
  std::string text = std::string(kHeaderWord) + " " + std::string(kForm) + " " +
                     std::to_string(journal.sequence) + " " + std::to_string(length) + "\n";
  // Held once more only while it is copied: a journal of many files is long.
  text.reserve(text.size() + length);
  text += body;
  std::string().swap(body);
  std::string crc = hex8(crc32_of(text));
  text += end_start;
  text += crc;
  text += "\n";
  return text;
}

JournalRead parse_journal(std::string_view text, AddOnKinds kinds) {
  StepRules rules(kinds);
  size_t header_end = text.find('\n');
  std::string_view first = text.substr(0, header_end);
  if (header_end != std::string_view::npos) {
    std::vector<std::string_view> header = split(first, ' ');
    if (header.size() == 4 && header[0] == kHeaderWord &&
        (header[1] == kForm || header[1] == kFormWithWorkingCopies) && is_number(header[2]) &&
        is_number(header[3])) {
      return parse_sealed(text, header_end, header, header[1] == kForm, rules);
    }
    if (first == kUnsealedHeader) return parse_unsealed(text.substr(header_end + 1), rules);
    for (std::string_view form : kUnknownForms) {
      if (first == form) return {JournalRead::kDamaged, false, false, {}};
    }
  }
  // Empty, or cut inside its first line: never committed. The lines after
  // a first line that is not whole are still read, for what they staged.
  JournalRead read;
  if (header_end != std::string_view::npos) {
    read_steps(text.substr(header_end + 1), &read.journal, true, rules);
  }
  return read;
}

Outcome write_journal(Dos& dos, const Journal& journal, std::string* temp) {
  for (const JournalFile& file : journal.files) {
    if (file.text.find_first_of(std::string_view("\r\x1a", 2)) != std::string::npos) {
      return Outcome::failure(Cause::kDamaged);
    }
  }
  Outcome made = dos.make_dir(kStoreDir);
  if (!made) return made;
  std::string store;
  if (Outcome located = dos.locate_folder(kStoreDir, &store); !located) return located;
  StagedFile file = dos.create_staged_file(store);
  if (!file.made()) return file.outcome();
  // Written as DOS text a piece at a time, rather than copied whole.
  const std::string text = journal_text(journal);
  std::string chunk;
  for (size_t at = 0; at < text.size();) {
    chunk.clear();
    for (; at < text.size() && chunk.size() < 65536; ++at) {
      if (text[at] == '\n') chunk.push_back('\r');
      chunk.push_back(text[at]);
    }
    if (!file.write(chunk)) break;
  }
  Outcome outcome = file.close();
  if (outcome) {
    *temp = file.path();
  } else {
    dos.remove_host_file(file.path());
  }
  return outcome;
}

Outcome commit_journal(Dos& dos, const std::string& temp) {
  Place place;
  if (Outcome located = dos.locate(kJournalFile, &place); !located) return located;
  if (!place.exists()) place.name = std::string(kJournalName);
  return dos.move_host_file(temp, place.host_path());
}

std::vector<std::string> places_of_carried(const JournalFile& file) {
  std::vector<std::string> places = {file.target};
  if (dos_upper(file.target) == kLedgerTarget) {
    places.push_back(file.target.substr(0, file.target.size() - 3) + "BAK");
  }
  return places;
}

Unfinished unfinished_at(Dos& dos, std::string_view path, Outcome* outcome, AddOnKinds kinds) {
  std::string file;
  if (Unfinished found = find_journal(dos, path, &file, outcome); found != Unfinished::kFinished) {
    return found;
  }
  std::string text;
  *outcome = read_text(dos, path, &text);
  if (!*outcome) return Unfinished::kFailed;
  JournalRead read = parse_journal(text, kinds);
  Unfinished what = verdict(dos, read, kinds);
  if (what == Unfinished::kFinished && all_done(dos, read.journal)) return Unfinished::kNone;
  return what;
}

Settled settle_unfinished(Dos& dos, AddOnKinds kinds) {
  Settled settled;
  if (Unfinished found = find_journal(dos, kJournalFile, &settled.file, &settled.outcome);
      found != Unfinished::kFinished) {
    settled.done = found;
    return settled;
  }
  settled.file = std::string(kJournalName);
  std::string text;
  settled.outcome = read_text(dos, kJournalFile, &text);
  if (!settled.outcome) {
    settled.done = Unfinished::kFailed;
    return settled;
  }
  JournalRead read = parse_journal(text, kinds);
  Unfinished what = verdict(dos, read, kinds);
  switch (what) {
    case Unfinished::kSetAside: settled.outcome = set_aside(dos, &settled.file); break;
    case Unfinished::kTakenBack:
      // The journal goes first, and on the disk: a staged file removed
      // while it still stood would look like a step done.
      settled.outcome = dos.delete_durably(kJournalFile);
      if (settled.outcome) remove_staged(dos, read.journal.steps);
      break;
    default: {
      // The steps, the files it carries and the history's line, then one
      // flush, and only then the journal goes.
      bool changed = false;
      std::vector<std::string> folders;
      settled.outcome = run_forward(dos, read.journal.steps, &settled.file, &folders, &changed);
      if (settled.outcome) {
        settled.outcome = write_carried(dos, read.journal.files, &settled.file, &changed);
      }
      if (settled.outcome && !read.journal.history.empty()) {
        settled.file = "HISTORY.TXT";
        settled.outcome =
            append_history(dos, read.journal.history, read.journal.sequence, &changed);
      }
      if (settled.outcome) {
        settled.file = std::string(kJournalName);
        settled.outcome = dos.flush_with_unsettled({}, folders);
      }
      if (settled.outcome) settled.outcome = dos.delete_durably(kJournalFile);
      // Whole before it stopped: nothing was cut short.
      if (!changed) what = Unfinished::kNone;
      break;
    }
  }
  settled.done = settled.outcome ? what : Unfinished::kFailed;
  if (!settled.outcome) settled.failed_at = what;
  return settled;
}

void say_settled(Dos& dos, const Settled& settled) {
  Console& console = dos.console();
  switch (settled.done) {
    case Unfinished::kFinished: console.write(kFinishedLine); break;
    case Unfinished::kTakenBack: console.write(kTakenBackLine); break;
    case Unfinished::kSetAside:
      console.write(kSetAsideStart);
      console.write(settled.file);
      console.write(kSetAsideEnd);
      break;
    case Unfinished::kNone:
    case Unfinished::kFailed: return;
  }
  console.note_failure();  // the next screen must not wipe it
}

}  // namespace tarnwick
