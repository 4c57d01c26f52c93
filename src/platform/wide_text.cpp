#include "platform/wide_text.h"

namespace tarnwick {
namespace {

bool is_high_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void append_code_point(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one code point at `*at`; false for bytes that are not WTF-8.
bool take_code_point(std::string_view text, size_t* at, char32_t* out) {
  unsigned char lead = static_cast<unsigned char>(text[*at]);
  size_t length;
  char32_t c;
  char32_t least;
  if (lead < 0x80) {
    *out = lead;
    ++*at;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  if (text.size() - *at < length) return false;
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[*at + i]);
    if ((next & 0xC0) != 0x80) return false;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF) return false;
  *at += length;
  *out = c;
  return true;
}

}  // namespace

std::string narrow_from_utf16(std::u16string_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (is_high_surrogate(c) && i + 1 < wide.size() && is_low_surrogate(wide[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    append_code_point(c, &out);
  }
  return out;
}

bool utf16_from_narrow(std::string_view narrow, std::u16string* wide) {
  wide->clear();
  wide->reserve(narrow.size());
  bool after_high = false;  // the last unit written was an unpaired high surrogate
  for (size_t at = 0; at < narrow.size();) {
    char32_t c;
    if (!take_code_point(narrow, &at, &c)) return false;
    // A pair written as two code points would read back as one: not WTF-8.
    if (after_high && is_low_surrogate(c)) return false;
    after_high = is_high_surrogate(c);
    if (c >= 0x10000) {
      wide->push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      wide->push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      wide->push_back(static_cast<char16_t>(c));
    }
  }
  return true;
}

size_t utf8_piece_size(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  // A sequence is at most four bytes long, so its lead byte, if any, is at
  // most three bytes before the cut; bytes that are no UTF-8 are cut anywhere.
  for (size_t back = 0; back < 4 && back < limit; ++back) {
    unsigned char at_cut = static_cast<unsigned char>(text[limit - back]);
    if ((at_cut & 0xC0) != 0x80) return limit - back;
  }
  return limit;
}

}  // namespace tarnwick
