/*
 * Runs the steps of a tree-building job and keeps the first failure. A step returns false at once
 * when ok() is already false; otherwise it does its work and passes the outcome to check() or
 * fail(), which store the step's name, its cause and the cause's text. A caller can therefore
 * issue steps in a row without testing each one, and report() prints what was stored.
 */
#include "shell/tree_job.h"

#include "menu/tree.h"
#include "platform/dos_names.h"
#include "shell/shell_messages.h"

namespace tarnwick {
namespace {

constexpr std::string_view kMarkerText =
    "TARNWICK has not finished building this tree yet.\n";

std::string quoted(std::string_view line) {
  std::string text = "\"";
  text.append(line).append("\"");
  return text;
}

std::string in_new_files(std::string_view name) {
  std::string path(kNewFilesDir);
  return path.append("\\").append(name);
}

}  // namespace

// Overwrites what is stored, so its callers test ok() first. It returns false so that they can
// return its result directly.
bool TreeJob::fail(std::string step, Cause cause) {
  failed_step_ = std::move(step);
  failure_ = Outcome::failure(cause);
  reason_ = cause_text(cause);
  return false;
}

bool TreeJob::stop(std::string step, std::string_view reason) {
  if (!ok()) return false;
  fail(std::move(step), Cause::kOther);
  // fail() has just stored the general text for kOther; the caller's own words take its place.
  reason_ = reason;
  return false;
}

bool TreeJob::check(std::string step, Outcome outcome) {
  if (!ok()) return false;
  return outcome ? true : fail(std::move(step), outcome.cause);
}

bool TreeJob::make_new_files_dir(std::string_view marker) {
  // check() tests ok() too, but its argument would have made the folder by then.
  if (!ok()) return false;
  return check(std::string(shell_messages::kStepMakeFolder) + dos_upper(kNewFilesDir),
               dos_.make_dir_holding(kNewFilesDir, marker, kMarkerText));
}

bool TreeJob::enter(std::string_view cd_line) {
  if (!ok()) return false;
  Outcome entered = guard_.enter_quietly(cd_line);
  return entered ? true : fail(quoted(cd_line), entered.cause);
}

bool TreeJob::make_dir(std::string_view name) {
  if (!ok()) return false;
  return check(std::string(shell_messages::kStepMakeFolder) + dos_upper(name),
               dos_.make_dir(name));
}

bool TreeJob::make_numbered_folders(std::string_view stem) {
  for (int number = 1; number <= kFoldersMadeBySetup; ++number) {
    if (!make_dir(numbered_folder(stem, number))) return false;
  }
  return true;
}

bool TreeJob::run(std::string_view line) {
  if (!ok()) return false;
  CommandResult result = dos_.run_command(line);
  return result.failed() ? fail(quoted(line), result.outcome.cause) : true;
}

bool TreeJob::write(std::string_view name, Outcome (*writer)(Dos&)) {
  if (!ok()) return false;
  return check(std::string(shell_messages::kStepWrite) + dos_upper(name), writer(dos_));
}

bool TreeJob::flush_new_files() {
  if (!ok()) return false;
  return check(std::string(shell_messages::kStepFlush), dos_.flush_tree(kNewFilesDir));
}

bool TreeJob::remove_marker(std::string_view marker) {
  if (!ok()) return false;
  std::string path = in_new_files(marker);
  return check(std::string(shell_messages::kStepRemove) + dos_upper(path),
               dos_.delete_durably(path));
}

void TreeJob::report(std::string_view stopped, std::string_view next) {
  Console& console = dos_.console();
  console.write(stopped);
  console.write(failed_step_);
  console.write(": ");
  console.write(reason_);
  console.write(".\n");
  console.write(next);
}

}  // namespace tarnwick
