// The DOS services the program runs on: one object holding the current
// directory, the state of the last file search, the console and the file
// view, passed by reference to every routine.
//
// All names and paths are DOS names relative to the current directory, looked
// up without regard to case (see file_view.h). Entries that are made get
// upper-case names. Nothing outside this object touches the file system or
// the terminal, so a test runs the whole program against a temporary folder.
//
// A few services take host paths instead, as `locate` gives them: the add-on
// engine and its journal work on hidden names that DOS cannot see, and
// `--add` reads a folder the user names. Each service, of either kind, keeps
// what the file view has listed current itself: a caller never notes a
// change by hand, and never reaches under this object to the raw file
// system or the view.
#ifndef TARNWICK_PLATFORM_DOS_H_
#define TARNWICK_PLATFORM_DOS_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_stream.h"
#include "platform/file_view.h"
#include "platform/outcome.h"
#include "platform/raw_fs.h"
#include "platform/staged_copy.h"
#include "platform/staged_file.h"

namespace tarnwick {

// How a command line went. Callers that follow the old program ignore it;
// the few that must not lose files look at it.
enum class CommandStatus {
  kDone,         // did what it was asked
  kNothingToDo,  // nothing matched (a "File not found", a false "if exist")
  kFailed,       // refused, or stopped by an error; see the printed message
};

// What a command line did, with the cause when it failed: `outcome` is
// success for kDone and kNothingToDo, else the cause that stopped it.
struct CommandResult {
  CommandStatus status = CommandStatus::kDone;
  Outcome outcome;
  // For a line that saves its output ("> FILE"): whether FILE was written
  // whole. When it was not, what the line listed is lost, and whatever
  // file of that name was there before (or none) is still there.
  Outcome saved;

  bool done() const { return status == CommandStatus::kDone; }
  bool failed() const { return status == CommandStatus::kFailed; }
};

// The files a search found, in DOS name order, with whether the folder
// searched could be read: a failed `outcome` means that nothing found is no
// proof that nothing is there.
struct FileSearch {
  std::optional<std::string> first;  // upper-case name without folder part
  Outcome outcome;

  explicit operator bool() const { return first.has_value(); }
};

class Dos {
 public:
  // `start_dir` is the FS5 root: the top of the DOS view, above which no
  // path leads.
  Dos(RawFs& fs, Console& console, std::string start_dir);
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Runs one command line with the built-in interpreter (interpreter.h).
  CommandResult run_command(std::string_view line);

  // Success when `path` is an existing folder, which is then the current
  // directory; otherwise the cause, and the current directory stays.
  Outcome change_dir(std::string_view path);
  // True when `path` leads to an existing folder. Nothing moves: a caller
  // that only asks never has to find its way back.
  bool folder_exists(std::string_view path);
  // Where `path` leads (file_view.h): an existing entry under its on-disk
  // name, or the upper-case name an entry made there would get. Fails with
  // the cause when it leads nowhere (a folder on the way missing, not a
  // folder, or unreadable; a name DOS cannot have).
  Outcome locate(std::string_view path, Place* out);
  // The host path of the existing folder `path` leads to.
  Outcome locate_folder(std::string_view path, std::string* host_folder);
  // Makes folder `name` (upper case); an existing one is left as it is.
  // Success when the folder exists afterwards.
  Outcome make_dir(std::string_view name);
  // Makes folder `name` with file `file_name` (holding `content`) already
  // in it, as one step: a crash leaves either no folder or the folder with
  // its file, and a failure leaves nothing behind. An existing folder just
  // gets the file.
  Outcome make_dir_holding(std::string_view name, std::string_view file_name,
                           std::string_view content);
  // The first plain file matching `pattern` (which may hold a folder part),
  // by DOS name order; `find_next_file` gives the ones after it.
  FileSearch find_first_file(std::string_view pattern);
  std::optional<std::string> find_next_file();
  // Success when plain file `name` was deleted; otherwise the cause (not
  // there, not a file, or what the host reported).
  Outcome delete_file(std::string_view name);
  // Renames within one folder: `new_name` is a name, not a path. Fails
  // with the cause: kNotFound when `old_name` is not there, kAccessDenied
  // when `new_name` exists or is no name DOS may make, else what the host
  // reported.
  Outcome rename_file(std::string_view old_name, std::string_view new_name);

