#include "shell/status_report.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "addons/addon_kind.h"
#include "addons/journal.h"
#include "addons/ledger.h"
#include "aircraft/aircraft_dat.h"
#include "aircraft/aircraft_units.h"
#include "menu/folder_guard.h"
#include "menu/tree.h"
#include "panels/panel_folders.h"
#include "panels/panel_units.h"
#include "panels/plane_dat.h"
#include "panels/plane_types.h"
#include "platform/atomic_file.h"
#include "platform/dos_names.h"
#include "shell/shell_messages.h"
#include "sounds/sound_kinds.h"
#include "sounds/sound_units.h"

namespace tarnwick {
namespace {

// Paths from the FS5 root.
constexpr std::string_view kHome = "newfiles\\spdata";

// What the survey found, and the first thing it could not read.
constexpr std::string_view kProgramRunningLine =
    "TARNWICK is running in this folder now; what it is working on is not reported as left "
    "over.\n";

struct Survey {
  Survey(Dos& dos_of_root, AddOnKinds kinds_known) : dos(dos_of_root), kinds(kinds_known) {}

  Dos& dos;
  AddOnKinds kinds;
  std::vector<std::string> findings;
  std::string unreadable;
  // The records as the sections read them, for the ledger's check, and
  // whether they could be read: rows and findings are never drawn from
  // records that could not.
  PlaneRecords plane_records;
  AircraftItems aircraft_items = fresh_aircraft_items();
  // The ledger as an operation reads it, once for every section and check
  // (its own check says what is wrong with it when it could not be read).
  LedgerRead ledger_read;
  // Its stacks; none where it could not be read.
  const Ledger& ledger() const {
    static const Ledger kNone;
    return ledger_read.outcome ? ledger_read.ledger : kNone;
  }
  bool plane_records_read = true;
  bool aircraft_items_read = true;
  // Another tarnwick runs in this root: what it works on is not left over.
  bool program_running = false;

