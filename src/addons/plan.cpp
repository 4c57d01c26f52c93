#include "addons/plan.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "addons/ledger_rules.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "platform/interpreter.h"

namespace tarnwick {
namespace {

constexpr std::string_view kRootFromHomeDos = "..\\..\\";
constexpr std::string_view kHomeFromRootDos = "NEWFILES\\SPDATA\\";  // as messages name it
constexpr unsigned kLastVersion = 9999999;                           // seven digits: V9999999.KEP

bool is_kept_version(std::string_view under) { return is_kept_version_path(dos_upper(under)); }

// A simulator folder as the operation sees it: the disk's listing, read
// once, with what the operation's own steps will make of it.
struct FolderState {
  std::string host;
  std::string dos_path;  // from home
  // By DOS name: what a step makes (an entry) or takes away (none).
  std::unordered_map<std::string, std::optional<ListedEntry>> planned;
  std::set<std::string> vacated;  // listed names this operation takes away
};

std::optional<size_t> layer_of(const std::vector<Layer>& stack, std::string_view unit) {
  for (size_t i = 0; i < stack.size(); ++i) {
    if (stack[i].unit == unit) return i;
  }
  return std::nullopt;
}

// The steps, in the order they run:
//  1. taking out: each file of a unit on top is removed, or the version
//     underneath put over it; a unit lower down only leaves the ledger;
//  2. keeping: what arriving units cover goes into the store;
//  3. arriving: the files the units bring go over their targets;
//  4. the entries made for the operation go into place;
//  5. the kept versions no longer needed go.
class Planner {
 public:
  Planner(PlanDisk& disk, const Ledger& before, const Operation& operation, Plan* plan,
          PlanRefusal* refusal)
      : disk_(disk), operation_(operation), plan_(*plan), refusal_(*refusal) {
    plan_.ledger = before;
    // Every operation moves the sequence on, so that its journal is told
    // apart from any before it.
    plan_.ledger.sequence = before.sequence + 1;
  }

  bool plan() {
    // Room for every departure and every arrival at once, rather than
    // growing by doubling.
    size_t departures = 0;
    for (const UnitOut& unit : operation_.out) {
      for (const auto& [key, stack] : plan_.ledger.stacks) {
        if (layer_of(stack, unit.unit)) ++departures;
      }
    }
    steps_out_.reserve(departures);
    for (const PutBack& file : operation_.put_back) {
      if (!plan_put_back(file)) return false;
    }
    for (const UnitOut& unit : operation_.out) {
      if (!plan_out(unit)) return false;
    }
    size_t arrivals = 0;
    for (const UnitIn& unit : operation_.in) {
      for (const ArrivalGroup& group : unit.groups) arrivals += group.files.size();
    }
    steps_in_.reserve(arrivals);
    for (const UnitIn& unit : operation_.in) {
      if (!plan_in(unit)) return false;
    }
    for (const MadeEntry& made : operation_.made) {
      if (!plan_made(made)) return false;
    }
    assemble();
    return true;
  }

 private:
  bool refuse(const std::string& file, Cause cause) {
    refusal_ = {file, cause};
    return false;
  }

  // The simulator folder `name` ("PANELS"), listed on first use.
  FolderState* folder(std::string_view name) {
    auto found = folders_.find(std::string(name));
    if (found != folders_.end()) return &found->second;
    FolderState state;
    state.dos_path = std::string(kRootFromHomeDos) + dos_lower(name);
    Cause why = Cause::kNone;
    if (!disk_.folder(state.dos_path, &state.host, &why)) {
      refuse(std::string(name), why == Cause::kNone ? Cause::kNotAFolder : why);
      return nullptr;
    }
    return &folders_.emplace(std::string(name), std::move(state)).first->second;
  }