  // Puts file `source` in the place of `target` durably: `source` is
  // flushed to the disk, renamed over `target` (made, upper case, when it
  // does not exist) and the folder flushed, so that a crash or power cut at
  // any instant leaves either the old or the new `target`, never none and
  // never a torn one. The new `target` keeps the permission bits of the
  // old; a read-only `target` is refused (access denied). Both are paths
  // relative to the current directory; `source` is gone afterwards. On
  // failure the outcome names the cause; `target` keeps what it had unless
  // only the last folder flush failed. Every replacement of a data file by
  // a file already written goes through here (atomic_file.h, put_in_place).
  Outcome replace_file(std::string_view source, std::string_view target);

  // Copies file `source` to `target` whole, printing nothing: the bytes go
  // to a temporary beside `target`, which is renamed over it only when
  // complete, so `target` keeps what it had on any failure. With `durable`
  // the copy and its folder are on the disk before this returns. `target`
  // is made (upper case) when it does not exist; its folder must.
  Outcome copy_file(std::string_view source, std::string_view target, bool durable);

  // Writes DOS text `text` (each line feed is CR LF on the disk) over file
  // `path` in place, not through a temporary beside it: the file keeps its
  // blocks, so that a rewrite of about the same size frees and takes no
  // space on the disk. A missing file is made (upper case). It is not
  // flushed but kept unsettled, for the next barrier or `settle`: only for
  // a file whose new text stands whole elsewhere on the disk (a journal),
  // from which a write cut short is done again. `*was_there` (when given)
  // tells whether the file existed. On failure the file may hold part of
  // the text; the outcome names the cause.
  Outcome rewrite_text(std::string_view path, std::string_view text, bool* was_there = nullptr);
  // Makes sure that file `path`, when it is there, can be rewritten with
  // `text` by `rewrite_text` without taking space the disk may not have
  // then: a rewrite after an operation's commit must not meet a full disk.
  // Nothing changes in the file. The outcome fails when there is no room.
  Outcome reserve_for_text(std::string_view path, std::string_view text);

  // Flushes file `path` and the folder holding it to the disk, so that
  // what was written to it survives a power cut.
  Outcome sync_file(std::string_view path);

  // Flushes to the disk every file of `files`, then every folder of
  // `folders` (all paths relative to the current directory): the one
  // barrier of an operation that wrote many files. The first failure is
  // named; the rest are still flushed.
  Outcome flush_batch(const std::vector<std::string>& files,
                      const std::vector<std::string>& folders);

  // A file of the current directory (or below) opened for reading; failed
  // when it does not exist or is not a file.
  InFile open_input(std::string_view name, StreamMode mode);
  // A file to be replaced as a whole when the stream is closed; a durable
  // one is on the disk when its close() succeeds (file_stream.h).
  OutFile open_output(std::string_view name, StreamMode mode,
                      Durability durability = Durability::kDurable);

  // Flushes to the disk everything in and below folder `path` (links not
  // followed) and the folder that holds it: what a job wrote there then
  // survives a power cut.
  Outcome flush_tree(std::string_view path);
  // Deletes file `name` and flushes its folder, so that the deletion
  // survives a power cut.
  Outcome delete_durably(std::string_view name);
  // Removes from folder `path` (when it exists), and from its sub-folders
  // down to `levels_below` below it, what killed runs of the program left
  // there: its hidden temporary files and folders, and nothing else. The
  // number of them it found.
  int remove_leftovers(std::string_view path, int levels_below = 0);

  void clear_screen() { console_.clear_screen(); }
  char read_key() { return console_.read_key(); }
  Console& console() { return console_; }

