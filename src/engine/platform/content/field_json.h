#pragma once
// A field's value as JSON, for code that already works in JSON (the loader, the dump, tests).

#include <nlohmann/json.hpp>

#include "platform/content/field_traits.h"

namespace platform {

template <typename T>
nlohmann::json WriteField(const T& value) {
  nlohmann::json out;
  FieldTraits<T>::Write(value, out);
  return out;
}

}  // namespace platform
