#include "addons/carry_over.h"

#include <string>

#include "addons/ledger.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

// The source of the unit that is on top of the stack of `name` in `folder`
// now, among `installed`: what the next unit of that name covers.
std::string previous_source(const Ledger& ledger, std::string_view folder, std::string_view name,
                            const std::vector<UnitIn>& installed) {
  auto found = ledger.stacks.find(ledger_key(folder, name));
  if (found == ledger.stacks.end() || found->second.empty()) return "";
  const std::string& unit = found->second.back().unit;
  for (const UnitIn& each : installed) {
    if (each.unit != unit) continue;
    for (const ArrivalGroup& group : each.groups) {
      for (const UnitFile& file : group.files) {
        if (dos_names_equal(file.folder, folder) && dos_names_equal(file.name, name)) {
          return file.source;
        }
      }
    }
  }
  return "";
}

}  // namespace

Outcome carry_over_store(Dos& dos, AddOnKinds kinds) {
  // A ledger that is there, readable or not, or its last good copy, is
  // not this one's business: each operation reads it and stops on one it
  // cannot read. Nor is a ledger lost beside kept versions: the records
  // cannot say what those are, so nothing is rebuilt over them, and every
  // operation refuses and says so.
  LedgerRead read = read_ledger(dos, kinds);
  if (read.existed || read.lost) return Outcome::success();
  if (!read.outcome) {
    say_not_done(dos, NotDone::kLedgerRead, read.where, read.outcome.cause);
    return read.outcome;
  }
  // Each kind's installed units, in the rows' order; one whose record
  // cannot be read has said so, and nothing is carried over.
  std::vector<UnitIn> installed;
  for (const AddOnKind* kind : kinds) {
    if (kind->installed == nullptr) continue;
    if (Outcome listed = kind->installed(dos, &installed); !listed) return listed;
  }
  bool store_there = dos.folder_exists(kStoreDir);
  if (installed.empty() && !store_there) return Outcome::success();
  // The earlier lists are only checked: a name in none of them and with no
  // kept original had nothing underneath either way.
  for (const std::string& folder : simulator_folders(kinds)) {
    std::string list = std::string(kStoreDir) + "\\" + std::string(folder) + ".txt";
    if (!dos.find_first_file(list)) continue;
    InFile in = dos.open_input(list, StreamMode::kText);
    while (!in.failed()) in.read_word();
    if (!in.outcome()) {
      say_not_done(dos, NotDone::kLedgerRead, dos_upper(folder) + ".TXT", in.outcome().cause);
      return in.outcome();
    }
  }
  Ledger ledger;
  for (const UnitIn& unit : installed) {
    for (const ArrivalGroup& group : unit.groups) {
      for (const UnitFile& file : group.files) {
        std::string name = dos_upper(file.name);
        std::vector<Layer>& stack = ledger.stacks[ledger_key(file.folder, name)];
        bool known = false;
        for (const Layer& layer : stack) known = known || layer.unit == unit.unit;
        if (known) continue;
        std::string under(kNothingUnder);
        if (!stack.empty()) {
          under = dos_upper(previous_source(ledger, file.folder, name, installed));
        } else {
          std::string kept = "ORIGINAL\\" + dos_upper(file.folder) + "\\" + name;
          const SimulatorBackup* backup = backup_of(file.folder, name);
          if (dos.find_first_file(kept)) {
            under = kept;
          } else if (backup != nullptr && dos.find_first_file(backup->backup)) {
            under = dos_upper(backup->backup);
          }
        }
        if (under.empty()) under = kNothingUnder;
        // What the records say was installed, and what the store kept, has
        // no fingerprint: neither is known to be as it was.
        stack.push_back({unit.unit, under, {}, {}});
      }
    }
  }
  Outcome written = write_ledger(dos, ledger);
  if (!written) say_not_done(dos, NotDone::kLedgerWritten, kLedgerName, written.cause);
  return written;
}

void renew_earlier_form(Dos& dos, AddOnKinds kinds) {
  // Only the first line is read at every start; the whole ledger only
  // when it is of the earlier form.
  InFile in = dos.open_input(kLedgerFile, StreamMode::kText);
  std::string head;
  for (int c = in.read_raw_char(); c >= 0 && c != '\n' && head.size() < 32;
       c = in.read_raw_char()) {
    head.push_back(static_cast<char>(c));
  }
  in.close();
  if (head.find_last_not_of(" \t") != std::string_view("TARNWICK-LEDGER 1").size() - 1 ||
      !head.starts_with("TARNWICK-LEDGER 1")) {
    return;
  }
  LedgerRead read = read_ledger(dos, kinds);
  if (!read.outcome || !read.old_form) return;
  read.ledger.sequence += 1;
  Outcome written = write_ledger(dos, read.ledger);
  if (!written) say_not_done(dos, NotDone::kLedgerRead, kLedgerName, written.cause);
}

}  // namespace tarnwick
