/*
 * Carries out `--add` from arguments to exit status, in one pass that reads and checks before it
 * writes. Parsing yields an AddRequest; AddJob then checks the root, the last operation's journal
 * and the folder claims, opens the source, and has its entries sorted into units. Planning gives
 * each unit a destination, and only when the whole plan and the free space pass does the writer
 * get the placements. A dry run leaves just before that step. The planned units point into the
 * finding, so the finding must stay unchanged once planning has begun. The current directory has
 * to be the root whenever relative paths are used.
 */
#include "shell/add_command.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "add/addon_source.h"
#include "add/unit_writer.h"
#include "addons/journal.h"
#include "aircraft/aircraft_units.h"
#include "menu/tree.h"
#include "panels/panel_units.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/root_lock.h"
#include "shell/add_messages.h"
#include "shell/add_targets.h"
#include "shell/addon_kinds.h"
#include "shell/shell_messages.h"

namespace tarnwick {
namespace {

namespace text = add_messages;

struct AsWord {
  std::string_view word;
  AddAs as;
};
// The words match exactly, so "Panel" is refused. AddAs::kAny has no word here, which lets
// parse_add_request use it to mean that `--as` has not been given yet.
constexpr AsWord kAsWords[] = {
    {"panel", AddAs::kPanel},
    {"aircraft", AddAs::kAircraft},
    {"prop", AddAs::kProp},
    {"jet", AddAs::kJet},
};

// Some room beyond the files' bytes for each file's and folder's entry.
constexpr uint64_t kRoomPerFile = 4096;

// The line is complete with its newline and goes to stderr as it is, unlike the reasons below, to
// which refuse() adds the start and the full stop.
std::string usage_refusal(std::string_view argument) {
  return "tarnwick: '" + std::string(argument) + "' is not understood; " +
         std::string(text::kUsage) + "\n";
}

// `form` with "%2" made `second` and "%" made `first`.
std::string filled(std::string_view form, std::string_view first, std::string_view second = {}) {
  std::string out;
  // Only `form` is scanned, never the inserted text, so a "%" inside a file name stays as it is.
  // "% is named by %2" with "PANEL_03" and "PLANE.DAT" becomes "PANEL_03 is named by PLANE.DAT".
  for (size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '%') {
      out += form[i];
    } else if (i + 1 < form.size() && form[i + 1] == '2') {
      out += second;
      // Steps over the "2", which would otherwise be printed after the second name.
      ++i;
    } else {
      out += first;
    }
  }
  return out;
}

// An entry's stored name as messages show it: "\" between parts, upper case.
std::string shown_entry(std::string_view name) {
  std::string shown = dos_upper(name);
  // Zip entries are stored with "/" between parts, so "c172/panel.pnl" is shown as
  // "C172\PANEL.PNL".
  for (char& c : shown) {
    if (c == '/') c = '\\';
  }
  return shown;
}

// "C172PAN.ZIP" for ".../Downloads/c172pan.zip", "C172 PANEL" for a folder.
std::string shown_source(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  // The loop above stops at one character, so a bare "/" is kept rather than cut to nothing.
  return dos_upper(host_base_name(path));
}

// "NEWFILES\NEWPANEL\PANEL_03" for "newfiles\newpanel" and "panel_03".
std::string shown_folder(std::string_view parent, std::string_view name = {}) {
  std::string shown = dos_upper(parent);
  if (!name.empty()) shown += "\\" + dos_upper(name);
  return shown;
}

// Puts a source's problem into words without a closing full stop, since refuse() ends the
// sentence. A read failure is looked at first; the zip fault counts only when reading went well.
std::string source_reason(const SourceProblem& problem, const std::string& source) {
  if (!problem.read.ok()) {
    std::string_view cause = cause_text(problem.read.cause);
    // refuse() has already named the source, so the file is named here only when it is another
    // one, such as a file inside the folder being added.
    if (problem.where == source) return std::string(cause);
    return dos_upper(host_base_name(problem.where)) + ": " + std::string(cause);
  }
  const zip::ZipProblem& zip = problem.content;
  std::string entry = shown_entry(zip.entry);
  std::string other_program(text::kOtherProgram);
  // The advice to use another program is added only where the archive itself may be sound, such as
  // a split or encrypted one. Damaged archives and those over a limit do not get it. The first two
  // cases have no phrase of their own and fall out to the general cause at the end.
  switch (zip.fault) {
    case zip::ZipFault::kNone:
    case zip::ZipFault::kSinkRefused:
      break;
    case zip::ZipFault::kNotAZip:
      return std::string(text::kNotAZip) + other_program;
    case zip::ZipFault::kCutShort:
      return std::string(text::kCutShort);
    case zip::ZipFault::kSplit:
      return std::string(text::kSplit) + other_program;
    case zip::ZipFault::kZip64:
      return std::string(text::kZip64) + other_program;
    case zip::ZipFault::kTooManyEntries:
      return std::string(text::kTooManyEntries);
    case zip::ZipFault::kBadDirectory:
      return std::string(text::kBadDirectory);
    case zip::ZipFault::kBadEntry:
      return filled(text::kBadEntry, entry);
    case zip::ZipFault::kEncrypted:
      return filled(text::kEncrypted, entry) + other_program;
    case zip::ZipFault::kUnknownMethod:
      return filled(text::kUnknownMethod, entry, zip::zip_method_name(zip.method)) + other_program;
    case zip::ZipFault::kTooLarge:
      // An empty entry name means the limit was passed by the add-on as a whole and not by one
      // file.
      return zip.entry.empty() ? std::string(text::kAddonTooLarge)
                               : filled(text::kFileTooLarge, entry);
    case zip::ZipFault::kBadCrc:
      return filled(text::kBadCrc, entry);
    case zip::ZipFault::kOverlong:
      return filled(text::kOverlong, entry);
    case zip::ZipFault::kBadData:
      return filled(text::kBadData, entry);
  }
  return std::string(cause_text(Cause::kOther));
}

std::string finder_reason(const FindRefusal& refusal) {
  // Without a name, the table's form would start with a gap where "%" stood, so a phrase that
  // needs no name is used.
  if (refusal.why == Refusal::kNotThatKind && refusal.name.empty()) {
    return std::string(text::kHoldsNoneOfThat);
  }
  // The value of `why` is the row number in kFinderReasons, so that table must keep the order of
  // the Refusal enum.
  return filled(text::kFinderReasons[static_cast<int>(refusal.why)], refusal.name, refusal.other);
}

// One unit, planned: where it goes and how it is said.
struct Planned {
  // Points into AddJob's finding_.units; replacing or resizing that list would leave it dangling.
  const AddonUnit* unit;
  UnitPlacement placement;
  std::string shown;  // "NEWFILES\NEWPANEL\PANEL_03"
};

// One job for one request: run() is to be called once, because plan() appends to planned_ and
// nothing clears it. The steps share claims_, finding_ and planned_, each filled before the next
// step reads it.
class AddJob {
 public:
  AddJob(Dos& dos, const AddRequest& request, FreeSpaceProbe free_space)
      : dos_(dos),
        request_(request),
        free_space_(free_space),
        shown_(shown_source(request.source)) {}