  // Entry `name` of `state` as it will be when the steps planned so far
  // have run; nullopt when there is none.
  std::optional<ListedEntry> entry_of(const FolderState& state, const std::string& name) {
    auto planned = state.planned.find(name);
    if (planned != state.planned.end()) return planned->second;
    return disk_.entry(state.host, name);
  }

  // A new name in the store's versions folder, the lowest number that is
  // free: its host path, and its path from home for the ledger. None is
  // left once V9999999.KEP is taken, and the operation is refused.
  bool new_version(std::string* host, std::string* from_home) {
    if (!versions_ready_) {
      Outcome made = disk_.versions(&plan_.versions_host, &used_versions_);
      if (!made) return refuse("ORIGINAL\\VERSIONS", made.cause);
      versions_ready_ = true;
    }
    while (next_version_ <= kLastVersion && used_versions_.count(next_version_)) ++next_version_;
    if (next_version_ > kLastVersion) return refuse("ORIGINAL\\VERSIONS", Cause::kNoNameLeft);
    char name[16];
    std::snprintf(name, sizeof name, "V%07u.KEP", next_version_++);
    *host = join_host(plan_.versions_host, name);
    *from_home = std::string(kVersionsFromHome) + name;
    return true;
  }

  // True when simulator file `target` (host path), as it is now and not
  // as an earlier step of this operation leaves it, is not what `layer`'s
  // unit brought: the user changed it, or put a file of his own there.
  bool changed_by_user(const std::string& target, const Layer& layer) {
    return layer.brought.known() && content_now(target) == target &&
           !(disk_.fingerprint(target) == layer.brought);
  }

  // Keeps simulator file `target` (host path; `key` names it), which the
  // user changed, as a new kept version before the operation takes it
  // away or covers it, and says where (a line that waits for a key).
  bool keep_users_file(const std::string& target, const std::string& key, const std::string& name) {
    Step keep;
    std::string from_home;
    if (!new_version(&keep.target, &from_home)) return false;
    keep.journal = {JournalStep::kPut, from_home, "", -1};
    keep.name = name;
    keep.stage_source = target;
    steps_keep_.push_back(std::move(keep));
    say_kept(key, from_home);
    return true;
  }

  // Says, once the operation is whole, that the user's file `key` is kept
  // as version `from_home`; the screen waits for a key after it.
  void say_kept(const std::string& key, const std::string& from_home) {
    plan_.said += key + " was changed since it was installed; it is kept as " +
                  std::string(kHomeFromRootDos) + from_home + ".\n";
    plan_.said_waits = true;
  }

  // What lies under a unit about to be taken out, as the store holds it.
  enum class Under { kUsable, kGone, kFailed };

  // Checks the version `top.under` (not "-") that is to be put back under
  // `name`: kUsable with its host path in `*host`; kGone, noted for a line,
  // when it is a version of the store that is no longer there or not what
  // was kept; kFailed, refused, when it cannot be used for another cause.
  Under check_under(const Layer& top, const std::string& name, std::string* host) {
    bool in_store = top.under.starts_with("ORIGINAL\\");
    if (in_store) {
      Place place;
      Cause why = Cause::kNone;
      bool resolved = disk_.resolve(top.under, &place, &why);
      if (resolved && !place.exists()) why = Cause::kNotFound;
      if (resolved && place.exists() && place.is_file() && top.underneath.known() &&
          !(disk_.fingerprint(place.host_path()) == top.underneath)) {
        why = Cause::kDamaged;
      }
      if (why == Cause::kNotFound || why == Cause::kDamaged) {
        plan_.notices.push_back(
            {NotDone::kKeptVersionPutBack, std::string(kHomeFromRootDos) + top.under, why});
        return Under::kGone;
      }
    }
    return readable_file(top.under, name, host) ? Under::kUsable : Under::kFailed;
  }

