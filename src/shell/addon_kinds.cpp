/*
 * Collects the kind pointers of kManagers at compile time, in table order, so addon_kinds() hands
 * out the same rows each time.
 */
#include "shell/addon_kinds.h"

#include <array>
#include <iterator>

#include "shell/managers.h"

namespace tarnwick {
namespace {

constexpr auto kManagerKinds = [] {
  std::array<const AddOnKind*, std::size(kManagers)> kinds{};
  for (size_t i = 0; i < kinds.size(); ++i) kinds[i] = kManagers[i].kind;
  return kinds;
}();

}  // namespace

AddOnKinds addon_kinds() {
  return kManagerKinds;
}

}  // namespace tarnwick