  int run() {
    Console& console = dos_.console();
    // These first two checks return the usage status with their own full sentences, not through
    // refuse(), since the fault lies with the folder and not with the source.
    if (!dos_.find_first_file(kSimulatorProgram)) {
      console.write(shell_messages::kNotRoot);
      console.write("\n");
      return kAddUsage;
    }
    if (!set_up()) {
      console.write(text::kNotSetUp);
      return kAddUsage;
    }
    // An operation cut short is the next start's to settle; until then
    // nobody can tell which folders its records and ledger will name. The
    // journal of one that was whole (only its flush was not known to be
    // over) is no obstacle: the operation settles it without a word.
    if (!dos_.change_dir(kHomeFromRoot)) return refuse(std::string(text::kCutShortJob));
    Outcome journal_read;
    Unfinished standing = unfinished_at(dos_, kJournalFile, &journal_read, addon_kinds());
    // The journal was looked up by its name inside home. The paths used from here on, such as
    // "newfiles\newpanel", start at the root, so the job has to go back first.
    dos_.change_dir(kRootFromHome);
    if (standing != Unfinished::kNone) return refuse(std::string(text::kCutShortJob));
    std::string claims_file;
    // Loaded before planning, because plan_folder() asks the claims whether an empty folder is
    // still spoken for, and say_covered() reads the ledger in them.
    if (Outcome read = load_folder_claims(dos_, &claims_, &claims_file); !read) {
      return refuse(claims_file + ": " + std::string(cause_text(read.cause)));
    }
    AddonSource source;
    if (SourceProblem opened = AddonSource::open(dos_, request_.source, &source); !opened.ok()) {
      return refuse(source_reason(opened, request_.source));
    }
    // Units are found from the list of entries alone, so an add-on refused for its names or kinds
    // gets that reason before check() has its say.
    finding_ = find_units(source.entries(), request_.as);
    if (finding_.refused()) return refuse(finder_reason(finding_.refusal));
    if (SourceProblem checked = source.check(); !checked.ok()) {
      return refuse(source_reason(checked, request_.source));
    }
    if (std::optional<std::string> refusal = plan(); refusal) return refuse(*refusal);
    if (std::optional<std::string> refusal = check_space(source); refusal) return refuse(*refusal);
    // A dry run has passed the same checks as a real one by now, so its plan shows the folders a
    // real run would choose if nothing changed in between.
    if (request_.dry_run) {
      say_plan(text::kWouldUnpack);
      return kAddDone;
    }
    std::vector<UnitPlacement> placements;
    // The placements keep the order of planned_, so that written.failed below can be used as an
    // index into it.
    for (const Planned& planned : planned_) placements.push_back(planned.placement);
    WriteResult written = write_units(dos_, source, placements, addon_kinds());
    if (!written.ok()) {
      // Two things can fail while writing: reading the source, which is told as a source problem,
      // or the disk, which is told with the folder it happened in.
      if (!written.source.ok()) return refuse(source_reason(written.source, request_.source));
      return refuse(parent_shown(planned_[written.failed]) + ": " +
                    std::string(cause_text(written.outcome.cause)));
    }
    say_plan(text::kUnpacked);
    console.write(planned_.size() == 1 ? text::kInstallOne : text::kInstallEach);
    return kAddDone;
  }

