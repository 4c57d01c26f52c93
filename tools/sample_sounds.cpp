// Sample sounds for the demo root and the tests.
#include "fs5_root.h"

namespace tarnwick::fixture {

void add_sample_sounds(const std::filesystem::path&, int) {}

}  // namespace tarnwick::fixture
