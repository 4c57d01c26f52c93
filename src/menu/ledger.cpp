/*
 * Turns the ledger's text into stacks of layers and back, and reads, replaces or stages its file.
 * read_ledger asks find_ledger first and hands the whole text to parse_ledger; both writers take
 * their text from ledger_text, whose form parse_ledger checks word by word. write_ledger finishes
 * the replacement itself, while stage_ledger stops at the working copy. The paths are relative, so
 * the file calls must be made from home.
 */
#include "menu/ledger.h"

#include <vector>

#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHeader = "TARNWICK-LEDGER";
constexpr std::string_view kVersion = "1";

bool is_simulator_folder(std::string_view folder) {
  for (std::string_view known : kSimulatorFolders) {
    if (known == folder) return true;
  }
  return false;
}

// "-", or a path of valid DOS names and ".." separated by backslashes.
bool is_under_path(std::string_view under) {
  if (under == kNothingUnder) return true;
  if (under.empty()) return false;
  size_t start = 0;
  for (;;) {
    size_t end = under.find('\\', start);
    // For the last part `end` is npos, which as a count takes the rest: "..\..\PANELS" is checked
    // as "..", ".." and "PANELS".
    std::string_view part = under.substr(start, end == std::string_view::npos ? end : end - start);
    if (part != ".." && !is_valid_dos_name(part)) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// The words of `text`, as a stream would read them: runs of anything but
// white space. Read without a stream, so that a start that reads the
// ledger sets up no locale.
std::vector<std::string_view> words_of(std::string_view text) {
  // The words are views into `text`, which must outlive them; parse_ledger copies those it keeps
  // into strings.
  constexpr std::string_view kWhite = " \t\n\v\f\r";
  std::vector<std::string_view> words;
  for (size_t start = text.find_first_not_of(kWhite); start != std::string_view::npos;) {
    size_t end = text.find_first_of(kWhite, start);
    words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : text.find_first_not_of(kWhite, end);
  }
  return words;
}

}  // namespace

std::string ledger_key(std::string_view folder, std::string_view name) {
  return dos_upper(folder) + "\\" + dos_upper(name);
}
std::string_view key_folder(std::string_view key) { return key.substr(0, key.find('\\')); }
std::string_view key_name(std::string_view key) { return key.substr(key.find('\\') + 1); }

bool parse_ledger(std::string_view text, Ledger* out) {
  // The header's two words, then four words a layer.
  std::vector<std::string_view> words = words_of(text);
  // The size is tested first, so that words[0] and words[1] exist. Two layers make 2 + 8 = 10
  // words; with 9, a layer is incomplete and the text is refused. A header alone is a valid, empty
  // ledger.
  if (words.size() < 2 || words[0] != kHeader || words[1] != kVersion ||
      (words.size() - 2) % 4 != 0) {
    return false;
  }
  // Filled aside, so that `*out` stays untouched when a later layer is refused.
  Ledger ledger;
  for (size_t at = 2; at < words.size(); at += 4) {
    std::string_view folder = words[at], name = words[at + 1];
    std::string unit(words[at + 2]), under(words[at + 3]);
    if (!is_simulator_folder(folder) || !is_valid_dos_name(name) || !is_valid_dos_name(unit) ||
        !is_under_path(under) || dos_upper(name) != name) {
      return false;
    }
    // The first layer of a file creates its stack here, and the push below fills it; a refusal in
    // between drops the whole ledger, so no empty stack gets out.
    std::vector<Layer>& stack = ledger.stacks[ledger_key(folder, name)];
    for (const Layer& layer : stack) {
      if (layer.unit == unit) return false;  // a unit brings a file once
    }
    stack.push_back({std::move(unit), std::move(under)});
  }
  *out = std::move(ledger);
  return true;
}

Outcome find_ledger(Dos& dos, bool* there) {
  FileSearch search = dos.find_first_file(kLedgerFile);
  *there = search.first.has_value();
  // Not there, unless the store could not be searched.
  if (!*there && search.outcome.cause == Cause::kNotFound) return Outcome::success();
  return search.outcome;
}

LedgerRead read_ledger(Dos& dos) {
  LedgerRead read;
  read.outcome = find_ledger(dos, &read.existed);
  // The ledger is empty here also when the search failed, so a caller must look at the outcome
  // before taking it for a missing one.
  if (!read.existed) return read;
  InFile in = dos.open_input(kLedgerFile, StreamMode::kText);
  if (in.failed()) {
    read.outcome = in.outcome();
    return read;
  }
  std::string text;
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) text.push_back(static_cast<char>(c));
  // The loop above ends on any negative value; the outcome is asked so that a text cut short by a
  // read error is not parsed.
  if (!in.outcome()) {
    read.outcome = in.outcome();
    return read;
  }
  if (!parse_ledger(text, &read.ledger)) read.outcome = Outcome::failure(Cause::kReadError);
  return read;
}

std::string ledger_text(const Ledger& ledger) {
  std::string text = std::string(kHeader) + " " + std::string(kVersion) + "\n";
  // The map runs in key order, so equal ledgers give equal text, and each stack is written bottom
  // first, the order in which parse_ledger rebuilds it.
  for (const auto& [key, stack] : ledger.stacks) {
    for (const Layer& layer : stack) {
      text.append(key_folder(key)).append(" ").append(key_name(key)).append(" ");
      text.append(layer.unit).append(" ").append(layer.under).append("\n");
    }
  }
  return text;
}

Outcome write_ledger(Dos& dos, const Ledger& ledger) {
  // Asked before make_dir, after which the store stands either way. Entering it moves the current
  // directory, so the step back to home must follow.
  bool store_there = dos.change_dir(kStoreDir).ok();
  if (store_there) dos.change_dir("..");
  Outcome made = dos.make_dir(kStoreDir);
  // A store just made must be on the disk with its ledger.
  if (made && !store_there) made = dos.flush_batch({}, {"."});
  if (!made) return made;
  // The durable replace flushes the new text before it renames it.
  OutFile out = dos.open_output(kLedgerTemp, StreamMode::kText, Durability::kVolatile);
  out.write(ledger_text(ledger));
  if (Outcome written = out.close(); !written) return written;
  Outcome replaced = dos.replace_file(kLedgerTemp, kLedgerFile);
  // The working copy is removed, but the caller gets the failure of the replace, not the result of
  // this delete.
  if (!replaced) dos.delete_file(kLedgerTemp);
  return replaced;
}

Outcome stage_ledger(Dos& dos, const Ledger& ledger) {
  Outcome made = dos.make_dir(kStoreDir);
  if (!made) return made;
  OutFile out = dos.open_output(kLedgerTemp, StreamMode::kText, Durability::kVolatile);
  out.write(ledger_text(ledger));
  return out.close();
}

// Units are compared exactly, case included: "panel_05" does not find "PANEL_05".
bool ledger_holds_unit(const Ledger& ledger, std::string_view unit) {
  for (const auto& [key, stack] : ledger.stacks) {
    for (const Layer& layer : stack) {
      if (layer.unit == unit) return true;
    }
  }
  return false;
}

}  // namespace tarnwick