 private:
  // Set up: home and the two folders of numbered folders are there, and
  // no setup or update is unfinished.
  bool set_up() {
    constexpr std::string_view kNeeded[] = {kHomeFromRoot, "newfiles\\newpanel",
                                            "newfiles\\aircraft"};
    // Each of the three folders must be there; one missing is enough to count as not set up.
    for (std::string_view folder : kNeeded) {
      if (!dos_.folder_exists(folder)) return false;
    }
    for (std::string_view marker : {kSetupMarker, kUpgradeMarker}) {
      if (dos_.find_first_file(std::string(kNewFilesDir) + "\\" + std::string(marker))) {
        return false;
      }
    }
    return true;
  }

  // Prints one line, such as "Nothing was unpacked from C172PAN.ZIP: it is not a zip archive.", so
  // `reason` must bring neither a full stop nor a newline.
  int refuse(const std::string& reason) {
    Console& console = dos_.console();
    console.write(text::kNothingUnpacked);
    console.write(shown_);
    console.write(": ");
    console.write(reason);
    console.write(".\n");
    return kAddRefused;
  }

  // For a panel or an aircraft this names the folder above the numbered one, as the numbered one
  // may not exist yet. A sound's `shown` is already the sound folder itself.
  std::string parent_shown(const Planned& planned) const {
    const AddonUnit& unit = *planned.unit;
    if (unit.kind == UnitKind::kPanel || unit.kind == UnitKind::kAircraft) {
      return shown_folder(folders_parent(unit.kind));
    }
    return planned.shown;
  }

  // Where each unit goes; the reason when one cannot go anywhere.
  std::optional<std::string> plan() {
    // One number cannot serve several units, so with `--to` the count must be exactly one. This is
    // also why plan_folder() need not note a folder taken through `--to`.
    if (request_.to != 0 && finding_.units.size() != 1) {
      return filled(text::kToNeedsOneUnit, std::to_string(finding_.units.size()));
    }
    // Nothing is written until the whole plan stands, so a folder given to an earlier unit still
    // looks free on disk; this list keeps the next unit out of it. The kind is part of the key, as
    // panel 3 and aircraft 3 are different folders.
    std::vector<std::pair<UnitKind, int>> taken;
    for (const AddonUnit& unit : finding_.units) {
      Planned planned{&unit, {}, {}};
      planned.placement.files = unit.files;
      std::optional<std::string> refusal =
          unit.kind == UnitKind::kPanel || unit.kind == UnitKind::kAircraft
              ? plan_folder(unit, &taken, &planned)
              : plan_sounds(unit, &planned);
      if (refusal) return refusal;
      planned_.push_back(std::move(planned));
    }
    return std::nullopt;
  }

