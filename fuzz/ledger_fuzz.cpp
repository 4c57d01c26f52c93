// The ledger as read from its file: any bytes are read whole or refused
// with a line of the text named (0: not whole), never a crash; what is
// read keeps every rule of a ledger line, and its text reads back as the
// same ledger.
#include <string_view>

#include "addons/ledger.h"
#include "addons/ledger_rules.h"
#include "fuzz_target.h"
#include "shell/addon_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwick;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Ledger ledger;
  LedgerFault fault;
  bool old_form = false;
  AddOnKinds kinds = addon_kinds();
  if (!parse_ledger(text, kinds, &ledger, &fault, &old_form)) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    fuzz_check(fault.line >= 0 && static_cast<size_t>(fault.line) <= lines);
    return 0;
  }
  for (const auto& [key, stack] : ledger.stacks) {
    fuzz_check(!stack.empty());
    for (const Layer& layer : stack) {
      fuzz_check(is_ledger_unit(layer.unit, kinds));
      fuzz_check(is_ledger_under(layer.under, key_folder(key), key_name(key), kinds));
      fuzz_check(layer.under.find("..\\..") == std::string::npos);
      fuzz_check(layer.under.find('/') == std::string::npos);
    }
  }
  Ledger again;
  bool again_old = true;
  fuzz_check(parse_ledger(ledger_text(ledger), kinds, &again, nullptr, &again_old));
  fuzz_check(!again_old && again.sequence == ledger.sequence && again.stacks == ledger.stacks);
  return 0;
}
