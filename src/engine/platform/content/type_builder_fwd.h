#pragma once
// What a reflected class's header needs for `static void Reflect(TypeBuilder<T>&)`; the builder is in
// type_registry.h, which the class's .cpp includes.

namespace platform {

template <typename T>
class TypeBuilder;

}  // namespace platform
