// Kept originals: a simulator file that an add-on's installation would
// replace is first copied into a store below home, and put back when a
// restore or a removal takes the add-on's file of that name out again, so
// that no simulator file is ever lost to an add-on.
//
// The store is home\ORIGINAL with one folder per simulator folder
// (ORIGINAL\PANELS, ORIGINAL\PILOTS, ORIGINAL\TEXTURE), made when first
// needed. It holds a name at most once: the file that was there before the
// first add-on replaced it. Like the backups of the first start it is
// never emptied: a file put back stays kept, because another add-on that
// brought the same name may still be taken out later, and its removal must
// then put the original back again rather than delete it. A file that has
// a backup from the first start (the panel files, the special pictures and
// textures) is left to that backup. The store's files are the simulator's
// own.
//
// Each call is made from a folder at a known distance from the FS5 root,
// given as the way up: "..\\..\\.." from an add-on folder, ".." from one of
// the simulator's folders.
#ifndef TARNWICK_MENU_KEPT_ORIGINALS_H_
#define TARNWICK_MENU_KEPT_ORIGINALS_H_

#include <string>
#include <string_view>

#include "platform/dos.h"

namespace tarnwick {

struct KeepResult {
  Outcome outcome;
  std::string name;  // the file that could not be kept, on failure
};

// Before "copy PATTERN <root>\\FOLDER" runs in the current (add-on) folder:
// every file matching `pattern` here whose name simulator folder `folder`
// already holds with other bytes, that has no backup and that the store
// does not hold yet, is copied into the store, completely and durably. On failure (a full
// disk) the result names the file and the cause, and the caller must not
// run the copy: the original could not be kept.
KeepResult keep_originals(Dos& dos, std::string_view to_root,
                          std::string_view pattern, std::string_view folder);

// In simulator folder `folder` (the current one): takes the add-on's file
// `name` out, as a restore or a removal does. `add_on_folder` is the way
// from here to the add-on's folder. Only the add-on's own copy is taken
// out (a file of other bytes is the simulator's own, where an installation
// was cut short before replacing it, or another add-on's). When the store
// holds the simulator's own file of that name, it is copied back over the
// add-on's by a command line through the interpreter (so its message
// shows, and the entry keeps its name on disk) and flushed to the disk; a
// put-back that fails deletes the add-on's file, and the original stays
// kept for a later one. Otherwise the file is deleted. True when the
// add-on's file was there and is gone.
bool take_out_file(Dos& dos, std::string_view folder, std::string_view name,
                   std::string_view add_on_folder);

// The message for a keep that failed, for the caller to write.
void say_not_kept(Console& console, const KeepResult& result);

}  // namespace tarnwick

#endif  // TARNWICK_MENU_KEPT_ORIGINALS_H_
