/*
 * Checks, matches and orders single DOS names without keeping any state. Most of the work starts
 * by splitting the name at its first dot; the parts are then tested against the 8.3 limits,
 * compared without regard to ASCII case, or laid out in 11 fixed bytes for wildcard matching.
 */
#include "platform/dos_names.h"

#include <array>
#include <cstring>

namespace tarnwick {
namespace {

constexpr std::string_view kNameMarks = "!#$%&'()-@^_`{}~";

// Takes an unsigned char because bytes from 128 up may be negative as plain char and would miss
// the first test; callers cast accordingly.
bool is_name_char(unsigned char c) {
  if (c >= 128) return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 'a' && c <= 'z') return true;
  if (c >= '0' && c <= '9') return true;
  return kNameMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

struct NameParts {
  std::string_view base;
  std::string_view ext;
};

// Splits at the first dot, as DOS does.
NameParts split_name(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// Lays one part out in `width` bytes: upper case, blank padded, cut when
// too long; a "*" fills the rest of the part with "?".
void lay_out_part(std::string_view part, char* out, size_t width) {
  size_t i = 0;
  for (; i < width && i < part.size(); ++i) {
    if (part[i] == '*') {
      for (; i < width; ++i) out[i] = '?';
      return;
    }
    out[i] = dos_upper(part[i]);
  }
  for (; i < width; ++i) out[i] = ' ';
}

std::array<char, 11> lay_out_name(std::string_view name) {
  // The dot itself is not stored: "readme.txt" becomes "README  TXT", and "*.*" becomes eleven
  // "?".
  std::array<char, 11> laid{};
  NameParts parts = split_name(name);
  lay_out_part(parts.base, laid.data(), 8);
  lay_out_part(parts.ext, laid.data() + 8, 3);
  return laid;
}

int compare_upper(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so that bytes from 128 up sort after the ASCII ones.
    unsigned char ca = static_cast<unsigned char>(dos_upper(a[i]));
    unsigned char cb = static_cast<unsigned char>(dos_upper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool is_valid_dos_name(std::string_view name) {
  NameParts parts = split_name(name);
  if (parts.base.empty() || parts.base.size() > 8) return false;
  // The base is as long as the name only when there is no dot. So "FOO." has a dot with an empty
  // extension and is refused, while "FOO" passes.
  bool has_dot = parts.base.size() != name.size();
  if (has_dot && (parts.ext.empty() || parts.ext.size() > 3)) return false;
  for (char c : parts.base) {
    if (!is_name_char(static_cast<unsigned char>(c))) return false;
  }
  // The split takes the first dot, so a second one lands in the extension and is refused here, as
  // in "A.B.C".
  for (char c : parts.ext) {
    if (!is_name_char(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool is_device_name(std::string_view name) {
  std::string base = dos_upper(split_name(name).base);
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") {
    return true;
  }
  // The length test comes first, so base[3] exists. "com1.txt" is a device; "COM0" and "COM10" are
  // not.
  if (base.size() == 4 && base[3] >= '1' && base[3] <= '9') {
    std::string_view stem(base.data(), 3);
    return stem == "COM" || stem == "LPT";
  }
  return false;
}

std::string dos_upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = dos_upper(c);
  return out;
}

std::string dos_lower(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = dos_lower(c);
  return out;
}

std::string dos_last_name(std::string_view path) {
  size_t slash = path.rfind('\\');
  return dos_upper(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool dos_names_equal(std::string_view a, std::string_view b) {
  return compare_upper(a, b) == 0;
}

bool has_wildcard(std::string_view name) {
  return name.find_first_of("?*") != std::string_view::npos;
}

bool dos_wildcard_match(std::string_view pattern, std::string_view name) {
  std::array<char, 11> want = lay_out_name(pattern);
  std::array<char, 11> have = lay_out_name(name);
  for (size_t i = 0; i < want.size(); ++i) {
    // Only a "?" from the pattern is a wildcard. "A?.TXT" matches "A.TXT", since the "?" meets a
    // padding blank.
    if (want[i] != '?' && want[i] != have[i]) return false;
  }
  return true;
}

bool dos_name_less(std::string_view a, std::string_view b) {
  NameParts pa = split_name(a);
  NameParts pb = split_name(b);
  // Comparing whole names would let the dot take part in the order: "AB-C.A" would come before
  // "AB.Z", because "-" is below ".". By parts, "AB" is the shorter prefix and comes first.
  int by_base = compare_upper(pa.base, pb.base);
  if (by_base != 0) return by_base < 0;
  return compare_upper(pa.ext, pb.ext) < 0;
}

}  // namespace tarnwick
