// Sample panels for the demo root and the tests.
#include "fs5_root.h"

namespace tarnwick::fixture {

void add_sample_panels(const std::filesystem::path&) {}

}  // namespace tarnwick::fixture
