// The DOS view of file names: which names DOS can see, how it upper-cases
// them, how its wildcards match, and the order in which it lists them.
//
// Every routine works on single names (no directory part). Upper- and
// lower-casing touch only the ASCII letters; bytes of 128 and above pass
// unchanged.
#ifndef TARNWICK_PLATFORM_DOS_NAMES_H_
#define TARNWICK_PLATFORM_DOS_NAMES_H_

#include <string>
#include <string_view>

namespace tarnwick {

// True for a valid 8.3 name: 1 to 8 name characters, optionally a dot and
// 1 to 3 extension characters, drawn from A-Z (either case), 0-9, the marks
// ! # $ % & ' ( ) - @ ^ _ ` { } ~ and bytes 128 to 255. "." and ".." are
// not valid names. Only such names are seen by searches and listings.
bool is_valid_dos_name(std::string_view name);

// True when `name` is a DOS device (CON, PRN, AUX, NUL, COM1-9, LPT1-9),
// with or without an extension. Such names are never created.
bool is_device_name(std::string_view name);

// `name` with a-z turned into A-Z.
std::string dos_upper(std::string_view name);
// The same for one character (a key, a type letter).
constexpr char dos_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// `name` with A-Z turned into a-z: how the program spells a folder in a
// path it builds ("..\\..\\panels"), and a command word.
std::string dos_lower(std::string_view name);
// The last name of DOS path `path` ("..\\PANELS\\attit.gau": "ATTIT.GAU"),
// upper case: what a message calls the file.
std::string dos_last_name(std::string_view path);
constexpr char dos_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when the two names are the same to DOS (equal after upper-casing).
bool dos_names_equal(std::string_view a, std::string_view b);

// True when `name` holds "?" or "*".
bool has_wildcard(std::string_view name);

// DOS wildcard matching: pattern and name are each laid out as 8 name bytes
// and 3 extension bytes, upper case, blank padded (over-long parts cut), and
// compared byte by byte; "?" matches any byte including the padding, "*"
// turns the rest of its part into "?". So "*.*" matches every name, "*" and
// "*." only names without an extension.
bool dos_wildcard_match(std::string_view pattern, std::string_view name);

// DOS "/on" order: by the name part, then by the extension, each compared
// as upper-case bytes. A strict weak order, for sorting listings.
bool dos_name_less(std::string_view a, std::string_view b);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_DOS_NAMES_H_
