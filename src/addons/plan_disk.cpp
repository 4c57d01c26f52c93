#include "addons/plan_disk.h"

#include "addons/ledger_rules.h"
#include "platform/dos_names.h"
#include "platform/file_compare.h"
#include "platform/staged_copy.h"

namespace tarnwick {
namespace {

constexpr std::string_view kVersionsFromHome = "ORIGINAL\\VERSIONS\\";

}  // namespace

bool DosPlanDisk::folder(std::string_view path, std::string* host, Cause* why) {
  if (!dos_.view().resolve_folder(home_, path, host, why)) return false;
  const Listing& listing = dos_.view().listing(*host);
  if (!listing.ok) *why = listing.cause;
  return listing.ok;
}

std::optional<ListedEntry> DosPlanDisk::entry(const std::string& host, const std::string& name) {
  const ListedEntry* listed = dos_.view().find(host, name);
  // An entry removed since the folder was read stays listed as missing.
  if (listed == nullptr || listed->kind == EntryKind::kMissing) return std::nullopt;
  return *listed;
}

std::vector<std::string> DosPlanDisk::unseen_links(const std::string& host) {
  return dos_.view().listing(host).unseen_links;
}

bool DosPlanDisk::resolve(std::string_view path, Place* place, Cause* why) {
  return dos_.view().resolve(home_, path, place, why);
}

bool DosPlanDisk::file_mode(const std::string& host, FileMode* mode) {
  return dos_.fs().file_mode(host, mode);
}

Fingerprint DosPlanDisk::fingerprint(const std::string& host) {
  Fingerprint print;
  print.size = file_size_by_reading(dos_.fs(), host, &print.crc);
  if (!print.known()) print.crc = 0;
  return print;
}

bool DosPlanDisk::same_bytes(const std::string& a, const std::string& b) {
  return tarnwick::same_bytes(dos_.fs(), a, b);
}

Outcome DosPlanDisk::readable(const std::string& host) {
  int handle = dos_.fs().open_read(host);
  if (handle < 0) return Outcome::failure(cause_of_read_error(dos_.fs().last_error()));
  dos_.fs().close(handle);
  return Outcome::success();
}

Outcome DosPlanDisk::versions(std::string* host, std::set<unsigned>* used) {
  Outcome made = dos_.make_dir(kStoreDir);
  if (made) made = dos_.make_dir(kVersionsDir);
  dos_.view().forget_all();  // what was read before the folders were made
  Cause why = Cause::kNone;
  if (made && !dos_.view().resolve_folder(home_, kVersionsDir, host, &why)) {
    made = Outcome::failure(why);
  }
  std::vector<RawEntry> entries;
  if (made && !dos_.fs().list_dir(*host, &entries)) {
    made = Outcome::failure(cause_of_read_error(dos_.fs().last_error()));
  }
  if (!made) return made;
  for (const RawEntry& entry : entries) {
    std::string path = std::string(kVersionsFromHome) + dos_upper(entry.name);
    if (is_kept_version_path(path)) {
      used->insert(static_cast<unsigned>(std::stoul(path.substr(kVersionsFromHome.size() + 1, 7))));
    }
  }
  return Outcome::success();
}

}  // namespace tarnwick
