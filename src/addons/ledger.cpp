#include "addons/ledger.h"

#include <charconv>
#include <vector>

#include "addons/ledger_rules.h"
#include "platform/crc32.h"
#include "platform/dos_names.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHeader = "TARNWICK-LEDGER";
constexpr std::string_view kForm = "2";
constexpr std::string_view kEarlierForm = "1";
constexpr std::string_view kEnd = "END";
constexpr std::string_view kUnknown = "-";
constexpr std::string_view kWhite = " \t\v\f\r";

// The fields of one line: runs of anything but white space.
std::vector<std::string_view> fields_of(std::string_view line, std::string_view white) {
  std::vector<std::string_view> fields;
  for (size_t start = line.find_first_not_of(white); start != std::string_view::npos;) {
    size_t end = line.find_first_of(white, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : line.find_first_not_of(white, end);
  }
  return fields;
}

// The fields of a line of the current form: single blanks between them,
// none before, after or doubled, so that every line has one spelling.
bool exact_fields(std::string_view line, size_t count, std::vector<std::string_view>* fields) {
  *fields = fields_of(line, " ");
  size_t length = 0;
  for (std::string_view field : *fields) length += field.size();
  return fields->size() == count && length + count - 1 == line.size();
}

template <typename Number>
bool parse_decimal(std::string_view text, Number* out) {
  if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return error == std::errc() && end == text.data() + text.size();
}

bool parse_hex8(std::string_view text, uint32_t* out) {
  if (text.size() != 8) return false;
  uint32_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  *out = value;
  return true;
}

std::string hex8(uint32_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 15];
  return text;
}

bool parse_fingerprint(std::string_view text, Fingerprint* out) {
  if (text == kUnknown) {
    *out = {};
    return true;
  }
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  return parse_decimal(text.substr(0, colon), &out->size) &&
         parse_hex8(text.substr(colon + 1), &out->crc);
}

std::string fingerprint_text(const Fingerprint& print) {
  if (!print.known()) return std::string(kUnknown);
  return std::to_string(print.size) + ":" + hex8(print.crc);
}

// Adds the layer of one line to `ledger`, by the rules every form keeps;
// false when a field breaks one.
bool add_layer(Ledger& ledger, AddOnKinds kinds, std::string_view folder, std::string_view name,
               std::string_view unit, std::string_view under, const Fingerprint& brought,
               const Fingerprint& underneath) {
  if (!is_ledger_folder(folder, kinds) || !is_valid_dos_name(name) || dos_upper(name) != name ||
      !is_ledger_unit(unit, kinds) || !is_ledger_under(under, folder, name, kinds)) {
    return false;
  }
  // Nothing was underneath: there is no fingerprint of it either.
  if (under == kNothingUnder && underneath.known()) return false;
  std::vector<Layer>& stack = ledger.stacks[ledger_key(folder, name)];
  for (const Layer& layer : stack) {
    if (layer.unit == unit) return false;  // a unit brings a file once
  }
  stack.push_back({std::string(unit), std::string(under), brought, underneath});
  return true;
}

// The lines of `text`, each without its line feed; the last one is
// whatever follows the last line feed.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

bool fail_at(LedgerFault* fault, int line) {
  if (fault != nullptr) fault->line = line;
  return false;
}

// The earlier form: four words a layer, blank lines allowed, no END line.
bool parse_earlier_form(const std::vector<std::string_view>& lines, AddOnKinds kinds, Ledger* out,
                        LedgerFault* fault) {
  Ledger ledger;
  for (size_t at = 1; at < lines.size(); ++at) {
    std::vector<std::string_view> fields = fields_of(lines[at], kWhite);
    if (fields.empty()) continue;
    if (fields.size() != 4 ||
        !add_layer(ledger, kinds, fields[0], fields[1], fields[2], fields[3], {}, {})) {
      return fail_at(fault, static_cast<int>(at + 1));
    }
  }
  *out = std::move(ledger);
  return true;
}

}  // namespace

std::string ledger_key(std::string_view folder, std::string_view name) {
  return dos_upper(folder) + "\\" + dos_upper(name);
}
std::string_view key_folder(std::string_view key) { return key.substr(0, key.find('\\')); }
std::string_view key_name(std::string_view key) { return key.substr(key.find('\\') + 1); }