  std::optional<std::string> plan_folder(const AddonUnit& unit,
                                         std::vector<std::pair<UnitKind, int>>* taken,
                                         Planned* planned) {
    int count = folder_count(unit.kind);
    std::string first = dos_upper(numbered_folder(folder_stem(unit.kind), 1));
    std::string last = dos_upper(numbered_folder(folder_stem(unit.kind), count));
    if (request_.to != 0) {
      std::string label = dos_upper(numbered_folder(folder_stem(unit.kind), request_.to));
      // The parser lets through 1 to 99, and the upper end is checked here because it differs by
      // kind. With a count of 40, `--to 41` for a panel gives "there is no PANEL_41 (the folders
      // run from PANEL_01 to PANEL_40)".
      if (request_.to > count) return filled(text::kToOutOfRange, label, first + " to " + last);
      std::string shown = shown_folder(folders_parent(unit.kind), label);
      NumberedFolder folder;
      if (Outcome looked = look_at_folder(dos_, unit.kind, request_.to, &folder); !looked) {
        return shown + ": " + std::string(cause_text(looked.cause));
      }
      // An empty disk_name means the folder is not on disk, which is as good as an empty one.
      if (!folder.disk_name.empty() && !folder.empty) return filled(text::kNotEmpty, shown);
      // An empty folder is still not free while a data file or the ledger names it. The search
      // below passes over such folders; here the user asked for this very one, so the claimant is
      // named.
      Claimant claimant = claimant_of(claims_, unit.kind, request_.to);
      if (claimant != Claimant::kNone) {
        return filled(text::kNamedBy, shown, text::kClaimantNames[static_cast<int>(claimant)]);
      }
      place(unit, request_.to, folder, planned);
      return std::nullopt;
    }
    // The lowest number wins that is not taken in this run, not claimed, and missing or empty on
    // disk. If PANEL_01 holds files and PANEL_02 and PANEL_03 are free and unclaimed, the first of
    // two panels gets 02 and the second 03.
    for (int number = 1; number <= count; ++number) {
      if (std::find(taken->begin(), taken->end(), std::make_pair(unit.kind, number)) !=
          taken->end()) {
        continue;
      }
      if (claimant_of(claims_, unit.kind, number) != Claimant::kNone) continue;
      NumberedFolder folder;
      // A folder that cannot be looked at ends the plan instead of being skipped, since whether it
      // is free is then unknown.
      if (Outcome looked = look_at_folder(dos_, unit.kind, number, &folder); !looked) {
        return shown_folder(folders_parent(unit.kind)) + ": " +
               std::string(cause_text(looked.cause));
      }
      if (!folder.disk_name.empty() && !folder.empty) continue;
      taken->emplace_back(unit.kind, number);
      place(unit, number, folder, planned);
      return std::nullopt;
    }
    return std::string(unit.kind == UnitKind::kPanel ? text::kNoFreePanel : text::kNoFreeSlot);
  }

  void place(const AddonUnit& unit, int number, const NumberedFolder& folder, Planned* planned) {
    std::string label = dos_upper(numbered_folder(folder_stem(unit.kind), number));
    planned->placement.parent = folder.parent;
    planned->placement.folder = label;
    // Empty when the folder is still to be made; otherwise the name under which the empty folder
    // stands on disk.
    planned->placement.empty_existing = folder.disk_name;
    planned->shown = shown_folder(folders_parent(unit.kind), label);
  }

