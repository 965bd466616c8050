#pragma once
// Reading the small records of clip and controller content: objects whose keys are checked against
// a list, each read with the field readers so errors name the file and the JSON pointer.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/content/field_traits.h"

namespace platform::anim_json {

/// Calls read(key, value) for each key of an object, failing on a non-object, on a key not in
/// `keys` and on a missing one of `required`.
template <typename F>
void ReadRecord(const nlohmann::json& v, LoadContext& ctx, std::string_view what,
                std::initializer_list<std::string_view> keys,
                std::initializer_list<std::string_view> required, F&& read) {
  if (!v.is_object()) ctx.Fail("expected " + std::string(what));
  for (std::string_view r : required)
    if (!v.contains(r)) ctx.Fail("expected " + std::string(what) + " with \"" + std::string(r) + "\"");
  for (auto& [key, val] : v.items()) {
    ctx.Push(key);
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) ctx.Fail("unknown key in " + std::string(what));
    read(std::string_view(key), val);
    ctx.Pop();
  }
}

}  // namespace platform::anim_json
