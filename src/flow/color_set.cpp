/*
 * Reflects no fields: the builder passed in is left untouched.
 */
#include "flow/color_set.h"

namespace game {

void ColorSet::Reflect(platform::TypeBuilder<ColorSet>&) {}

}  // namespace game
