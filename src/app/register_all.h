#pragma once

namespace app {

/// Registers every engine and game type with the type registry, once per process.
void RegisterAllTypes();

}  // namespace app