  // Every plain file (links not followed) below folder `path`, as paths
  // relative to it with backslashes and on-disk names, in byte order. A
  // folder that cannot be read fails the whole list.
  Outcome list_tree_files(std::string_view path, std::vector<std::string>* out);
  // Sets `*same` when both paths name plain files of identical content.
  // Path components may also be exact on-disk names that DOS cannot see, as
  // `list_tree_files` reports them. A missing file is just not the same; the
  // outcome fails only when a file that is there could not be read, and
  // `*unreadable` (when given) is then `a` or `b`, whichever it was.
  Outcome compare_files(std::string_view a, std::string_view b, bool* same,
                        std::string_view* unreadable = nullptr);

  // Writes `text` to file `path` after its first `keep` bytes, cutting off
  // whatever stood after them, in place; a missing file is made (upper
  // case; `keep` is then 0). For a file that only grows, a line at a time.
  // Not flushed: the file and its folder are kept unsettled (below), for
  // the next barrier or the end of the program.
  Outcome extend_file(std::string_view path, int64_t keep, std::string_view text);

  // ---- Host paths ------------------------------------------------------
  // The services from here on take host paths (Place::host_path, or what
  // the user named); those that change an entry note it in the file view.

  // The visible entries of host folder `folder`, in DOS order (file_view.h):
  // read once, then kept current with every change made through here.
  const Listing& listing(const std::string& folder);
  // The visible entry `dos_name` of host folder `folder`, nullptr when
  // there is none; it stays, and shows every change, until the folder's
  // listing is forgotten.
  const ListedEntry* find_listed(const std::string& folder, std::string_view dos_name);
  // Every entry of host folder `folder` as the host lists it, the names DOS
  // cannot see included, in no set order.
  Outcome list_entries(const std::string& folder, std::vector<RawEntry>* out);
  // True when the link `name` of host folder `folder` names, by its text,
  // a place outside the FS5 root.
  bool link_leads_out(const std::string& folder, std::string_view name);
  // What is at `path`: the entry itself, or with `follow_links` what a
  // link there leads to.
  EntryKind host_kind(const std::string& path, bool follow_links = false);
  Outcome host_file_mode(const std::string& path, FileMode* out);
  // Success when the file at `path` can be opened for reading now.
  Outcome check_readable(const std::string& path);
  // Hands the bytes of the file at `path` to `take`, a chunk at a time,
  // until its end or until `take` says false; fails with the cause when
  // the file cannot be opened or read.
  using ChunkTaker = std::function<bool(std::string_view chunk)>;
  Outcome read_host_file(const std::string& path, const ChunkTaker& take);
  // The size of the file at `path`, read through, and (when `crc` is given)
  // the CRC-32 of its bytes; `*size` is -1 when it cannot be read.
  Outcome measure_file(const std::string& path, int64_t* size, uint32_t* crc = nullptr);
  // `*same` when both files were read whole and hold the same bytes; fails
  // when either cannot be opened or read.
  Outcome compare_host_files(const std::string& a, const std::string& b, bool* same);
  // Flushes the one file at `path` on its own (not its folder).
  Outcome flush_host_file(const std::string& path);
  // Flushes `files`, then `folders` in order, at one barrier
  // (RawFs::sync_batch), leaving what is unsettled as it is.
  Outcome flush_host(const std::vector<std::string>& files,
                     const std::vector<std::string>& folders);

