#pragma once
// The registry of reflected types: behaviours, engine components and data assets. Each registers its
// type name, a factory, its fields (name, default from the constructor), bindable methods and routines
// by name, once. The JSON loader, template copies, the state dump and the trace all read it.
//
//   class Block : public Behaviour { ... static void Reflect(TypeBuilder<Block>& t); };
//   void Block::Reflect(TypeBuilder<Block>& t) { t.Field("index", &Block::index).Method("Activate",
//   &Block::Activate); } registry.Add<Block>("Block");

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/field_traits.h"
#include "platform/routine/timed_routine.h"
#include "platform/scene/arg.h"

namespace platform {

class Component;
class Behaviour;
class DataAsset;

struct TypeInfo;

// Each entry knows the type that declared it: its functions take that type's address (TypeInfo::Self*).
struct FieldInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
  std::function<void(const void* self, nlohmann::json& out)> writeTo;
  /// Rebinds references after a copy (references into the copied tree move to the copies).
  std::function<void(void* self, const RemapTable& remap)> remap;

  nlohmann::json write(const void* self) const;
};

/// The values an int argument of a bindable method accepts from content.
struct ArgRange {
  int32_t min = INT32_MIN;
  int32_t max = INT32_MAX;
};

/// "expected an integer from MIN to MAX": what content is told about a value outside an ArgRange.
std::string RangeMessage(ArgRange range);

struct MethodInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  /// "" for none, else "int", "float", "bool" or "string".
  std::string argType;
  std::function<void(void* self, const Arg& arg)> invoke;
  ArgRange intRange;
};

struct RoutineInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  std::string argType;
  std::function<TimedRoutine(void* self, const Arg& arg)> start;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isAsset = false;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<Component>(const Component&)> cloneComponent;
  std::function<std::unique_ptr<DataAsset>()> createAsset;
  /// Casts a Component* or DataAsset* of this type to the address the field functions take.
  std::function<void*(Component*)> selfOfComponent;
  std::function<void*(DataAsset*)> selfOfAsset;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  const TypeInfo* base = nullptr;
  /// For behaviours, the BehaviourHook bits of the per-frame steps the type defines.
  uint32_t behaviourHooks = ~0u;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  const RoutineInfo* FindRoutine(std::string_view n) const;
  /// Fields of the base types first, then this type's, in declaration order.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

template <typename T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  /// Registers T under name and runs T::Reflect. Base types must be registered first.
  template <typename T>
  TypeInfo& Add(std::string name);
  /// Declares that T derives from a registered reflected type B, so B's fields and methods apply.
  template <typename T, typename B>
  void SetBase();

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <typename T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  /// The registered type of a live component (its most derived registered type).
  const TypeInfo* TypeOf(const Component& c) const;

 private:
  TypeInfo& Insert(TypeInfo info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;  // looked up for every component copied
};

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename F, typename C>
  TypeBuilder& Field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.owner = &info_;
    f.read = [member](void* self, const nlohmann::json& v, LoadContext& ctx) {
      FieldTraits<F>::Read(static_cast<T*>(self)->*member, v, ctx);
    };
    f.writeTo = [member](const void* self, nlohmann::json& out) {
      FieldTraits<F>::Write(static_cast<const T*>(self)->*member, out);
    };
    if constexpr (FieldTraits<F>::kHasRemap) {
      f.remap = [member](void* self, const RemapTable& r) {
        FieldTraits<F>::Remap(static_cast<T*>(self)->*member, r);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// An int field whose value from content must lie in `range` (a count that sizes storage or loops).
  template <typename C>
  TypeBuilder& Field(std::string name, int32_t C::*member, ArgRange range) {
    Field(std::move(name), member);
    info_.fields.back().read = [member, range](void* self, const nlohmann::json& v, LoadContext& ctx) {
      int32_t value = 0;
      FieldTraits<int32_t>::Read(value, v, ctx);
      if (value < range.min || value > range.max) ctx.Fail(RangeMessage(range));
      static_cast<T*>(self)->*member = value;
    };
    return *this;
  }

  template <typename C>
  TypeBuilder& Method(std::string name, void (C::*fn)()) {
    info_.methods.push_back(
        {std::move(name), &info_, "", [fn](void* self, const Arg&) { (static_cast<T*>(self)->*fn)(); }, {}});
    return *this;
  }
  template <typename C, typename A>
  TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
    using V = std::decay_t<A>;
    info_.methods.push_back({std::move(name),
                             &info_,
                             ArgTypeName<V>(),
                             [fn](void* self, const Arg& a) { (static_cast<T*>(self)->*fn)(ArgAs<V>(a)); },
                             {}});
    return *this;
  }
  /// A method whose int argument from content must lie in `range` (a count that later arithmetic uses).
  template <typename C>
  TypeBuilder& Method(std::string name, void (C::*fn)(int), ArgRange range) {
    Method(std::move(name), fn);
    info_.methods.back().intRange = range;
    return *this;
  }
  template <typename C>
  TypeBuilder& Routine(std::string name, TimedRoutine (C::*fn)()) {
    info_.routines.push_back({std::move(name), &info_, "",
                              [fn](void* self, const Arg&) { return (static_cast<T*>(self)->*fn)(); }});
    return *this;
  }
  template <typename C, typename A>
  TypeBuilder& Routine(std::string name, TimedRoutine (C::*fn)(A)) {
    using V = std::decay_t<A>;
    info_.routines.push_back({std::move(name), &info_, ArgTypeName<V>(), [fn](void* self, const Arg& a) {
                                return (static_cast<T*>(self)->*fn)(ArgAs<V>(a));
                              }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace platform

#include "platform/content/type_registry_impl.h"
