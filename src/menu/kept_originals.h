// Kept originals: a simulator file that an add-on's installation would
// replace is first copied into a store below home, and put back when a
// restore or a removal takes the add-on's file of that name out again, so
// that no simulator file is ever lost to an add-on.
//
// The store is home\ORIGINAL. For each simulator folder it has a folder of
// originals (ORIGINAL\PANELS, ORIGINAL\PILOTS, ORIGINAL\TEXTURE) and a list
// of the names that add-ons brought where the simulator had no file of that
// name (ORIGINAL\PANELS.TXT, ...), so that a later installation can tell an
// add-on's file from an original. A name is noted at most once: by the
// first installation that brought it. Originals stay kept, like the backups
// of the first start: another add-on that brought the same name may still
// be taken out later, and must then put the original back rather than
// delete it. A name leaves the list of added names when it is taken out. A
// file that has a backup from the first start (the panel files, the special
// pictures and textures) is left to that backup. The store's files are the
// simulator's own.
//
// Each call is made from a folder at a known distance from the FS5 root,
// given as the way up: "..\\..\\.." from an add-on folder, ".." from one of
// the simulator's folders.
#ifndef TARNWICK_MENU_KEPT_ORIGINALS_H_
#define TARNWICK_MENU_KEPT_ORIGINALS_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace tarnwick {

struct KeepResult {
  Outcome outcome;
  std::string name;  // the file that could not be kept, on failure
};

// Before "copy PATTERN <root>\\FOLDER" runs in the current (add-on) folder:
// of the files matching `pattern` here that have no backup and that the
// store knows nothing of yet, each one that simulator folder `folder`
// already holds is copied into the store, completely and durably, and the
// others are noted as added. On failure (a full disk) the result names the
// file and the cause, and the caller must not run the copy: the original
// could not be kept.
KeepResult keep_originals(Dos& dos, std::string_view to_root,
                          std::string_view pattern, std::string_view folder);

// In simulator folder `folder` (the current one): takes the add-on's file
// `name` out, as a restore or a removal does. When the store holds the
// simulator's own file of that name, it is copied back over the add-on's by
// a command line through the interpreter (so its message shows, and the
// entry keeps its name on disk) and flushed to the disk; a put-back that
// fails deletes the add-on's file, and the original stays kept for a later
// one. Otherwise the file is deleted. True when the add-on's file was
// there and is gone.
bool take_out_file(Dos& dos, std::string_view folder, std::string_view name);

// In simulator folder `folder`, after a removal took `names` out: they are
// no longer noted as added.
void forget_added(Dos& dos, std::string_view folder, const std::vector<std::string>& names);

// The message for a keep that failed, for the caller to write.
void say_not_kept(Console& console, const KeepResult& result);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_KEPT_ORIGINALS_H_
