/*
 * Keeps the reflected types under two keys, name and C++ type, and finds their members by name.
 * Insert() fills both maps: byName_ owns each TypeInfo and byType_ points to the same one. Member
 * lookups climb from the derived type to its bases, while ForEachField() starts at the bases.
 */
#include "platform/content/type_registry.h"

#include <fmt/format.h>

#include <cassert>
#include <nlohmann/json.hpp>

namespace platform {

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Insert(TypeInfo info) {
  assert(!byName_.count(info.name) && "type registered twice");
  // Held by pointer so that its address stays fixed when it moves into the map: fields keep it as
  // their owner and derived types as their base.
  auto stored = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *stored;
  byType_[ref.type] = &ref;
  byName_[ref.name] = std::move(stored);
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// typeid gives the dynamic type and the match is exact, so an unregistered subclass yields nullptr
// even when its base is registered.
const TypeInfo* TypeRegistry::TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }

nlohmann::json FieldInfo::write(const void* self) const {
  nlohmann::json out;
  writeTo(self, out);
  return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  // The nearest declaration wins, so a derived field hides a base field of the same name.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const RoutineInfo& r : t->routines)
      if (r.name == n) return &r;
  return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base) base->ForEachField(fn);
  for (const FieldInfo& f : fields) fn(f);
}

std::string RangeMessage(ArgRange range) {
  return fmt::format("expected an integer from {} to {}", range.min, range.max);
}

}  // namespace platform