  void find(std::string finding) { findings.push_back(std::move(finding)); }
  // A finding the report cannot read past: it ends with status 2.
  void stop_at(std::string finding) {
    if (unreadable.empty()) unreadable = "Not everything could be read; the first was " + finding;
    find(std::move(finding));
  }
  void could_not_read(std::string_view what, Cause cause) {
    if (unreadable.empty()) {
      unreadable = "Not everything could be read; the first was " + dos_upper(what) + ": " +
                   std::string(cause_text(cause));
    }
  }
};

std::string join(std::string_view folder, std::string_view name) {
  if (folder == ".") return std::string(name);
  return std::string(folder) + "\\" + std::string(name);
}

std::string shown(std::string_view path) { return dos_upper(path); }

// "newfiles\\newpanel\\panel_07": a folder below NEWFILES seen from the FS5 root.
std::string in_new_files(std::string_view path) {
  return "newfiles\\" + std::string(path);
}

// The files a manager makes while it works and removes when it is done: one
// still there was left by a run that was stopped. The menus' listing
// files, the kinds' working copies, and the ledger's.
struct WorkFile {
  std::string folder;  // from the FS5 root
  std::string_view pattern;
};
// `path` ("original\\ledger.tmp"), from `folder`, as the folder that holds
// it and its name, so that a finding names the folder it is in.
WorkFile work_file(std::string_view folder, std::string_view path) {
  size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return {std::string(folder), path};
  return {join(folder, path.substr(0, slash)), path.substr(slash + 1)};
}
std::vector<WorkFile> work_files(AddOnKinds kinds) {
  std::vector<WorkFile> files = {
      {".", "dirlist.lst"}, {"newfiles", "*.lst"}, {std::string(kHome), "*.lst"}};
  for (const AddOnKind* kind : kinds) {
    for (const WorkingCopy& copy : kind->working_copies) {
      if (!copy.in_addon_folders) files.push_back(work_file(kHome, copy.name));
    }
  }
  files.push_back(work_file(kHome, kLedgerTemp));
  for (const AddOnKind* kind : kinds) {
    for (const WorkingCopy& copy : kind->working_copies) {
      if (!copy.in_addon_folders) continue;
      for (const UnitForm& form : kind->units) {
        if (!form.has_folder) continue;
        for (const std::string& unit : units_of(form)) {
          files.push_back(work_file(in_new_files(unit_folder(form, unit)), copy.name));
        }
      }
    }
  }
  return files;
}

// The folders the program writes into, where a killed run may have left a
// hidden temporary file or folder: the FS5 root, the simulator folders the
// kinds bring files into, NEWFILES, home, and the folders of NEWFILES that
// `--add` writes add-ons into.
std::vector<std::string> folders_written_into(AddOnKinds kinds) {
  std::vector<std::string> folders = {"."};
  for (const std::string& folder : simulator_folders(kinds)) folders.push_back(folder);
  folders.push_back("newfiles");
  folders.push_back(std::string(kHome));
  for (const AddOnFolder& folder : addon_folders(kinds)) {
    folders.push_back(in_new_files(folder.path));
  }
  return folders;
}

// The folder of the add-on sounds offered for the simulator's sound of
// `kind`, from the FS5 root.
std::string sound_folder(const SoundKind& kind) {
  return in_new_files(unit_folder(kSoundUnits[0], sound_unit(kind)));
}

bool is_file(Dos& dos, std::string_view path) {
  Place place;
  return dos.locate(path, &place) && place.is_file();
}

// True when the file `path` (which is there) holds no byte.
bool is_empty_file(Survey& survey, std::string_view path) {
  InFile in = survey.dos.open_input(path, StreamMode::kBytes);
  bool empty = in.read_raw_char() < 0;
  if (!in.outcome()) {
    survey.could_not_read(path, in.outcome().cause);
    return false;
  }
  return empty;
}

// The size and CRC-32 of file `path` (which is there); unknown, and said,
// when it cannot be read.
Fingerprint fingerprint_of(Survey& survey, std::string_view path) {
  Fingerprint print;
  Place place;
  Outcome read = survey.dos.locate(path, &place);
  if (read) read = survey.dos.measure_file(place.host_path(), &print.size, &print.crc);
  if (!read) survey.could_not_read(path, read.cause);
  return print;
}

// True when both files are there and hold the same bytes.
bool same_bytes(Survey& survey, std::string_view a, std::string_view b) {
  bool same = false;
  Outcome compared = survey.dos.compare_files(a, b, &same);
  if (!compared) survey.could_not_read(std::string(a) + " or " + std::string(b), compared.cause);
  return same;
}

// The visible files of `folder` matching `pattern`, in DOS order.
std::vector<std::string> files_matching(Survey& survey, std::string_view folder,
                                        std::string_view pattern) {
  std::vector<std::string> names;
  FileSearch search = survey.dos.find_first_file(join(folder, pattern));
  for (auto name = search.first; name; name = survey.dos.find_next_file()) {
    names.push_back(*name);
  }
  if (!search.outcome) survey.could_not_read(folder, search.outcome.cause);
  return names;
}

// The raw entries of `folder`, in byte order; empty when it is not there.
std::vector<RawEntry> raw_entries(Survey& survey, std::string_view folder) {
  std::vector<RawEntry> entries;
  std::string host;
  if (!survey.dos.locate_folder(folder, &host)) return {};
  if (Outcome listed = survey.dos.list_entries(host, &entries); !listed) {
    survey.could_not_read(folder, listed.cause);
  }
  std::sort(entries.begin(), entries.end(),
            [](const RawEntry& a, const RawEntry& b) { return a.name < b.name; });
  return entries;
}

// The text of file `path` as DOS text (carriage returns dropped, ended by
// a byte 26); nullopt when it could not be read.
std::optional<std::string> read_text(Survey& survey, std::string_view path) {
  InFile in = survey.dos.open_input(path, StreamMode::kText);
  std::string text;
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) {
    text.push_back(static_cast<char>(c));
  }
  if (!in.outcome()) {
    survey.could_not_read(path, in.outcome().cause);
    return std::nullopt;
  }
  return text;
}

// The finding for a data file of home that is not there as a file: the
// next start writes a missing one, but stops at anything else in its way.
void find_missing_data_file(Survey& survey, const std::string& path) {
  if (survey.dos.folder_exists(path)) {
    survey.find(shown(path) + " is a folder, not a file; the next start stops there.");
  } else {
    survey.find(shown(path) + " is missing; the next start writes a new one.");
  }
}

// Reads a data file of home whole; nullopt (and a finding) when it is not there.
std::optional<std::string> read_home_file(Survey& survey, std::string_view name) {
  std::string path = join(kHome, name);
  if (!is_file(survey.dos, path)) {
    find_missing_data_file(survey, path);
    return std::nullopt;
  }
  return read_text(survey, path);
}

// True when both files hold the same DOS text: an installed panel file is
// the DOS text copy of the file chosen, with CR LF line ends.
bool same_text(Survey& survey, std::string_view a, std::string_view b) {
  std::optional<std::string> text_a = read_text(survey, a);
  std::optional<std::string> text_b = read_text(survey, b);
  return text_a && text_b && *text_a == *text_b;
}

// Panels: each plane type's panel, and whether the simulator's panel file
// is the one its record names.
void survey_panels(Survey& survey, Console& out) {
  out.write("Panels\n");
  bool there = is_file(survey.dos, join(kHome, kPlaneDat));
  std::optional<std::string> plane_dat = read_home_file(survey, kPlaneDat);
  survey.plane_records_read = plane_dat.has_value() || !there;
  survey.plane_records = parse_plane_records(plane_dat.value_or(""));
  const PlaneRecords& records = survey.plane_records;
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    const PlaneType& plane = kPlaneTypes[type];
    const PlaneRecord& record = records[static_cast<size_t>(type)];
    std::string panel_file = join("panels", plane.panel_file);
    out.write("  ");
    out.write(plane.title);
    if (!survey.plane_records_read) {
      out.write("  not known: PLANE.DAT could not be read\n");
      continue;
    }
    if (record.folder == 0) {
      out.write("  its own panel\n");
      std::string backup = join(kHome, plane.backup);
      if (is_file(survey.dos, panel_file) && is_file(survey.dos, backup) &&
          !same_bytes(survey, panel_file, backup)) {
        survey.find(shown(panel_file) + " differs from its backup " + shown(plane.backup) +
                    ", though PLANE.DAT says " + plane.letter + " has its own panel.");
      }
      continue;
    }
    const PanelFolder& folder = panel_folder(record.folder);
    out.write("  ");
    out.write(folder.label);
    out.write("  ");
    out.write(record.panel_word);
    out.write('\n');
    std::string source =
        join(in_new_files(unit_folder(kPanelFolderUnits, folder.label)), record.panel_word);
    if (!is_file(survey.dos, source)) {
      survey.find("PLANE.DAT says " + std::string(1, plane.letter) + " has " + shown(source) +
                  ", which is not there.");
    } else if (!same_text(survey, source, panel_file)) {
      survey.find(shown(panel_file) + " differs from " + shown(source) + ", which PLANE.DAT says " +
                  plane.letter + " has.");
    }
  }
}

