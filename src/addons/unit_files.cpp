/*
 * Gathers a unit's files by entering its add-on folder and running one search for each row of the
 * kind's `brought`, then lists them as ledger keys for a removal. Position ties the two steps
 * together: group N comes from row N and is sorted by row N's rank.
 */
#include "addons/unit_files.h"

#include <algorithm>

#include "addons/ledger.h"
#include "menu/folder_guard.h"

namespace tarnwick {

Outcome unit_files(Dos& dos, const AddOnKind& kind, std::string_view folder,
                   std::vector<ArrivalGroup>* groups) {
  groups->clear();
  FolderGuard guard(dos);
  if (Outcome entered = dos.change_dir(folder); !entered) return entered;
  for (const BroughtFiles& brought : kind.brought) {
    FileSearch search = dos.find_first_file(brought.pattern);
    if (!search.outcome) {
      guard.go_home();
      return search.outcome;
    }
    ArrivalGroup group;
    for (auto name = search.first; name; name = dos.find_next_file()) {
      group.files.push_back(
          {std::string(brought.folder), *name, std::string(folder) + "\\" + *name});
    }
    // Added even when nothing matched, or later groups would slip to the wrong row.
    groups->push_back(std::move(group));
  }
  guard.go_home();
  return Outcome::success();
}

std::vector<std::string> removal_order(const AddOnKind& kind,
                                       const std::vector<ArrivalGroup>& groups) {
  std::vector<size_t> order;
  for (size_t group = 0; group < groups.size() && group < kind.brought.size(); ++group) {
    order.push_back(group);
  }
  // Ranks 2, 1, 1 give the order 1, 2, 0: equal ranks stay in row order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return kind.brought[a].removal_rank < kind.brought[b].removal_rank;
  });
  std::vector<std::string> keys;
  for (size_t group : order) {
    for (const UnitFile& file : groups[group].files) {
      keys.push_back(ledger_key(file.folder, file.name));
    }
  }
  return keys;
}

}  // namespace tarnwick
