// Names between the program's UTF-8 and the UTF-16 of the Windows API.
//
// Inside the program every name is a byte string (UTF-8 where it came from
// Windows); the wide API wants UTF-16. Windows allows any sequence of 16-bit
// units in a name, unpaired surrogates included, so the narrow form is
// WTF-8: UTF-8 in which an unpaired surrogate is written like any other code
// point. Every name read from a folder listing therefore comes back to the
// very same wide name, and no two names on disk ever get the same narrow
// form.
#ifndef TARNWICK_PLATFORM_WIDE_TEXT_H_
#define TARNWICK_PLATFORM_WIDE_TEXT_H_

#include <string>
#include <string_view>

namespace tarnwick {

// The WTF-8 form of UTF-16 text `wide`.
std::string narrow_from_utf16(std::u16string_view wide);

// The UTF-16 form of WTF-8 text `narrow`; false when `narrow` is not WTF-8
// (a stray byte, an overlong form, a surrogate pair spelled as two code
// points), since such bytes name nothing on a Windows disk.
bool utf16_from_narrow(std::string_view narrow, std::u16string* wide);

// How many bytes of `text` to hand on in one piece of at most `limit`
// bytes (limit > 0): all of it when it fits, else `limit` less the start of
// a UTF-8 sequence that the cut would split. Never 0 for a text that is not
// empty, so a loop over pieces always ends, whatever bytes the text holds.
size_t utf8_piece_size(std::string_view text, size_t limit);

}  // namespace tarnwick

#endif  // TARNWICK_PLATFORM_WIDE_TEXT_H_