// Sounds: the simulator's own, or the add-on sound it equals.
void survey_sounds(Survey& survey, Console& out) {
  out.write("Sounds\n");
  for (const SoundKind* kind : {&kPropellerKind, &kJetKind}) {
    const SimulatorBackup& own = *kind->own;
    std::string offered = sound_folder(*kind);
    std::string sound = join(own.folder, own.file);
    std::string backup = join(kHome, own.backup);
    out.write("  ");
    out.write_padded(shown(own.file), 10);
    if (!is_file(survey.dos, sound)) {
      out.write("not there\n");
      if (is_file(survey.dos, backup)) {
        survey.find(shown(sound) + " is missing; its backup " + shown(own.backup) + " is there.");
      }
      continue;
    }
    if (same_bytes(survey, sound, backup)) {
      out.write("the simulator's own\n");
      continue;
    }
    std::string equal;
    for (const std::string& name : files_matching(survey, offered, kSoundBrought[0].pattern)) {
      std::string candidate = join(offered, name);
      if (same_bytes(survey, sound, candidate)) {
        equal = candidate;
        break;
      }
    }
    if (!equal.empty()) {
      out.write(shown(equal.substr(std::string_view("newfiles\\").size())));
      out.write('\n');
      continue;
    }
    if (!survey.unreadable.empty()) {
      out.write("not known: not everything could be read\n");
      continue;
    }
    out.write("a sound of its own\n");
    survey.find(shown(sound) + " equals neither its backup " + shown(own.backup) +
                " nor a file of " + shown(offered) + ".");
  }
}