bool parse_ledger(std::string_view file_text, AddOnKinds kinds, Ledger* out, LedgerFault* fault,
                  bool* old_form) {
  // As a DOS text read gives it: carriage returns dropped, ended by a
  // byte 26.
  std::string_view text = file_text.substr(0, file_text.find('\x1a'));
  std::string without_returns;
  if (text.find('\r') != std::string_view::npos) {
    for (char c : text) {
      if (c != '\r') without_returns.push_back(c);
    }
    text = without_returns;
  }
  LedgerFault ignored;
  if (fault == nullptr) fault = &ignored;
  *fault = {};
  if (old_form != nullptr) *old_form = false;
  std::vector<std::string_view> lines = lines_of(text);
  std::vector<std::string_view> head = fields_of(lines[0], kWhite);
  if (head.size() == 2 && head[0] == kHeader && head[1] == kEarlierForm) {
    if (old_form != nullptr) *old_form = true;
    return parse_earlier_form(lines, kinds, out, fault);
  }
  Ledger ledger;
  std::vector<std::string_view> fields;
  // A file cut short in its first line is as good as empty.
  if (lines.size() == 1 && std::string_view(kHeader).starts_with(lines[0]))
    return fail_at(fault, 0);
  if (!exact_fields(lines[0], 3, &fields) || fields[0] != kHeader || fields[1] != kForm ||
      !parse_decimal(fields[2], &ledger.sequence)) {
    return fail_at(fault, 1);
  }
  fault->header_read = true;
  fault->sequence = ledger.sequence;
  size_t layers = 0;
  size_t covered = lines[0].size() + 1;  // bytes before the current line
  for (size_t at = 1; at < lines.size(); covered += lines[at].size() + 1, ++at) {
    const int line = static_cast<int>(at + 1);
    if (lines[at].starts_with(kEnd) && lines[at].size() > kEnd.size() &&
        lines[at][kEnd.size()] == ' ') {
      size_t count = 0;
      uint32_t crc = 0;
      // Cut short inside the END line, or the count or checksum does not
      // agree: the text is not whole.
      if (!exact_fields(lines[at], 3, &fields) || !parse_decimal(fields[1], &count) ||
          !parse_hex8(fields[2], &crc) || count != layers ||
          crc != crc32_of(text.substr(0, covered))) {
        return fail_at(fault, 0);
      }
      *out = std::move(ledger);
      return true;
    }
    // The last piece, after the last line feed, is a line cut short.
    if (at + 1 == lines.size()) break;
    Fingerprint brought, underneath;
    if (!exact_fields(lines[at], 6, &fields) || !parse_fingerprint(fields[3], &brought) ||
        !parse_fingerprint(fields[5], &underneath) ||
        !add_layer(ledger, kinds, fields[0], fields[1], fields[2], fields[4], brought,
                   underneath)) {
      return fail_at(fault, line);
    }
    ++layers;
  }
  return fail_at(fault, 0);
}

Outcome find_ledger(Dos& dos, bool* there) {
  FileSearch search = dos.find_first_file(kLedgerFile);
  *there = search.first.has_value();
  // Not there, unless the store could not be searched.
  if (!*there && search.outcome.cause == Cause::kNotFound) return Outcome::success();
  return search.outcome;
}

namespace {

// The text of home file `path`, as DOS text.
Outcome read_text(Dos& dos, std::string_view path, std::string* text) {
  InFile in = dos.open_input(path, StreamMode::kText);
  if (in.failed()) return in.outcome();
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char())
    text->push_back(static_cast<char>(c));
  return in.outcome();
}

// Whether home file `path` is there; fails when its folder could not be
// searched.
Outcome is_there(Dos& dos, std::string_view path, bool* there) {
  FileSearch search = dos.find_first_file(path);
  *there = search.first.has_value();
  if (!*there && search.outcome.cause == Cause::kNotFound) return Outcome::success();
  return search.outcome;
}

// The last good copy, when it is there and whole.
bool read_copy(Dos& dos, AddOnKinds kinds, Ledger* copy) {
  bool there = false;
  std::string text;
  return is_there(dos, kLedgerCopy, &there) && there && read_text(dos, kLedgerCopy, &text) &&
         parse_ledger(text, kinds, copy, nullptr);
}