  std::optional<std::string> plan_sounds(const AddonUnit& unit, Planned* planned) {
    // plan() has already refused `--to` for several units, so this is reached with `--to` only
    // when the one unit is a sound.
    if (request_.to != 0) return std::string(text::kToNotForSounds);
    std::string folder =
        std::string(kNewFilesDir) + "\\" +
        std::string(unit.kind == UnitKind::kPropSound ? kPropSoundDir : kJetSoundDir);
    planned->shown = shown_folder(folder);
    // Sounds go straight into an existing folder: `parent` is that folder and placement.folder
    // stays empty.
    if (Outcome located = dos_.locate_folder(folder, &planned->placement.parent); !located) {
      return planned->shown + ": " + std::string(cause_text(located.cause));
    }
    // The sound folder is shared with other add-ons, so instead of the folder being empty, each
    // name has to be new. The first one that is there already refuses the whole job.
    for (const UnitMember& file : unit.files) {
      if (dos_.find_first_file(folder + "\\" + file.dos_name)) {
        return filled(text::kAlreadyThere, file.dos_name, planned->shown);
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> check_space(const AddonSource& source) {
    if (planned_.empty()) return std::nullopt;
    // Counts one allowance for each unit's folder and one for each file on top of its bytes. A
    // unit with files of 10,000 and 500 bytes needs 4096 + 14,096 + 4596 = 22,788.
    uint64_t needed = 0;
    for (const Planned& planned : planned_) {
      needed += kRoomPerFile;
      for (const UnitMember& file : planned.placement.files) {
        needed += source.size_of(file.entry) + kRoomPerFile;
      }
    }
    uint64_t free = 0;
    const Planned& first = planned_.front();
    // The total for all units is held against the disk of the first unit's parent. Having exactly
    // enough passes, and so does a null probe or one that returns false; a full disk then shows
    // only when the files are written.
    if (free_space_ != nullptr && free_space_(first.placement.parent, &free) && free < needed) {
      return parent_shown(first) + ": " + std::string(cause_text(Cause::kDiskFull));
    }
    return std::nullopt;
  }

  // The installed add-ons whose files the unit's files would cover once it
  // is installed, by the ledger: "Once installed, it would cover
  // RADIO.GAU of PANEL_02."
  void say_covered(const Planned& planned) {
    std::map<std::string, std::vector<std::string>> covered;  // unit -> names
    for (const UnitMember& file : planned.unit->files) {
      std::string folder = simulator_folder_of(planned.unit->kind, file.dos_name);
      if (folder.empty()) continue;
      // The ledger keeps a stack for each installed file, and its last entry is the one that would
      // be covered. Names are gathered by that entry's unit, so each covered add-on gets one line.
      auto stack = claims_.ledger.stacks.find(ledger_key(folder, file.dos_name));
      if (stack == claims_.ledger.stacks.end()) continue;
      covered[stack->second.back().unit].push_back(file.dos_name);
    }
    for (const auto& [unit, names] : covered) {
      std::string line = std::string(text::kWouldCover);
      for (size_t i = 0; i < names.size(); ++i) line += (i == 0 ? "" : ", ") + names[i];
      dos_.console().write(line + " of " + unit + ".\n");
    }
  }

  // The simulator folder an installation puts file `name` of a unit of
  // `kind` into, as the managers' tables say; empty for none (a panel
  // file takes a type's name, a document is not installed).
  static std::string simulator_folder_of(UnitKind kind, std::string_view name) {
    auto matches = [&](std::string_view pattern) {
      return dos_wildcard_match(pattern, name);
    };
    // Sounds have no table here, so they get an empty folder name and say_covered() passes over
    // their files.
    const AddOnKind* row = kind == UnitKind::kPanel      ? &kPanelAddOns
                           : kind == UnitKind::kAircraft ? &kAircraftAddOns
                                                         : nullptr;
    if (row == nullptr) return {};
    // The first pattern that matches decides the folder, so the order of the rows matters.
    for (const BroughtFiles& files : row->brought) {
      if (matches(files.pattern)) return std::string(files.folder);
    }
    return {};
  }

  void say_plan(std::string_view verb) {
    Console& console = dos_.console();
    for (const Planned& planned : planned_) {
      const AddonUnit& unit = *planned.unit;
      std::string line = std::string(verb) + shown_ + ": " +
                         std::string(text::kKindWords[static_cast<int>(unit.kind)]) + " " +
                         unit.lead;
      // The lead file is named and the rest are counted: 14 files give "and 13 more files". A unit
      // must hold at least one file, as the subtraction is unsigned.
      size_t more = unit.files.size() - 1;
      if (more > 0) {
        line += std::string(text::kAndMore) + std::to_string(more) +
                std::string(more == 1 ? text::kMoreFile : text::kMoreFiles);
      }
      line += std::string(text::kIn) + planned.shown + ".\n";
      console.write(line);
      // The verb also tells a dry run from a real one, so what would be covered is told only
      // before anything is unpacked.
      if (verb == text::kWouldUnpack) say_covered(planned);
    }
    if (!finding_.left_out.empty()) {
      std::string line(text::kLeftOut);
      for (size_t i = 0; i < finding_.left_out.size(); ++i) {
        const LeftOut& left = finding_.left_out[i];
        if (i > 0) line += ", ";
        line +=
            left.shown + " (" + std::string(text::kLeftOutWhy[static_cast<int>(left.why)]) + ")";
      }
      console.write(line + ".\n");
    }
  }

  Dos& dos_;
  // Kept by reference, so the request must outlive the job.
  const AddRequest& request_;
  // May be null, in which case check_space() does not compare sizes.
  FreeSpaceProbe free_space_;
  std::string shown_;
  FolderClaims claims_;
  Finding finding_;
  // In the order of finding_.units, into which the entries point.
  std::vector<Planned> planned_;
};

}  // namespace

bool parse_add_request(int argc, const char* const* argv, AddRequest* out, std::string* refusal) {
  *out = AddRequest();
  bool have_source = false;
  // Starts after the program's name and "--add". When an argument is refused, `*out` may already
  // hold the values read before it, so it is of use only when the result is true.
  for (int i = 2; i < argc; ++i) {
    std::string_view argument = argv[i];
    bool takes_value = argument == "--as" || argument == "--to";
    if (takes_value && i + 1 >= argc) {
      *refusal = "tarnwick: '" + std::string(argument) + "' needs a value; " +
                 std::string(text::kUsage) + "\n";
      return false;
    }
    if (argument == "--as") {
      std::string_view word = argv[++i];
      const AsWord* found = nullptr;
      for (const AsWord& as : kAsWords) {
        if (as.word == word) found = &as;
      }
      // Refuses an unknown word and a second `--as` alike.
      if (found == nullptr || out->as != AddAs::kAny) {
        *refusal = usage_refusal(word);
        return false;
      }
      out->as = found->as;
    } else if (argument == "--to") {
      std::string_view digits = argv[++i];
      // At most two digits keep std::stoi within range, and "07" is read as 7. Zero is refused
      // below, because 0 in the request means that no folder was named.
      bool number = !digits.empty() && digits.size() <= 2 &&
                    digits.find_first_not_of("0123456789") == std::string_view::npos;
      if (!number || out->to != 0 || std::stoi(std::string(digits)) == 0) {
        *refusal = usage_refusal(digits);
        return false;
      }
      out->to = std::stoi(std::string(digits));
    } else if (argument == "--dry-run" && !out->dry_run) {
      // A second `--dry-run` fails the test above and ends in the refusal, as it starts with "--".
      out->dry_run = true;
    } else if (!have_source && !argument.empty() && argument.substr(0, 2) != "--") {
      // Only one source is taken. A path that itself starts with "--" is refused, but can be given
      // as "./--name".
      out->source = std::string(argument);
      have_source = true;
    } else {
      *refusal = usage_refusal(argument);
      return false;
    }
  }
  if (!have_source) {
    *refusal = "tarnwick: '--add' needs a FILE or FOLDER; " + std::string(text::kUsage) + "\n";
    return false;
  }
  return true;
}

int run_add(Dos& dos, const AddRequest& request, FreeSpaceProbe free_space) {
  int status = AddJob(dos, request, free_space).run();
  // run() returns from many places; flushing here covers each of them.
  dos.console().flush();
  return status;
}

int add_command_main(int argc, const char* const* argv, Dos& dos) {
  AddRequest request;
  std::string refusal;
  // Arguments are settled before the lock is asked for, so a mistyped command gets its usage line
  // even while another tarnwick runs in the folder.
  if (!parse_add_request(argc, argv, &request, &refusal)) {
    std::fputs(refusal.c_str(), stderr);
    return kAddUsage;
  }
  // One program per folder: `--add` writes, so it waits for nobody and
  // ends at once where another runs, touching nothing.
  RootLock lock;
  // `lock` lives to the end of the function, so it is still in scope while settle() runs.
  if (!lock.take(dos.current_dir())) {
    dos.console().write(shell_messages::kAlreadyRunning);
    dos.console().flush();
    return kAddRefused;
  }
  int status = run_add(dos, request, free_space_at);
  // The operation's renames and records, on the disk before it ends.
  dos.settle();
  return status;
}

}  // namespace tarnwick