// Whether the ledger says a unit other than `unit` is on top of simulator
// file `name` of `folder`.
bool covered_by_other(const Survey& survey, std::string_view folder, std::string_view name,
                      std::string_view unit) {
  auto stack = survey.ledger().stacks.find(ledger_key(folder, name));
  return stack != survey.ledger().stacks.end() && stack->second.back().unit != unit;
}

// Who covers whom: every simulator file more than one add-on brought, its
// add-ons top first, and a count; nothing when there is none.
void survey_covering(Survey& survey, Console& out) {
  std::vector<std::string> lines;
  for (const auto& [key, layers] : survey.ledger().stacks) {
    if (layers.size() < 2) continue;
    std::string line = "  " + key + ": " + layers.back().unit;
    for (size_t i = layers.size() - 1; i-- > 0;) line += ", over " + layers[i].unit;
    if (layers.front().under != kNothingUnder) line += ", over the simulator's own";
    lines.push_back(line + "\n");
  }
  if (lines.empty()) return;
  out.write("Files more than one add-on brings, the one in use first\n");
  for (const std::string& line : lines) out.write(line);
  out.write("  " + std::to_string(lines.size()) + (lines.size() == 1 ? " file" : " files") +
            " in all\n");
}

// Aircraft: the installed slots, and whether each one's files are in the
// simulator's folders.
void survey_aircraft(Survey& survey, Console& out) {
  out.write("Aircraft installed\n");
  std::string path = join(kHome, kAircraftDat);
  bool there = is_file(survey.dos, path);
  if (!there) find_missing_data_file(survey, path);
  AircraftItems items = there ? read_aircraft_items(survey.dos, path) : fresh_aircraft_items();
  // The lenient reader takes a file it could not open for a fresh one.
  if (there && !items.opened) items.read = survey.dos.open_input(path, StreamMode::kText).outcome();
  if (!items.read) {
    survey.could_not_read(path, items.read.cause);
    survey.aircraft_items_read = false;
    out.write("  not known: AIRCRAFT.DAT could not be read\n");
    return;
  }
  if (there && is_forty_slot_form(items)) {
    survey.find(shown(path) + " has the older 40-slot form; the next start converts it.");
    items = widened_to_eighty_slots(items);
  }
  survey.aircraft_items = items;
  int installed = 0;
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) {
    if (!items.installed(slot)) continue;
    ++installed;
    std::string label = slot_unit(slot);
    out.write("  ");
    out.write(label);
    out.write('\n');
    std::string folder = in_new_files(unit_folder(kSlotUnits[0], label));
    if (!survey.dos.folder_exists(folder)) {
      survey.find("AIRCRAFT.DAT says " + label + " is installed, but " + shown(folder) +
                  " is not there.");
      continue;
    }
    for (const BroughtFiles& brought : kAircraftBrought) {
      for (const std::string& name : files_matching(survey, folder, brought.pattern)) {
        std::string installed_file = join(brought.folder, name);
        if (!is_file(survey.dos, installed_file)) {
          survey.find("AIRCRAFT.DAT says " + label + " is installed, but " +
                      shown(installed_file) + " is not there.");
        } else if (covered_by_other(survey, brought.folder, name, label)) {
          // Another add-on's file is on top of this one's: it is compared
          // with that one's, not with this.
        } else if (!same_bytes(survey, join(folder, name), installed_file)) {
          survey.find("AIRCRAFT.DAT says " + label + " is installed, but " +
                      shown(installed_file) + " differs from its " + label + " copy.");
        }
      }
    }
  }
  if (installed == 0) out.write("  none\n");
}