  // Renames file `from` to `to`, replacing a file there.
  Outcome move_host_file(const std::string& from, const std::string& to);
  // Renames folder `from` to `to`, where nothing is.
  Outcome move_host_folder(const std::string& from, const std::string& to);
  // Renames the file at `path` to a new hidden temporary name beside it
  // (atomic_file.h, move_to_temp_in), which `*temp` gets; on failure it is
  // where it was.
  Outcome move_aside(const std::string& path, std::string* temp);
  Outcome remove_host_file(const std::string& path);
  // Removes every one of `paths` (RawFs::remove_files); `*gone` (when
  // given) says of each, by index, whether it went.
  Outcome remove_host_files(const std::vector<std::string>& paths, std::vector<bool>* gone);
  Outcome make_host_folder(const std::string& path);
  // Removes the empty folder at `path`.
  Outcome remove_host_folder(const std::string& path);
  // Removes folder `folder` with everything below it (host_tree.h).
  Outcome remove_host_tree(const std::string& folder);
  // Makes a new, empty hidden folder in host folder `folder`; `*temp` gets
  // its path.
  Outcome make_hidden_folder(const std::string& folder, std::string* temp);
  // A whole copy of file `source` under a hidden name in `folder`, and a
  // second name (or a copy) of it there (staged_copy.h).
  StagedCopy stage_copy(const std::string& source, const std::string& folder, const FileMode* mode,
                        bool with_crc = false);
  StagedCopy stage_aside(const std::string& source, const std::string& folder);
  // A new file to write, under a hidden temporary name in `folder`, or at
  // `path`, where nothing is yet (staged_file.h).
  StagedFile create_staged_file(const std::string& folder);
  StagedFile create_file_at(const std::string& path);

  // What the operations have read of the folders is kept while the program
  // runs on its own, and kept current with every change it makes itself;
  // it is forgotten whenever the program has waited for the user, who may
  // have changed the folders meanwhile. Whoever changes the disk behind the
  // program's back at another time (a test between two calls) says so here.
  void forget_listings();

  // Folders (host paths) whose entries an operation changed without
  // flushing them: the next barrier flushes them first, in this order,
  // before what it is asked to, and `settle` when the program ends. So an
  // operation needs no barrier after its renames; a power cut before the
  // next one leaves its journal to finish them.
  void keep_unsettled(const std::vector<std::string>& folders);
  // The same for a file (host path) written without a flush.
  void keep_unsettled_file(const std::string& file);
  // A file (host path) whose use ends once what is unsettled is on the
  // disk: the next barrier or `settle` that succeeds removes it, without a
  // flush of its own. The journal of a whole operation waits so for the
  // records it wrote in place.
  void remove_when_settled(const std::string& file);
  bool removes_when_settled(const std::string& file) const;
  // Flushes `files`, then the unsettled folders, then `folders` (a folder
  // in both at its place in `folders`), at one barrier
  // (RawFs::sync_batch); on success nothing is unsettled.
  Outcome flush_with_unsettled(const std::vector<std::string>& files,
                               const std::vector<std::string>& folders);
  Outcome settle() { return flush_with_unsettled({}, {}); }

  const std::string& current_dir() const { return current_dir_; }
  void set_current_dir(std::string host_dir) { current_dir_ = std::move(host_dir); }
  // The layers below, for this platform's own interpreter and services;
  // code above the platform uses the services instead.
  RawFs& fs() { return fs_; }
  FileView& view() { return view_; }

 private:
  // Starts an operation: when the user was asked for input since the last
  // one, the folders may have changed, so what was read of them is
  // forgotten.
  void start_operation();
  // Whether a source that is a link is followed or refused.
  enum class LinkedSource { kFollowed, kRefused };
  // Resolves the two files of a replace or copy: `source` an existing
  // file, `target` a file or nothing, never a folder or a device name.
  Outcome resolve_file_pair(std::string_view source, std::string_view target,
                            LinkedSource linked, Place* from, Place* to);
  // Resolves a path that may also name entries DOS cannot see, by their
  // exact on-disk names.
  bool resolve_any(std::string_view path, std::string* host_path);
  // The cause of the raw call that just failed.
  Outcome host_failure() const;
  // remove_leftovers in host folder `folder` and the folders below it.
  int sweep_leftovers(const std::string& folder, int levels_below);

  RawFs& fs_;
  Console& console_;
  FileView view_;
  std::string current_dir_;
  std::vector<std::string> search_results_;
  std::vector<std::string> unsettled_;
  std::vector<std::string> unsettled_files_;
  std::vector<std::string> removed_when_settled_;
  size_t search_next_ = 0;
  uint64_t reads_seen_ = 0;  // console_.reads() when the listings were last forgotten
};

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_DOS_H_