  // Checks that a name the listing does not show is free: an entry DOS
  // cannot see (a link out of the root) is never written over, nor reached
  // through. The listing, read in this operation, knows every such link;
  // any other entry of a valid name would be listed.
  bool name_free(const FolderState& state, const std::string& name) {
    if (state.vacated.count(name)) return true;
    for (const std::string& link : disk_.unseen_links(state.host)) {
      if (dos_upper(link) == name) return refuse(name, Cause::kAccessDenied);
    }
    return true;
  }

  // Checks that existing simulator file `entry` may be replaced or taken;
  // `*mode` is what a file put in its place, or a version kept of it,
  // keeps of it (none when the host could not say).
  bool may_change(const FolderState& state, const ListedEntry& entry,
                  std::optional<FileMode>* mode) {
    if (entry.kind != EntryKind::kFile) return refuse(entry.dos_name, Cause::kNotAFile);
    FileMode found;
    if (!disk_.file_mode(join_host(state.host, entry.disk_name), &found)) return true;
    if (found.read_only) return refuse(entry.dos_name, Cause::kAccessDenied);
    *mode = found;
    return true;
  }

  // The host path of existing file `path` (from home).
  bool existing_file(const std::string& path, const std::string& name, std::string* host) {
    Place place;
    Cause why = Cause::kNone;
    if (!disk_.resolve(path, &place, &why)) {
      return refuse(name, why == Cause::kNone ? Cause::kNotFound : why);
    }
    if (!place.exists()) return refuse(name, Cause::kNotFound);
    if (!place.is_file()) return refuse(name, Cause::kNotAFile);
    *host = place.host_path();
    return true;
  }

  // The same, for a file that must be readable now: one the operation
  // renames rather than copies.
  bool readable_file(const std::string& path, const std::string& name, std::string* host) {
    if (!existing_file(path, name, host)) return false;
    Outcome readable = disk_.readable(*host);
    return readable ? true : refuse(name, readable.cause);
  }

  // Drops layer `index` (not the top) of `stack`: the layer above it now
  // covers what it covered, and the version of its bytes is not needed.
  void drop_layer(std::vector<Layer>& stack, size_t index) {
    Layer& above = stack[index + 1];
    if (is_kept_version(above.under)) unneeded_.push_back(above.under);
    above.under = stack[index].under;
    above.underneath = stack[index].underneath;
    stack.erase(stack.begin() + static_cast<long>(index));
  }

  // A step on simulator file `disk_name` of `state`.
  Step step_on(JournalStep::Kind kind, const FolderState& state, const std::string& disk_name,
               const std::string& name) {
    Step step;
    step.journal = {kind, state.dos_path + "\\" + disk_name, "", -1};
    step.target = join_host(state.host, disk_name);
    step.name = name;
    return step;
  }

  // Where the bytes that simulator file `target` (host path) will hold at
  // this point of the operation are now: the file itself, or the source of
  // an earlier step's put; empty when an earlier step removed it.
  std::string content_now(const std::string& target) const {
    auto found = content_.find(target);
    return found == content_.end() ? target : found->second;
  }

  // A put of `source` (host path; `under`, from home, when it is a kept
  // version, which is renamed rather than copied) over the target of `step`.
  static void put_from(Step& step, const std::string& source, std::string_view under,
                       const FileMode* mode) {
    step.journal.kind = JournalStep::kPut;
    if (is_kept_version(under)) {
      step.from = source;
      step.journal.from = std::string(under);
    } else {
      step.stage_source = source;
      if (mode != nullptr) step.mode = *mode;
    }
  }