// What the next start will do with a journal that stands, said as it will
// be done; read at home, where the journal's paths start.
void check_journal(Survey& survey) {
  if (survey.program_running) return;
  if (!survey.dos.change_dir(kHome)) return;
  Outcome outcome;
  Unfinished next = unfinished_at(survey.dos, kJournalFile, &outcome, survey.kinds);
  survey.dos.change_dir(kRootFromHome);
  switch (next) {
    case Unfinished::kFinished:
      survey.find("An add-on operation was cut short after it was committed; the next start finishes it.");
      break;
    case Unfinished::kTakenBack:
      survey.find("An add-on operation was cut short before it changed anything; the next start takes it back.");
      break;
    case Unfinished::kSetAside:
      survey.find("The journal of an add-on operation is damaged; the next start sets it aside as JOURNAL.BAD and acts on none of it.");
      break;
    case Unfinished::kFailed:
      survey.find("NEWFILES\\SPDATA\\ORIGINAL\\JOURNAL.TXT could not be read: " +
                  std::string(cause_text(outcome.cause)) + "; the next start stops there.");
      break;
    case Unfinished::kNone: break;
  }
}

void check_unfinished_jobs(Survey& survey) {
  check_journal(survey);
  if (is_file(survey.dos, join("newfiles", kSetupMarker))) {
    survey.find("The first-run setup did not finish; the next start finishes it.");
  }
  if (is_file(survey.dos, join("newfiles", kUpgradeMarker))) {
    survey.find("The update of the TARNWICK v2.1 tree did not finish; the next start finishes it.");
  } else if (survey.dos.folder_exists(kOldTreeDir)) {
    survey.find("NEWPANEL, the tree of TARNWICK v2.1, is still in the FS5 root.");
  }
}

void check_backups(Survey& survey) {
  for (const SimulatorBackup& file : kBackups) {
    std::string original = join(file.folder, file.file);
    std::string backup = join(kHome, file.backup);
    if (!is_file(survey.dos, backup)) {
      if (is_file(survey.dos, original)) {
        survey.find("The backup " + shown(file.backup) + " of " + shown(original) + " is missing.");
      }
    } else if (is_empty_file(survey, backup)) {
      survey.find("The backup " + shown(file.backup) + " of " + shown(original) + " is empty.");
    }
  }
}

void check_leftovers(Survey& survey) {
  if (survey.program_running) return;
  for (const WorkFile& work : work_files(survey.kinds)) {
    for (const std::string& name : files_matching(survey, work.folder, work.pattern)) {
      survey.find(shown(join(work.folder, name)) + " was left by a run that was stopped.");
    }
  }
  // One line a folder, however many a killed run left there.
  for (const std::string& folder : folders_written_into(survey.kinds)) {
    std::vector<std::string> left;
    for (const RawEntry& entry : raw_entries(survey, folder)) {
      if (is_temp_name(entry.name)) left.push_back(entry.name);
    }
    if (left.size() == 1) {
      survey.find(join(shown(folder), left[0]) +
                  " was left by a run that was stopped; the next start removes it.");
    } else if (left.size() > 1) {
      survey.find(shown(folder) + " holds " + std::to_string(left.size()) +
                  " hidden temporaries left by a run that was stopped; the next start removes "
                  "them.");
    }
  }
}

