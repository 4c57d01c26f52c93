// DOS names and wildcards: the 8.3 rule, case folding and the matcher keep
// their promises for any pattern and name. The input is a pattern, a
// newline, and a name.
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "platform/dos_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwick;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\n');
  std::string_view pattern = input.substr(0, split);
  std::string_view name = split == std::string_view::npos ? input : input.substr(split + 1);

  bool valid = is_valid_dos_name(name);
  std::string upper = dos_upper(name);
  fuzz_check(upper.size() == name.size());
  fuzz_check(is_valid_dos_name(upper) == valid);
  fuzz_check(dos_names_equal(name, upper));
  fuzz_check(dos_upper(upper) == upper);
  fuzz_check(!dos_name_less(name, upper) && !dos_name_less(upper, name));
  if (valid) {
    fuzz_check(name.size() <= 12);
    fuzz_check(name.find_first_of(" */\\?") == std::string_view::npos);
    fuzz_check(dos_wildcard_match("*.*", name));
    fuzz_check(dos_wildcard_match(name, name));
    fuzz_check(dos_wildcard_match(upper, name));
    fuzz_check(dos_wildcard_match(name, upper));
  }
  bool match = dos_wildcard_match(pattern, name);
  fuzz_check(dos_wildcard_match(dos_upper(pattern), upper) == match);
  return 0;
}
