/*
 * Checks the files the ledger names by reading them again, and prints what differs. report_verify
 * reads the ledger from inside the home folder, returns to the FS5 root, then hands each stack of
 * layers to a Verifier and has it look at the backups. The Verifier measures files one at a time
 * and gathers findings, a count and an unreadable flag. Printing starts only after the checks have
 * run, and those three members decide the summary line and the exit status.
 */
#include "shell/verify_report.h"

#include <string>
#include <vector>

#include "addons/ledger.h"
#include "menu/folder_guard.h"
#include "menu/tree.h"
#include "platform/dos_names.h"
#include "shell/addon_kinds.h"
#include "shell/shell_messages.h"
#include "shell/status_report.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHome = kHomeFromRoot;
constexpr std::string_view kMend =
    "To mend a file an add-on brought, restore that add-on and install it again; a kept "
    "version or a backup that is gone can only come back from a copy of your own.\n";

struct Verifier {
  explicit Verifier(Dos& dos_of_root) : dos(dos_of_root) {}

  Dos& dos;
  std::vector<std::string> findings;
  // Never reset once set: a single unreadable file makes the exit status kCouldNotRead, whatever
  // else was found.
  bool unreadable = false;
  int checked = 0;

  std::string join(std::string_view folder, std::string_view name) const {
    return std::string(folder) + "\\" + std::string(name);
  }

  // The size and CRC-32 of `path` (from the FS5 root): unknown when it is
  // not there, a finding (and `*there` false) when it cannot be read.
  Fingerprint print_of(std::string_view path, bool* there) {
    Fingerprint print;
    Place place;
    *there = dos.locate(path, &place) && place.is_file();
    if (!*there) return print;
    // Counted before the read, so a file that fails to read is still part of the total in the
    // summary.
    ++checked;
    Outcome read = dos.measure_file(place.host_path(), &print.size, &print.crc);
    if (!read) {
      unreadable = true;
      findings.push_back(dos_upper(path) + ": unreadable: " + std::string(cause_text(read.cause)) +
                         ".");
      *there = false;
    }
    return print;
  }

  // `layers` must not be empty: its last entry is the add-on on top, whose bytes the simulator
  // file should hold now.
  void check_stack(const std::string& key, const std::vector<Layer>& layers) {
    const Layer& top = layers.back();
    std::string file = key;  // "PANELS\\ATTIT.GAU", from the FS5 root
    bool there = false;
    Fingerprint now = print_of(file, &there);
    std::string copy = unit_copy_of(top.unit, key_name(key));
    bool copy_there = false;
    Fingerprint copy_print;
    if (!copy.empty()) copy_print = print_of(copy, &copy_there);
    // The ledger's fingerprint wins; the add-on's own copy stands in only when the ledger has
    // none. With neither known, the file's contents are not judged.
    Fingerprint brought = top.brought.known() ? top.brought : copy_print;
    if (!there) {
      if (!unreadable || now.known()) {
        findings.push_back(key + ": not there, though " + top.unit + " brought it.");
      }
    } else if (brought.known() && !(now == brought)) {
      findings.push_back(key + ": changed since it was installed (by " + top.unit + ").");
    }
    // Without a recorded fingerprint the copy was itself the yardstick above, so there is nothing
    // to hold it against.
    if (!copy.empty() && top.brought.known()) {
      if (!copy_there) {
        findings.push_back(key + ": its add-on folder's file " + dos_upper(copy) + " is gone.");
      } else if (!(copy_print == top.brought)) {
        findings.push_back(key + ": its add-on folder's file " + dos_upper(copy) +
                           " changed since it was installed.");
      }
    }
    // Every layer is visited, not just the top one, since each may have its own kept version
    // underneath.
    for (const Layer& layer : layers) {
      if (layer.under == kNothingUnder || layer.under.starts_with("..\\")) continue;
      std::string kept = join(kHome, layer.under);
      bool kept_there = false;
      Fingerprint kept_print = print_of(kept, &kept_there);
      if (!kept_there && !kept_print.known()) {
        Place place;
        // print_of also reports "not there" for a file it could not read. This second look keeps
        // such a file, already listed as unreadable, from being called missing too.
        if (!(dos.locate(kept, &place) && place.is_file())) {
          findings.push_back(key + ": kept version missing: " + dos_upper(kept) + " (for when " +
                             layer.unit + " is taken out).");
        }
      } else if (layer.underneath.known() && !(kept_print == layer.underneath)) {
        findings.push_back(key + ": kept version " + dos_upper(kept) +
                           " changed since it was kept.");
      }
    }
  }

  void check_backups() {
    for (const SimulatorBackup& backup : kBackups) {
      std::string path = join(kHome, backup.backup);
      bool there = false;
      // The fingerprint is dropped: a backup is read only to show that it can be, not compared
      // with anything.
      print_of(path, &there);
      Place place;
      if (!there && !(dos.locate(path, &place) && place.exists())) {
        findings.push_back(dos_upper(path) + ": backup missing.");
      }
    }
  }
};

}  // namespace

int report_verify(Dos& dos) {
  Console& out = dos.console();
  auto finish = [&](int status) {
    out.flush();
    return status;
  };
  if (!in_fs5_root_or_say(dos)) return finish(kCouldNotRead);
  if (!dos.folder_exists(kHome)) {
    out.write("TARNWICK is not set up here yet; its first start sets it up.\n");
    return finish(kAllAgrees);
  }
  FolderGuard guard(dos);
  LedgerRead read;
  if (guard.enter_folder(kHome)) read = read_ledger(dos, addon_kinds());
  // The paths checked below start at the FS5 root, so the home folder must be left first.
  guard.go_home();
  if (!read.outcome) {
    out.write("NEWFILES\\SPDATA\\ORIGINAL\\" + read.where + ": " +
              std::string(cause_text(read.outcome.cause)) + ".\n");
    return finish(kCouldNotRead);
  }
  Verifier verifier(dos);
  for (const auto& [key, layers] : read.ledger.stacks) verifier.check_stack(key, layers);
  verifier.check_backups();
  for (const std::string& finding : verifier.findings) {
    out.write(finding);
    out.write('\n');
  }
  std::string files = std::to_string(verifier.checked) + (verifier.checked == 1 ? " file" : " files");
  if (verifier.findings.empty()) {
    out.write("Read " + files + ": every one is as it was installed or kept.\n");
    return finish(kAllAgrees);
  }
  out.write("Read " + files + ": " + std::to_string(verifier.findings.size()) +
            (verifier.findings.size() == 1 ? " finding" : " findings") + ".\n");
  out.write(kMend);
  // Unreadable outranks changed: with one file of each sort the status is 2, not 1.
  return finish(verifier.unreadable ? kCouldNotRead : kFoundSomething);
}

}  // namespace tarnwick
