/*
 * Supplies the two halves of the test for a free add-on folder. load_folder_claims reads the data
 * files and the ledger into one FolderClaims, and claimant_of then answers from that copy without
 * going back to the disk, while look_at_folder lists the disk anew on each call. A caller needs
 * both answers, since neither function consults the other. Both disk readers start from the FS5
 * root, and the UnitKind passed in selects the panel or the aircraft side.
 */
#include "shell/add_targets.h"

#include "menu/tree.h"
#include "platform/dos_names.h"
#include "platform/host_path.h"
#include "shell/addon_kinds.h"

namespace tarnwick {
namespace {

// True when ledger path `under` ("..\NEWPANEL\PANEL_05\ATTIT.GAU") passes
// through folder `label` of `parent` ("NEWPANEL", "PANEL_05").
bool path_names_folder(std::string_view under, std::string_view parent, std::string_view label) {
  // The component just ahead of `part`. For "..\NEWPANEL\PANEL_05\ATTIT.GAU" the third round has
  // NEWPANEL here and PANEL_05 in `part`, which matches; a PANEL_05 below some other folder does
  // not.
  std::string_view before;
  size_t start = 0;
  for (;;) {
    size_t end = under.find('\\', start);
    std::string_view part = under.substr(start, end == std::string_view::npos ? end : end - start);
    if (dos_names_equal(part, label) && dos_names_equal(before, parent)) return true;
    if (end == std::string_view::npos) return false;
    before = part;
    start = end + 1;
  }
}

}  // namespace

std::string_view folder_stem(UnitKind kind) {
  return kind == UnitKind::kPanel ? kPanelFolderStem : kAircraftFolderStem;
}

int folder_count(UnitKind kind) {
  return kind == UnitKind::kPanel ? kPanelFolderCount : kAircraftFolderCount;
}

std::string_view folders_parent(UnitKind kind) {
  return kind == UnitKind::kPanel ? "newfiles\\newpanel" : "newfiles\\aircraft";
}

Outcome load_folder_claims(Dos& dos, FolderClaims* out, std::string* file) {
  std::string root = dos.current_dir();
  Outcome entered = dos.change_dir(kHomeFromRoot);
  if (!entered) {
    *file = dos_upper(kHomeFromRoot);
    return entered;
  }
  // Each read runs only after the one before it succeeded, so `*file` names the first that failed.
  Outcome read = load_plane_records(dos, &out->records);
  if (!read) {
    *file = dos_upper(kPlaneDat);
  } else {
    out->slots = read_aircraft_items(dos, kAircraftDat);
    read = out->slots.read;
    if (!read) {
      *file = dos_upper(kAircraftDat);
    } else {
      LedgerRead ledger = read_ledger(dos, addon_kinds());
      read = ledger.outcome;
      if (read) out->ledger = std::move(ledger.ledger);
      if (!read) *file = std::string(kLedgerName);
    }
  }
  // Reached after a failed read as well, so the caller is back in the folder it started from.
  dos.set_current_dir(root);
  return read;
}

// The data file is asked before the ledger, so a folder named by both is reported under its data
// file.
Claimant claimant_of(const FolderClaims& claims, UnitKind kind, int number) {
  if (kind == UnitKind::kPanel) {
    for (const PlaneRecord& record : claims.records) {
      if (record.folder == number) return Claimant::kPlaneDat;
    }
  } else if (claims.slots.installed(number)) {
    return Claimant::kAircraftDat;
  }
  std::string label = dos_upper(numbered_folder(folder_stem(kind), number));
  if (ledger_holds_unit(claims.ledger, label)) return Claimant::kLedger;
  std::string_view parent = kind == UnitKind::kPanel ? kPanelsDir : kAircraftDir;
  // A unit need not be held under this label for the folder to matter: a layer may still point at
  // a file inside it, so each layer's path is searched too.
  for (const auto& [key, layers] : claims.ledger.stacks) {
    for (const Layer& layer : layers) {
      if (path_names_folder(layer.under, parent, label)) return Claimant::kLedger;
    }
  }
  return Claimant::kNone;
}

// On success an empty `disk_name` means the folder is not there, a name with `empty` set means it
// can be taken, and a name without it means it is occupied.
Outcome look_at_folder(Dos& dos, UnitKind kind, int number, NumberedFolder* out) {
  *out = NumberedFolder();
  if (Outcome located = dos.locate_folder(folders_parent(kind), &out->parent); !located) {
    return located;
  }
  std::vector<RawEntry> entries;
  if (Outcome listed = dos.list_entries(out->parent, &entries); !listed) return listed;
  std::string label = numbered_folder(folder_stem(kind), number);
  const RawEntry* found = nullptr;
  for (const RawEntry& entry : entries) {
    if (!dos_names_equal(entry.name, label)) continue;
    // Of two names that differ only in case, neither is free to take.
    if (found != nullptr) {
      out->disk_name = found->name;
      return Outcome::success();
    }
    found = &entry;
  }
  if (found == nullptr) return Outcome::success();
  out->disk_name = found->name;
  // `empty` stays false here, so a plain file bearing the folder's name counts as occupied.
  if (found->kind != EntryKind::kDirectory) return Outcome::success();
  std::vector<RawEntry> inside;
  if (Outcome listed = dos.list_entries(join_host(out->parent, found->name), &inside); !listed) {
    return listed;
  }
  out->empty = inside.empty();
  return Outcome::success();
}

}  // namespace tarnwick