// Names in one add-on folder that DOS cannot see; `subfolders` gets the
// visible folders in it.
void check_names_in(Survey& survey, std::string_view folder, std::vector<std::string>* subfolders) {
  std::vector<RawEntry> entries = raw_entries(survey, folder);
  std::string host;
  survey.dos.locate_folder(folder, &host);
  std::map<std::string, std::string> seen;  // DOS name -> the spelling DOS sees
  for (const RawEntry& entry : entries) {
    std::string path = join(shown(folder), entry.name);
    if (is_temp_name(entry.name)) continue;  // a leftover, found above
    if (!is_valid_dos_name(entry.name)) {
      survey.find(path + " is no DOS 8.3 name; the menus do not see it.");
      continue;
    }
    if (is_device_name(entry.name)) {
      survey.find(path + " is a DOS device name; the menus do not see it.");
      continue;
    }
    if (entry.kind == EntryKind::kLink && survey.dos.link_leads_out(host, entry.name)) {
      survey.find(path + " is a link that leads out of the FS5 root.");
      continue;
    }
    std::string dos_name = dos_upper(entry.name);
    const ListedEntry* listed = survey.dos.find_listed(host, dos_name);
    if (listed != nullptr && listed->disk_name != entry.name) {
      survey.find(path + " differs from " + listed->disk_name +
                  " only in case; the menus see only " + listed->disk_name + ".");
      continue;
    }
    if (subfolders != nullptr && listed != nullptr && listed->kind == EntryKind::kDirectory) {
      subfolders->push_back(join(folder, entry.name));
    }
  }
}

// In the folders that hold add-ons, and in each add-on folder among them.
void check_unseen_names(Survey& survey) {
  for (const AddOnFolder& top : addon_folders(survey.kinds)) {
    std::vector<std::string> folders;
    check_names_in(survey, in_new_files(top.path), top.holds_unit_folders ? &folders : nullptr);
    for (const std::string& folder : folders) check_names_in(survey, folder, nullptr);
  }
}


// The ledger of the files each add-on brought, against the files and the
// records: every file there as its topmost unit brought it, every version
// underneath still there to be put back, and no unit the records do not
// know of. Records without units are not findings: installations made
// before the ledger existed have none.
void check_ledger(Survey& survey) {
  if (!survey.dos.folder_exists(kHome)) return;
  const LedgerRead& read = survey.ledger_read;
  if (!read.outcome) {
    std::string cause(cause_text(read.outcome.cause));
    if (read.lost) cause += ", though the store holds kept versions";
    survey.stop_at(read.where + ": " + cause);
    return;
  }
  if (!read.existed) return;
  if (read.from_copy) {
    survey.find(
        "LEDGER.TXT is damaged or missing; its last good copy LEDGER.BAK agrees, and "
        "the next operation takes it.");
  } else if (read.old_form) {
    survey.find("LEDGER.TXT has the earlier form; the next start writes it anew.");
  }
  const Ledger& ledger = read.ledger;
  for (const auto& [key, layers] : ledger.stacks) {
    std::string file = join(key_folder(key), key_name(key));
    const Layer& top = layers.back();
    std::string source = unit_copy_of(top.unit, key_name(key), survey.kinds);
    if (!is_file(survey.dos, file)) {
      survey.find("LEDGER.TXT says " + top.unit + " brought " + key + ", which is not there.");
    } else if (!source.empty() && is_file(survey.dos, source) &&
               !same_bytes(survey, file, source)) {
      survey.find(key + " differs from " + shown(source) + ", which LEDGER.TXT says brought it.");
    }
    for (const Layer& layer : layers) {
      if (layer.under == kNothingUnder) continue;
      std::string kept = join(kHome, layer.under);
      std::string said = "LEDGER.TXT keeps " + dos_upper(layer.under) + " under " + key +
                         " for when " + layer.unit + " is taken out, but it is ";
      if (!is_file(survey.dos, kept)) {
        survey.find(said + "not there.");
      } else if (layer.underneath.known() && !(fingerprint_of(survey, kept) == layer.underneath)) {
        survey.find(said + "not what was kept.");
      }
    }
  }
  if (!survey.plane_records_read || !survey.aircraft_items_read) return;
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    std::string unit = type_unit(kPlaneTypes[type].letter);
    if (ledger_holds_unit(ledger, unit) &&
        survey.plane_records[static_cast<size_t>(type)].folder == 0) {
      survey.find("LEDGER.TXT holds files of " + unit + ", but PLANE.DAT says " +
                  kPlaneTypes[type].letter + " has its own panel.");
    }
  }
  for (int number = 1; number <= kPanelFolderCount; ++number) {
    std::string label = panel_unit(number);
    bool in_use = std::any_of(survey.plane_records.begin(), survey.plane_records.end(),
                              [&](const PlaneRecord& record) { return record.folder == number; });
    if (ledger_holds_unit(ledger, label) && !in_use) {
      survey.find("LEDGER.TXT holds files of " + label + ", but no plane type has it in PLANE.DAT.");
    }
  }
  for (int slot = 1; slot <= kAircraftFolderCount; ++slot) {
    std::string label = slot_unit(slot);
    if (ledger_holds_unit(ledger, label) && !survey.aircraft_items.installed(slot)) {
      survey.find("LEDGER.TXT holds files of " + label + ", but AIRCRAFT.DAT says it is not "
                  "installed.");
    }
  }
}