  bool plan_out(const UnitOut& unit) {
    Ledger& ledger = plan_.ledger;
    std::vector<std::string> keys;
    std::set<std::string> listed;
    for (const std::string& key : unit.order) {
      auto found = ledger.stacks.find(key);
      if (found != ledger.stacks.end() && layer_of(found->second, unit.unit) &&
          listed.insert(key).second) {
        keys.push_back(key);
      }
    }
    for (const auto& [key, stack] : ledger.stacks) {
      if (layer_of(stack, unit.unit) && !listed.count(key)) keys.push_back(key);
    }
    for (const std::string& key : keys) {
      std::vector<Layer>& stack = ledger.stacks[key];
      size_t index = *layer_of(stack, unit.unit);
      if (index + 1 < stack.size()) {
        drop_layer(stack, index);
        continue;
      }
      FolderState* state = folder(key_folder(key));
      if (state == nullptr) return false;
      std::string name(key_name(key));
      const Layer top = stack.back();
      std::string under_host;
      if (top.under != kNothingUnder) {
        Under under = check_under(top, name, &under_host);
        if (under == Under::kFailed) return false;
        if (under == Under::kGone) {
          // The file there is the only version left: it stays as it is.
          stack.pop_back();
          if (stack.empty()) ledger.stacks.erase(key);
          continue;
        }
      }
      std::optional<ListedEntry> found = entry_of(*state, name);
      bool was_there = found.has_value();
      std::string disk_name = was_there ? found->disk_name : name;
      std::optional<FileMode> mode;
      if (was_there && !may_change(*state, *found, &mode)) return false;
      if (was_there && changed_by_user(join_host(state->host, disk_name), top) &&
          !keep_users_file(join_host(state->host, disk_name), key, name)) {
        return false;
      }
      if (top.under != kNothingUnder) {
        Step step = step_on(JournalStep::kPut, *state, disk_name, name);
        if (!was_there && !name_free(*state, name)) return false;
        put_from(step, under_host, top.under, mode ? &*mode : nullptr);
        step.target_was_there = was_there;
        step.content_before = content_now(step.target);
        content_[step.target] = under_host;
        steps_out_.push_back(std::move(step));
        state->planned[name] = ListedEntry{name, disk_name, EntryKind::kFile, false};
      } else if (was_there) {
        steps_out_.push_back(step_on(JournalStep::kDel, *state, disk_name, name));
        content_[steps_out_.back().target] = "";
        state->planned[name] = std::nullopt;
        state->vacated.insert(name);
      }
      if (unit.say_removed && was_there) plan_.said += std::string(kRemovedLine) + name + "\n";
      if (top.under != kNothingUnder) {
        for (int line = 0; line < unit.copied_lines; ++line) plan_.said += files_copied_line(1);
      }
      stack.pop_back();
      if (stack.empty()) ledger.stacks.erase(key);
    }
    for (int line = 0; line < unit.copied_lines_after; ++line) plan_.said += files_copied_line(1);
    return true;
  }

  // An entry its caller made, to be renamed into place (a folder over an
  // empty one, which goes first, or into none).
  bool plan_made(const MadeEntry& made) {
    Place place;
    Cause why = Cause::kNone;
    if (!disk_.resolve(made.target_dos, &place, &why)) {
      return refuse(made.name, why == Cause::kNone ? Cause::kNotFound : why);
    }
    Step step;
    step.target = place.host_path();
    step.from = made.temp;
    step.name = made.name;
    std::string target_dos = made.target_dos;
    if (place.exists()) target_dos = target_dos.substr(0, target_dos.rfind('\\') + 1) + place.name;
    step.journal = {made.folder ? JournalStep::kFolder : JournalStep::kPut, target_dos,
                    "=" + std::string(host_base_name(made.temp)), made.folder ? -1 : made.size};
    step.target_was_there = place.exists();
    plan_.made_files.insert(plan_.made_files.end(), made.files.begin(), made.files.end());
    if (made.folder) {
      plan_.made_dirs.push_back(made.temp);  // its entries
    } else {
      plan_.made_files.push_back(made.temp);
    }
    std::vector<std::string>& parents = plan_.made_parents;
    if (std::find(parents.begin(), parents.end(), place.folder) == parents.end()) {
      parents.push_back(place.folder);
    }
    steps_made_.push_back(std::move(step));
    return true;
  }

