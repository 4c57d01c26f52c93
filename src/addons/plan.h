// The plan of an add-on operation: from the ledger as it was read, the
// operation the caller asks for and what the disk shows of the simulator's
// folders, every step it will take, decided in full before any of it is
// done, so that every check comes first. Planning changes nothing and says
// nothing: it reads the disk only through `PlanDisk`, which a test gives
// as data, and hands back the steps, the new ledger, the lines to say once
// the operation is whole, or what refused it (addon_engine.h applies it).
//
// The stack rule decides the steps (addon_engine.h): a unit taken out
// from the top puts back the version underneath (renamed from the store,
// or copied from a backup of the first start) or removes its file; one
// lower down only drops its layer, whose kept version is then no longer
// needed. A unit brought in covers what is there, which is kept in the
// store first as a new version (the lowest free number, V0000001 to
// V9999999). A file that differs from what its unit brought is the user's,
// and is kept as a version of its own before it is taken out or covered.
#ifndef TARNWICK_ADDONS_PLAN_H_
#define TARNWICK_ADDONS_PLAN_H_

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "addons/journal.h"
#include "addons/ledger.h"
#include "addons/operation.h"
#include "menu/not_done.h"
#include "menu/tree.h"
#include "platform/file_view.h"

namespace tarnwick {

// What planning reads of the disk, and nothing else. Host paths are the
// plan's currency: a double may make up its own.
class PlanDisk {
 public:
  virtual ~PlanDisk() = default;
  // The folder at `path` (from home): its host path, its listing read; on
  // failure the cause (kNone: not a folder).
  virtual bool folder(std::string_view path, std::string* host, Cause* why) = 0;
  // Entry `name` (upper case) of listed folder `host`; none when missing.
  virtual std::optional<ListedEntry> entry(const std::string& host, const std::string& name) = 0;
  // The names of links out of the root in listed folder `host`, which DOS
  // cannot see.
  virtual std::vector<std::string> unseen_links(const std::string& host) = 0;
  // `path` (from home) resolved as DOS resolves it; false with the cause.
  virtual bool resolve(std::string_view path, Place* place, Cause* why) = 0;
  // The permission bits and owner of the file at `host`; false when the
  // host cannot say.
  virtual bool file_mode(const std::string& host, FileMode* mode) = 0;
  // The size and CRC-32 of the file at `host`; unknown when unreadable.
  virtual Fingerprint fingerprint(const std::string& host) = 0;
  // Whether the files at `a` and `b` hold the same bytes.
  virtual bool same_bytes(const std::string& a, const std::string& b) = 0;
  // Whether the file at `host` can be opened for reading; the cause if not.
  virtual Outcome readable(const std::string& host) = 0;
  // The store's versions folder (made when missing): its host path, and
  // the numbers of the kept versions it holds.
  virtual Outcome versions(std::string* host, std::set<unsigned>* used) = 0;
};

// One step of an operation; what the journal says of it, and what the
// operation needs to take it back within this run.
struct Step {
  JournalStep journal;
  std::string target;  // host path
  // kPut: the host path of what is renamed over the target (a staged copy
  // once staged, or a kept version).
  std::string from;
  // kPut of a staged copy: the file it is copied from, and the mode it
  // takes of the file it replaces.
  std::string stage_source;
  std::optional<FileMode> mode;
  std::string name;         // the file a failure names
  std::string source_name;  // the same, when reading the source failed
  // Within this run: the hidden name that keeps the target's earlier
  // bytes until the operation is whole (the file moved there, a second
  // name for it or a copy), and whether the step ran.
  std::string aside;
  bool target_was_there = false;
  // kPut over a simulator file kept in the store by this operation: the
  // kept version's host path, which a take-back puts back.
  std::string kept;
  // kPut over a file not kept: where its bytes are just before the step
  // (the file itself, or what an earlier step puts there), copied aside
  // while staging so that a take-back can put them back.
  std::string content_before;
  bool ran = false;
  // The ledger layer (of unit `layer_unit` on key `layer_key`) whose
  // fingerprint the staged copy gives: what the unit brought (an arrival)
  // or what lies underneath it (a version kept under it).
  enum class Print { kNone, kBrought, kUnderneath } print = Print::kNone;
  std::string layer_key, layer_unit;
};

// A line said at once, before the operation goes on: a kept version that
// is gone or not what was kept (its file stays as it is).
struct PlanNotice {
  NotDone what;
  std::string file;
  Cause cause;
};

struct Plan {
  Ledger ledger;  // as the operation leaves it, fingerprints of staged copies to come
  // In the order they run: taking out, keeping, arriving, the made
  // entries, then the kept versions no longer needed (kDrop).
  std::vector<Step> steps;
  size_t keeps_at = 0;     // the first keeping step
  size_t arrivals_at = 0;  // the first arriving step: the records are written before it
  std::vector<std::string> folders;  // host paths of the simulator folders it changes
  std::string versions_host;         // the store's versions folder, when it keeps any
  // What made entries bring to the barrier: their files, their folders
  // (gone from their hidden names once in place), and the folders they go
  // into.
  std::vector<std::string> made_files, made_dirs, made_parents;
  std::vector<PlanNotice> notices;
  // The lines of the steps ("removed NAME", "N file(s) copied"), said once
  // the operation is whole; with a line that waits for a key among them.
  std::string said;
  bool said_waits = false;
  int brought = 0, put_back = 0, removed = 0;  // simulator files, for the history
};

// What refused an operation: the file a line names, and why.
struct PlanRefusal {
  std::string file;
  Cause cause = Cause::kNone;
};

// Plans `operation` over ledger `before`; false with `*refusal` when a
// check fails (a source missing, a target read-only or a folder, a version
// to put back unusable, no version number left).
bool plan_operation(PlanDisk& disk, const Ledger& before, const Operation& operation, Plan* plan,
                    PlanRefusal* refusal);

// The version that an installation over simulator file `name` of `folder`
// (no unit on its stack) may take as the original when the file is not
// there: its backup of the first start, when it has one.
const SimulatorBackup* backup_of(std::string_view folder, std::string_view name);

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_PLAN_H_
