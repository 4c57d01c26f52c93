// `tarnwick --add FILE|FOLDER [--as panel|aircraft|prop|jet] [--to NN]
// [--dry-run]`: unpacks the add-ons of a zip file or an unpacked folder
// into free add-on folders of the FS5 root it runs in, for the menus to
// install at their next scan.
//
// It writes only into panel and slot folders that are free (add_targets.h)
// and, for sounds, new files in the sound folders under names not there
// yet; the simulator's folders, the records and the ledger are only read.
// A panel set or an aircraft takes the lowest-numbered free folder, made
// when it is not there; `--to NN` names the folder, for an archive of one
// unit. Everything is found and checked before anything is written
// (unit_finder.h, addon_source.h), the free space too, and the writing is
// whole or not at all (unit_writer.h). `--dry-run` says what it would
// unpack, "Would unpack ...", and changes nothing.
//
// Exit status: 0 unpacked (or would be); 1 refused with nothing changed,
// with one line saying why (another tarnwick in the folder included); 2 a
// usage error, a folder that is not an FS5 root, or one not set up yet.
#ifndef TARNWICK_SHELL_ADD_COMMAND_H_
#define TARNWICK_SHELL_ADD_COMMAND_H_

#include <cstdint>
#include <string>

#include "add/unit_finder.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/free_space.h"

namespace tarnwick {

struct AddRequest {
  std::string source;  // a host path, as the user gave it
  AddAs as = AddAs::kAny;
  int to = 0;  // the folder number `--to` names; 0 when not given
  bool dry_run = false;
};

inline constexpr int kAddDone = 0;
inline constexpr int kAddRefused = 1;
inline constexpr int kAddUsage = 2;

// Reads the arguments of a command line whose first is "--add". False when
// they are not understood; `*refusal` is then the line to print.
bool parse_add_request(int argc, const char* const* argv, AddRequest* out, std::string* refusal);

// How much the disk of a host folder can take (free_space.h), or a test's
// stand-in.
using FreeSpaceProbe = bool (*)(const std::string& folder, uint64_t* bytes);

// Runs `request` in the FS5 root that is the current directory of `dos`,
// printing its lines there; the exit status. The caller holds the root's
// lock.
int run_add(Dos& dos, const AddRequest& request, FreeSpaceProbe free_space = free_space_at);

// The whole command as the program runs it in the FS5 root that is the
// current directory of `dos`: the arguments, the root lock for the whole
// job, then `run_add`.
int add_command_main(int argc, const char* const* argv, Dos& dos);

}  // namespace tarnwick

#endif  // TARNWICK_SHELL_ADD_COMMAND_H_
