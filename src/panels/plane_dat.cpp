/*
 * Turns the text of "plane.dat" into one record per plane type and back again. Loading gathers the
 * whole text first and then parses it token by token, so a read that breaks off never yields half
 * a set of records. A change works on a copy of the records already read and formats all twelve
 * anew, leaving the disk alone; only the default writer opens the file for output.
 */
#include "panels/plane_dat.h"

#include <optional>

#include "menu/tree.h"
#include "panels/panel_folders.h"
#include "panels/plane_types.h"

namespace tarnwick {

Outcome write_default_plane_dat(Dos& dos) {
  OutFile out = dos.open_output(kPlaneDat, StreamMode::kText);
  out.write(plane_dat_text(PlaneRecords{}));
  return out.close();
}

namespace {

constexpr char kTerminator = '&';

// Reads the tokens of a record the way the file's readers always have: a
// letter is the next non-blank character, a number the digits after it, a
// word the next run of non-blank characters.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  // Moves past blanks and line ends before answering, so `peek` and `take_char` land on the next
  // token even when it is on a later line.
  bool at_end() {
    skip_white();
    return position_ >= text_.size();
  }
  char peek() { return at_end() ? '\0' : text_[position_]; }
  char take_char() { return at_end() ? '\0' : text_[position_++]; }

  // An optional sign and at least one digit; nothing is taken when there
  // is no number, so that a damaged record is passed over from its own line.
  std::optional<long> take_number() {
    // Remembered from before the blanks, since skipping them can cross a line end. In "A\nB 3
    // B.PNL" the search for A's number meets B and goes back to just after A, so `skip_line` drops
    // only A's line.
    size_t start = position_;
    skip_white();
    bool negative = false;
    if (position_ < text_.size() && (text_[position_] == '+' || text_[position_] == '-')) {
      negative = text_[position_++] == '-';
    }
    long value = 0;
    size_t digits = 0;
    while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
      // Growth stops once the value reaches 100000, so it never exceeds 999999 and a long run of
      // digits cannot overflow. The digits left over are still taken, and the value stays far
      // outside the folder range.
      if (value < 100000) value = value * 10 + (text_[position_] - '0');
      ++position_;
      ++digits;
    }
    if (digits == 0) {
      position_ = start;
      return std::nullopt;
    }
    return negative ? -value : value;
  }

  std::string take_word() {
    skip_white();
    size_t start = position_;
    while (position_ < text_.size() && !is_white(text_[position_])) ++position_;
    return std::string(text_.substr(start, position_ - start));
  }

  // Passes over the rest of the current line.
  void skip_line() {
    size_t end = text_.find('\n', position_);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
  }

 private:
  static bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  }
  void skip_white() {
    while (position_ < text_.size() && is_white(text_[position_])) ++position_;
  }

  std::string_view text_;
  size_t position_ = 0;
};

std::string read_text(Dos& dos, std::string_view name) {
  InFile in = dos.open_input(name, StreamMode::kText);
  std::string text;
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) {
    text.push_back(static_cast<char>(c));
  }
  return text;
}

}  // namespace

PlaneRecords parse_plane_records(std::string_view text) {
  PlaneRecords records;
  std::array<bool, kPlaneTypeCount> seen{};
  TokenReader reader(text);
  // The terminator counts only where a type letter is due; an "&" inside a word belongs to the
  // word.
  while (!reader.at_end() && reader.peek() != kTerminator) {
    std::optional<int> type = plane_type_index(reader.take_char());
    std::optional<long> folder = reader.take_number();
    // Without a number no word is taken, as it could be the letter that starts the next line's
    // record.
    std::string word = folder ? reader.take_word() : std::string();
    bool readable = type && folder &&
                    (*folder == 0 || is_panel_folder_number(static_cast<int>(*folder))) &&
                    !word.empty();
    if (!readable) {
      reader.skip_line();
      continue;
    }
    // The twin's number and word are already taken, so reading goes on with the record after it.
    if (seen[static_cast<size_t>(*type)]) continue;
    seen[static_cast<size_t>(*type)] = true;
    records[static_cast<size_t>(*type)] = {static_cast<int16_t>(*folder), std::move(word)};
  }
  return records;
}

PlaneRecords read_plane_records(Dos& dos) {
  return parse_plane_records(read_text(dos, kPlaneDat));
}

Outcome load_plane_records(Dos& dos, PlaneRecords* out, std::string* read) {
  InFile in = dos.open_input(kPlaneDat, StreamMode::kText);
  if (in.failed()) {
    // Missing only when a search finds no such file either: a file that is
    // there but would not open is a failure, whatever the open said.
    if (in.outcome().cause != Cause::kNotFound) return in.outcome();
    FileSearch search = dos.find_first_file(kPlaneDat);
    if (search) return in.outcome();
    // A search that found nothing but ended well proves the file missing; one that failed itself
    // proves nothing, so its cause is returned.
    if (!search.outcome) return search.outcome;
    *out = PlaneRecords{};
    return Outcome::success();
  }
  std::string text;
  for (int c = in.read_raw_char(); c >= 0; c = in.read_raw_char()) {
    text.push_back(static_cast<char>(c));
  }
  // Checked before `*out` is set, so a read that fails partway leaves the caller's records alone.
  if (!in.outcome()) return in.outcome();
  *out = parse_plane_records(text);
  if (read != nullptr) *read = std::move(text);
  return Outcome::success();
}

std::string plane_dat_text(const PlaneRecords& records) {
  std::string text;
  for (int index = 0; index < kPlaneTypeCount; ++index) {
    const PlaneRecord& each = records[static_cast<size_t>(index)];
    text += kPlaneTypes[index].letter;
    text += ' ' + std::to_string(each.folder) + ' ' + each.panel_word + '\n';
  }
  text += kTerminator;
  return text;
}

PlaneDatRead read_plane_dat(Dos& dos) {
  PlaneDatRead read;
  read.outcome = load_plane_records(dos, &read.records, &read.text);
  return read;
}

RecordChange plane_dat_with(const PlaneDatRead& read, char letter, int16_t folder,
                            std::string_view panel_word) {
  RecordChange change;
  std::optional<int> type = plane_type_index(letter);
  // A letter of no type fails with its own cause; otherwise the read's outcome carries over, and a
  // failed read gets no new text.
  change.outcome = type ? read.outcome : Outcome::failure(Cause::kOther);
  if (!change.outcome) return change;
  change.before = read.text;
  PlaneRecords records = read.records;
  PlaneRecord& record = records[static_cast<size_t>(*type)];
  // `record` refers into the copy, so the old folder must be taken before the next line overwrites
  // it.
  change.previous_folder = record.folder;
  record = {folder, std::string(panel_word)};
  change.text = plane_dat_text(records);
  return change;
}

bool plane_folder_in_use(const PlaneRecords& records, int16_t folder, char except_letter) {
  std::optional<int> except = plane_type_index(except_letter);
  for (int type = 0; type < kPlaneTypeCount; ++type) {
    // With the default `except_letter` there is no type to leave out: `except` is empty, differs
    // from every index, and all twelve records count.
    if (type != except && records[static_cast<size_t>(type)].folder == folder) return true;
  }
  return false;
}

}  // namespace tarnwick
