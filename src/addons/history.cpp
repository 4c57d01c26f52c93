/*
 * Writes, recognises and appends the one-line records of add-on operations. history_line and
 * local_minute_now fix the columns that is_history_line and history_sequence read by position, so
 * they must change together. append_history reads the sequence number back from the last whole
 * line, which lets a finished operation be repeated without a second record.
 */
#include "addons/history.h"

#include <cstdio>
#include <ctime>

namespace tarnwick {
namespace {

std::string joined(const std::vector<std::string>& units) {
  std::string text;
  for (const std::string& unit : units) text += (text.empty() ? "" : " ") + unit;
  return text;
}

// Empty text is refused, so a missing number never reads as zero.
bool digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

}  // namespace

std::string history_line(const HistoryFacts& facts) {
  std::string line = facts.when + " #" + std::to_string(facts.sequence) + " " + facts.what + ":";
  if (!facts.in.empty()) line += " in " + joined(facts.in);
  if (!facts.in.empty() && !facts.out.empty()) line += ",";
  if (!facts.out.empty()) line += " out " + joined(facts.out);
  line += "; " + std::to_string(facts.brought) + " brought, " + std::to_string(facts.put_back) +
          " put back, " + std::to_string(facts.removed) + " removed";
  return line;
}

std::string local_minute_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // Zero padding keeps the date and time 16 characters wide, which puts the "#" at index 17.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

bool is_history_line(std::string_view line) {
  // The shortest form is 18 characters up to the "#", one digit and a space.
  if (line.size() < 20) return false;
  for (char c : line) {
    if (c < 32 || c > 126) return false;
  }
  bool date = digits(line.substr(0, 4)) && line[4] == '-' && digits(line.substr(5, 2)) &&
              line[7] == '-' && digits(line.substr(8, 2)) && line[10] == ' ';
  bool time = digits(line.substr(11, 2)) && line[13] == ':' && digits(line.substr(14, 2)) &&
              line[16] == ' ' && line[17] == '#';
  return date && time && history_sequence(line) > 0;
}

uint64_t history_sequence(std::string_view line) {
  if (line.size() < 19 || line[17] != '#') return 0;
  size_t end = line.find(' ', 18);
  // At most 18 digits are taken, so the value stays below 10^18 and cannot overflow 64 bits. In
  // "#42 " the space is at 20, which leaves two digits.
  if (end == std::string_view::npos || end - 18 > 18) return 0;
  std::string_view number = line.substr(18, end - 18);
  if (!digits(number)) return 0;
  uint64_t value = 0;
  for (char c : number) value = value * 10 + static_cast<uint64_t>(c - '0');
  return value;
}

std::vector<std::string> history_lines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
    lines.emplace_back(text.substr(0, end));
  }
  return lines;
}

Outcome append_history(Dos& dos, std::string_view line, uint64_t sequence, bool* appended) {
  Place place;
  if (Outcome located = dos.locate(kHistoryFile, &place); !located) return located;
  // The bytes there as they are on the disk, to find the last line end.
  std::string bytes;
  if (place.exists()) {
    if (!place.is_file()) return Outcome::failure(Cause::kNotAFile);
    Outcome read = dos.read_host_file(place.host_path(), [&bytes](std::string_view chunk) {
      bytes.append(chunk);
      return true;
    });
    if (!read) return read;
  }
  // Offset just past the last line feed, or 0 without one. For "A\r\nB" it is 3: the torn "B" is
  // not kept, and the new line starts there.
  size_t keep = bytes.rfind('\n');
  keep = keep == std::string::npos ? 0 : keep + 1;
  std::string last = bytes.substr(0, keep);
  if (!last.empty()) {
    last.pop_back();  // its line feed
    if (!last.empty() && last.back() == '\r') last.pop_back();
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    // Success here leaves *appended untouched, so settle_unfinished does not count the line as a
    // change.
    if (history_sequence(last) == sequence) return Outcome::success();
  }
  Outcome extended = dos.extend_file(kHistoryFile, static_cast<int64_t>(keep), std::string(line) + "\r\n");
  if (extended && appended != nullptr) *appended = true;
  return extended;
}

}  // namespace tarnwick
