// The disk as an operation's plan reads it (plan.h): the program's own,
// through the DOS view, with the listings the view keeps.
#ifndef TARNWICK_ADDONS_PLAN_DISK_H_
#define TARNWICK_ADDONS_PLAN_DISK_H_

#include "addons/plan.h"
#include "platform/dos.h"

namespace tarnwick {

// Reads what `dos` shows from home, its current directory.
class DosPlanDisk : public PlanDisk {
 public:
  explicit DosPlanDisk(Dos& dos) : dos_(dos) {}

  bool folder(std::string_view path, std::string* host, Cause* why) override;
  std::optional<ListedEntry> entry(const std::string& host, const std::string& name) override;
  std::vector<std::string> unseen_links(const std::string& host) override;
  bool resolve(std::string_view path, Place* place, Cause* why) override;
  bool file_mode(const std::string& host, FileMode* mode) override;
  Fingerprint fingerprint(const std::string& host) override;
  bool same_bytes(const std::string& a, const std::string& b) override;
  Outcome readable(const std::string& host) override;
  Outcome versions(std::string* host, std::set<unsigned>* used) override;

 private:
  Dos& dos_;
};

}  // namespace tarnwick

#endif  // TARNWICK_ADDONS_PLAN_DISK_H_