  // A backup copied over a simulator file that no unit covers; what was
  // there comes back should the operation be taken back.
  bool plan_put_back(const PutBack& file) {
    FolderState* state = folder(file.folder);
    if (state == nullptr) return false;
    std::string backup_host;
    if (!readable_file(file.backup, file.name, &backup_host)) return false;
    std::optional<ListedEntry> found = entry_of(*state, file.name);
    bool was_there = found.has_value();
    std::string disk_name = was_there ? found->disk_name : file.name;
    std::optional<FileMode> mode;
    if (was_there && !may_change(*state, *found, &mode)) return false;
    if (!was_there && !name_free(*state, file.name)) return false;
    Step step = step_on(JournalStep::kPut, *state, disk_name, file.name);
    put_from(step, backup_host, "", mode ? &*mode : nullptr);
    step.target_was_there = was_there;
    step.content_before = content_now(step.target);
    content_[step.target] = backup_host;
    steps_out_.push_back(std::move(step));
    state->planned[file.name] = ListedEntry{file.name, disk_name, EntryKind::kFile, false};
    for (int line = 0; line < file.copied_lines; ++line) plan_.said += files_copied_line(1);
    return true;
  }

  bool plan_in(const UnitIn& unit) {
    for (const ArrivalGroup& group : unit.groups) {
      for (const UnitFile& file : group.files) {
        if (!plan_arrival(unit, file)) return false;
      }
      for (int line = 0; !group.files.empty() && line < group.said_times; ++line) {
        plan_.said += files_copied_line(group.files.size());
      }
    }
    return true;
  }

  bool plan_arrival(const UnitIn& unit, const UnitFile& file) {
    std::string name = dos_upper(file.name);
    std::string source_host;
    // Read when staged, before anything changes.
    if (!existing_file(file.source, dos_last_name(file.source), &source_host)) return false;
    FolderState* state = folder(file.folder);
    if (state == nullptr) return false;
    std::string key = ledger_key(file.folder, name);
    std::vector<Layer>& stack = plan_.ledger.stacks[key];
    std::optional<size_t> index = layer_of(stack, unit.unit);
    bool on_top = index && *index + 1 == stack.size();
    if (index && !on_top) drop_layer(stack, *index);
    std::optional<ListedEntry> found = entry_of(*state, name);
    bool there = found.has_value();
    std::string disk_name = there ? found->disk_name : name;
    Step arrival = step_on(JournalStep::kPut, *state, disk_name, name);
    std::optional<FileMode> mode;
    if (there && !may_change(*state, *found, &mode)) return false;
    if (!there && !name_free(*state, name)) return false;
    // A file taken out and brought in again is simply replaced: a removal
    // first would, done again after the arrival, remove it.
    bool replaces_removal = std::erase_if(steps_out_, [&](const Step& out) {
                              return out.journal.kind == JournalStep::kDel &&
                                     out.target == arrival.target;
                            }) > 0;
    if (replaces_removal) content_.erase(arrival.target);
    if (on_top && there && changed_by_user(arrival.target, stack.back()) &&
        !disk_.same_bytes(source_host, arrival.target) &&
        !keep_users_file(arrival.target, key, name)) {
      return false;
    }
    if (!on_top) {
      std::string under(kNothingUnder);
      Fingerprint underneath;
      // A covered file the user changed is kept under the arriving unit
      // like any other; the line says so, since it is his.
      bool users = there && !stack.empty() && changed_by_user(arrival.target, stack.back());
      if (there) {
        // The covered file is copied into the store while staging, so that
        // its name never lacks a whole file.
        Step keep;
        if (!new_version(&keep.target, &under)) return false;
        if (users) say_kept(key, under);
        keep.journal = {JournalStep::kPut, under, "", -1};
        keep.name = name;
        keep.stage_source = content_now(arrival.target);
        // The kept version keeps the file's mode and owner, which a
        // put-back (a rename of it) gives the file again.
        keep.mode = mode;
        keep.print = Step::Print::kUnderneath;
        keep.layer_key = key;
        keep.layer_unit = unit.unit;
        arrival.kept = keep.target;
        steps_keep_.push_back(std::move(keep));
      } else if (stack.empty()) {
        if (const SimulatorBackup* backup = backup_of(file.folder, name)) {
          Place place;
          Cause why = Cause::kNone;
          if (disk_.resolve(backup->backup, &place, &why) && place.is_file()) {
            under = dos_upper(backup->backup);
            underneath = disk_.fingerprint(place.host_path());
          }
        }
      }
      stack.push_back({unit.unit, under, {}, underneath});
    }
    // A unit brought in again over its own file, byte for byte the same,
    // leaves that file as it is.
    if (on_top && content_now(arrival.target) == arrival.target &&
        disk_.same_bytes(source_host, arrival.target)) {
      return true;
    }
    put_from(arrival, source_host, "", mode ? &*mode : nullptr);
    arrival.print = Step::Print::kBrought;
    arrival.layer_key = key;
    arrival.layer_unit = unit.unit;
    arrival.target_was_there = there || replaces_removal;
    if (arrival.kept.empty()) arrival.content_before = content_now(arrival.target);
    content_[arrival.target] = source_host;
    arrival.source_name = dos_last_name(file.source);
    steps_in_.push_back(std::move(arrival));
    state->planned[name] = ListedEntry{name, disk_name, EntryKind::kFile, false};
    return true;
  }

