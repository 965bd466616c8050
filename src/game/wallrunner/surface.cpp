/*
 * Makes a surface's course number loadable from content as "index".
 */
#include "wallrunner/surface.h"

#include "platform/content/type_registry.h"

namespace game {

void Surface::Reflect(platform::TypeBuilder<Surface>& t) { t.Field("index", &Surface::index); }

}  // namespace game
