/*
 * Answers a plan's questions about the disk by passing them to the DOS view and recasting its
 * replies. `folder` turns a DOS path into the host path that `entry` and `unseen_links` take.
 * Those three work from the listings the view keeps, so they can show a folder as it was when
 * read. `versions` alone changes the disk, and drops those listings.
 */
#include "addons/plan_disk.h"

#include "addons/ledger_rules.h"
#include "platform/dos_names.h"

namespace tarnwick {

bool DosPlanDisk::folder(std::string_view path, std::string* host, Cause* why) {
  Outcome located = dos_.locate_folder(path, host);
  if (!located) {
    *why = located.cause;
    return false;
  }
  const Listing& listing = dos_.listing(*host);
  if (!listing.ok) *why = listing.cause;
  return listing.ok;
}

std::optional<ListedEntry> DosPlanDisk::entry(const std::string& host, const std::string& name) {
  const ListedEntry* listed = dos_.find_listed(host, name);
  // An entry removed since the folder was read stays listed as missing.
  if (listed == nullptr || listed->kind == EntryKind::kMissing) return std::nullopt;
  return *listed;
}

std::vector<std::string> DosPlanDisk::unseen_links(const std::string& host) {
  return dos_.listing(host).unseen_links;
}

bool DosPlanDisk::resolve(std::string_view path, Place* place, Cause* why) {
  Outcome located = dos_.locate(path, place);
  if (!located) *why = located.cause;
  return located.ok();
}

bool DosPlanDisk::file_mode(const std::string& host, FileMode* mode) {
  return dos_.host_file_mode(host, mode).ok();
}

Fingerprint DosPlanDisk::fingerprint(const std::string& host) {
  Fingerprint print;
  // A failed measurement may have filled one field already, so both are reset and no half result
  // goes out.
  if (!dos_.measure_file(host, &print.size, &print.crc)) print = {};
  return print;
}

bool DosPlanDisk::same_bytes(const std::string& a, const std::string& b) {
  bool same = false;
  // A comparison that fails counts as different.
  return dos_.compare_host_files(a, b, &same) && same;
}

Outcome DosPlanDisk::readable(const std::string& host) { return dos_.check_readable(host); }

Outcome DosPlanDisk::versions(std::string* host, std::set<unsigned>* used) {
  Outcome made = dos_.make_dir(kStoreDir);
  if (made) made = dos_.make_dir(kVersionsDir);
  dos_.forget_listings();  // what was read before the folders were made
  if (made) made = dos_.locate_folder(kVersionsDir, host);
  std::vector<RawEntry> entries;
  if (made) made = dos_.list_entries(*host, &entries);
  if (!made) return made;
  for (const RawEntry& entry : entries) {
    // The number is parsed from the upper-cased name behind its folder prefix; 0 stands for no
    // version number and is left out of `used`.
    unsigned number = kept_version_number(std::string(kVersionsFromHome) + dos_upper(entry.name));
    if (number != 0) used->insert(number);
  }
  return Outcome::success();
}

}  // namespace tarnwick