  // The steps in the order they run, and what the history counts of them.
  void assemble() {
    for (const auto& [name, state] : folders_) plan_.folders.push_back(state.host);
    plan_.brought = static_cast<int>(steps_in_.size());
    for (const Step& step : steps_out_) {
      if (step.journal.kind == JournalStep::kPut) ++plan_.put_back;
      if (step.journal.kind == JournalStep::kDel) ++plan_.removed;
    }
    for (const MadeEntry& made : operation_.made) {
      plan_.brought += made.folder ? static_cast<int>(made.files.size()) : 1;
    }
    std::vector<Step>& steps = plan_.steps;
    steps.reserve(steps_out_.size() + steps_keep_.size() + steps_in_.size() + steps_made_.size() +
                  unneeded_.size());
    plan_.keeps_at = steps_out_.size();
    plan_.arrivals_at = plan_.keeps_at + steps_keep_.size();
    for (auto* part : {&steps_out_, &steps_keep_, &steps_in_, &steps_made_}) {
      for (Step& step : *part) steps.push_back(std::move(step));
      // Emptied, it would keep its room until the operation ends.
      std::vector<Step>().swap(*part);
    }
    for (const std::string& path : unneeded_) {
      Step drop;
      drop.journal = {JournalStep::kDrop, path, "", -1};
      steps.push_back(std::move(drop));
    }
  }

  PlanDisk& disk_;
  const Operation& operation_;
  Plan& plan_;
  PlanRefusal& refusal_;
  std::map<std::string, FolderState> folders_;
  std::vector<Step> steps_out_, steps_keep_, steps_in_, steps_made_;
  std::vector<std::string> unneeded_;  // kept versions, paths from home, removed once whole
  std::map<std::string, std::string> content_;  // see content_now
  unsigned next_version_ = 1;
  std::set<unsigned> used_versions_;  // numbers of the kept versions there
  bool versions_ready_ = false;
};

}  // namespace

const SimulatorBackup* backup_of(std::string_view folder, std::string_view name) {
  for (const SimulatorBackup& file : kBackups) {
    if (dos_names_equal(file.folder, folder) && dos_names_equal(file.file, name)) return &file;
  }
  return nullptr;
}

bool plan_operation(PlanDisk& disk, const Ledger& before, const Operation& operation, Plan* plan,
                    PlanRefusal* refusal) {
  return Planner(disk, before, operation, plan, refusal).plan();
}

}  // namespace tarnwick
