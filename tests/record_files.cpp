/*
 * Builds the expected text of both record files from their default form, replacing the entries
 * found in the caller's map; keys outside A to L or 1 to 80 have no effect.
 */
#include "record_files.h"

namespace tarnwick::test {

std::string expected_plane_dat(const std::map<char, std::string>& records) {
  std::string text;
  for (char letter = 'A'; letter <= 'L'; ++letter) {
    auto found = records.find(letter);
    text += std::string(1, letter) + " " +
            (found == records.end() ? std::string("0 Default") : found->second) + "\r\n";
  }
  return text + "&";
}

std::string expected_aircraft_dat(const std::map<int, char>& marks) {
  std::string text = "&\r\n";
  for (int slot = 1; slot <= 80; ++slot) {
    auto mark = marks.find(slot);
    text += mark == marks.end() ? '-' : mark->second;
    text += "\r\n";
  }
  return text + "&\r\n";
}

}  // namespace tarnwick::test