// The checks of what disagrees, after those the sections make, in the
// order the report lists their findings.
using Check = void (*)(Survey&);
constexpr Check kChecks[] = {
    check_ledger,
    check_unfinished_jobs,
    check_backups,
    check_leftovers,
    check_unseen_names,
};

}  // namespace

std::string unit_copy_of(std::string_view unit, std::string_view name, AddOnKinds kinds) {
  KindOfUnit of = kind_of_unit(kinds, unit);
  if (of.form == nullptr || !of.form->has_folder) return {};
  for (const BroughtFiles& files : of.kind->brought) {
    if (!files.keeps_name) return {};
  }
  return join(in_new_files(unit_folder(*of.form, unit)), name);
}

bool in_fs5_root_or_say(Dos& dos) {
  if (is_file(dos, kSimulatorProgram)) return true;
  dos.console().write(shell_messages::kNotRoot);
  dos.console().write('\n');
  return false;
}

int report_status(Dos& dos, bool program_running, AddOnKinds kinds) {
  Console& out = dos.console();
  if (!in_fs5_root_or_say(dos)) {
    out.flush();
    return kCouldNotRead;
  }
  if (!dos.folder_exists(kNewFilesDir)) {
    out.write(dos.folder_exists(kOldTreeDir)
                  ? "This FS5 root has the tree of TARNWICK v2.1; the next start updates it.\n"
                  : "TARNWICK is not set up here yet; its first start sets it up.\n");
    out.flush();
    return kAllAgrees;
  }
  Survey survey(dos, kinds);
  survey.program_running = program_running;
  if (dos.folder_exists(kHome)) {
    FolderGuard guard(dos);
    if (guard.enter_folder(kHome)) {
      // Read as an operation reads it, from home, changing nothing.
      survey.ledger_read = read_ledger(dos, kinds);
    }
    guard.go_home();
  }
  if (program_running) out.write(kProgramRunningLine);
  if (dos.folder_exists(kHome)) {
    survey_panels(survey, out);
    survey_sounds(survey, out);
    survey_aircraft(survey, out);
    survey_covering(survey, out);
  } else {
    survey.find("NEWFILES\\SPDATA is missing; the next start makes it anew.");
  }
  for (Check check : kChecks) check(survey);

  if (survey.findings.empty()) {
    out.write("Everything agrees.\n");
  } else {
    out.write("What disagrees\n");
    for (const std::string& finding : survey.findings) {
      out.write("  ");
      out.write(finding);
      out.write('\n');
    }
  }
  if (!survey.unreadable.empty()) {
    out.write(survey.unreadable);
    out.write(".\n");
  }
  out.flush();
  if (!survey.unreadable.empty()) return kCouldNotRead;
  return survey.findings.empty() ? kAllAgrees : kFoundSomething;
}

}  // namespace tarnwick