std::string where_of(const LedgerFault& fault) {
  if (fault.line == 0) return std::string(kLedgerName);
  return std::string(kLedgerName) + " line " + std::to_string(fault.line);
}

}  // namespace

LedgerRead read_ledger(Dos& dos, AddOnKinds kinds) {
  LedgerRead read;
  read.where = std::string(kLedgerName);
  read.outcome = find_ledger(dos, &read.existed);
  if (!read.outcome) return read;
  Ledger copy;
  if (!read.existed) {
    if (read_copy(dos, kinds, &copy)) {
      read.ledger = std::move(copy);
      read.existed = read.from_copy = true;
      return read;
    }
    // Kept versions are only ever made beside a ledger: without one, the
    // map of what they are is lost, and nothing may be rebuilt over them.
    FileSearch versions = dos.find_first_file(std::string(kVersionsDir) + "\\v*.kep");
    if (versions.first) {
      read.lost = true;
      read.outcome = Outcome::failure(Cause::kNotFound);
    } else if (versions.outcome.cause != Cause::kNotFound) {
      read.outcome = versions.outcome;
      read.where = "ORIGINAL\\VERSIONS";
    }
    return read;
  }
  std::string text;
  read.outcome = read_text(dos, kLedgerFile, &text);
  if (!read.outcome) return read;
  LedgerFault fault;
  if (parse_ledger(text, kinds, &read.ledger, &fault, &read.old_form)) return read;
  // The copy stands in when it is of the same sequence, or when not even
  // the header could be read (a file a power cut left empty says no more
  // than a missing one).
  if (read_copy(dos, kinds, &copy) && (!fault.header_read || copy.sequence == fault.sequence)) {
    read.ledger = std::move(copy);
    read.from_copy = true;
    return read;
  }
  read.ledger = {};
  read.outcome = Outcome::failure(Cause::kDamaged);
  read.where = where_of(fault);
  return read;
}

std::string ledger_text(const Ledger& ledger) {
  std::string text = std::string(kHeader) + " " + std::string(kForm) + " " +
                     std::to_string(ledger.sequence) + "\n";
  size_t layers = 0;
  for (const auto& [key, stack] : ledger.stacks) {
    for (const Layer& layer : stack) {
      text.append(key_folder(key)).append(" ").append(key_name(key)).append(" ");
      text.append(layer.unit).append(" ").append(fingerprint_text(layer.brought)).append(" ");
      text.append(layer.under).append(" ").append(fingerprint_text(layer.underneath)).append("\n");
      ++layers;
    }
  }
  uint32_t crc = crc32_of(text);
  text.append(kEnd).append(" ").append(std::to_string(layers)).append(" ").append(hex8(crc));
  text.append("\n");
  return text;
}

namespace {

// Writes `text` to the working copy and puts it in place as `target`.
Outcome replace_with(Dos& dos, const std::string& text, std::string_view target) {
  // The durable replace flushes the new text before it renames it.
  OutFile out = dos.open_output(kLedgerTemp, StreamMode::kText, Durability::kVolatile);
  out.write(text);
  if (Outcome written = out.close(); !written) return written;
  Outcome replaced = dos.replace_file(kLedgerTemp, target);
  if (!replaced) dos.delete_file(kLedgerTemp);
  return replaced;
}

}  // namespace

Outcome write_ledger(Dos& dos, const Ledger& ledger) {
  bool store_there = dos.folder_exists(kStoreDir);
  Outcome made = dos.make_dir(kStoreDir);
  // A store just made must be on the disk with its ledger.
  if (made && !store_there) made = dos.flush_batch({}, {"."});
  if (!made) return made;
  std::string text = ledger_text(ledger);
  Outcome replaced = replace_with(dos, text, kLedgerFile);
  if (replaced) replaced = replace_with(dos, text, kLedgerCopy);
  return replaced;
}

bool ledger_holds_unit(const Ledger& ledger, std::string_view unit) {
  for (const auto& [key, stack] : ledger.stacks) {
    for (const Layer& layer : stack) {
      if (layer.unit == unit) return true;
    }
  }
  return false;
}

}  // namespace tarnwick
