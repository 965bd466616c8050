#pragma once
// How each field type is read from content, written to the state dump and remapped after a copy.
// Specialise FieldTraits<T> for a new field type; enumerations name their members with EnumNames<E>.
// Write fills `out`; platform/content/field_json.h has the JSON-returning form for callers that hold JSON.

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/enum_names.h"
#include "platform/content/lazy_template.h"
#include "platform/content/load_context.h"
#include "platform/content/quoted.h"
#include "platform/core/inplace_function.h"
#include "platform/core/math.h"
#include "platform/scene/arg.h"
#include "platform/scene/event.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"

namespace platform {

template <typename T, typename = void>
struct FieldTraits;

// The JSON work of the field types, kept out of line so that a type's Reflect compiles without the JSON
// library: a template below only calls these.
namespace detail {
float ReadFloat(const nlohmann::json& v, LoadContext& ctx);
/// Between minCount and n numbers into out[0..].
void ReadFloats(float* out, size_t n, const nlohmann::json& v, LoadContext& ctx, size_t minCount);
template <size_t N>
void ReadFloats(float (&out)[N], const nlohmann::json& v, LoadContext& ctx, size_t minCount) {
  ReadFloats(out, N, v, ctx, minCount);
}
bool IsNull(const nlohmann::json& v);
void SetNull(nlohmann::json& out);
void SetString(nlohmann::json& out, std::string_view s);
void SetCount(nlohmann::json& out, size_t n);
/// The index of the member named by v (or given by number); fails on anything else.
size_t ReadEnum(const nlohmann::json& v, LoadContext& ctx, const std::string_view* names, size_t count);
void WriteEnum(nlohmann::json& out, size_t value, const std::string_view* names, size_t count);
/// The size of an array; fails on anything else.
size_t ArraySize(const nlohmann::json& v, LoadContext& ctx);
const nlohmann::json& Element(const nlohmann::json& array, size_t i);
void SetArray(nlohmann::json& out);
/// A new null element at the end of an array.
nlohmann::json& Append(nlohmann::json& array);
/// "@Path" or "@Path:Type" split into its parts; fails on anything else.
void ParseRef(const nlohmann::json& v, LoadContext& ctx, std::string& path, std::string& type);
void WriteObjectPath(nlohmann::json& out, const SceneObject* o);
Component* FindComponentByTypeName(SceneObject& o, std::string_view typeName);
}  // namespace detail

// NOLINTBEGIN(bugprone-macro-parentheses): T and Arg are types
#define HOPRACE_PLAIN_FIELD(T, Arg)                                               \
  template <>                                                                     \
  struct FieldTraits<T> {                                                         \
    static constexpr bool kHasRemap = false;                                      \
    static void Read(T& f, const nlohmann::json& v, LoadContext& ctx);            \
    static void Write(Arg f, nlohmann::json& out);                                \
  }
// NOLINTEND(bugprone-macro-parentheses)

HOPRACE_PLAIN_FIELD(bool, bool);
HOPRACE_PLAIN_FIELD(int32_t, int32_t);
HOPRACE_PLAIN_FIELD(float, float);
HOPRACE_PLAIN_FIELD(std::string, const std::string&);
HOPRACE_PLAIN_FIELD(Vec2, Vec2);
HOPRACE_PLAIN_FIELD(Vec3, Vec3);
/// Rotations are written in content as Euler degrees [x, y, z].
HOPRACE_PLAIN_FIELD(Quat, Quat);
HOPRACE_PLAIN_FIELD(Rgba, Rgba);
HOPRACE_PLAIN_FIELD(ColorPair, const ColorPair&);
/// Templates by name: "asset:templates/coin_burst".
HOPRACE_PLAIN_FIELD(const ObjectTemplate*, const ObjectTemplate*);
/// The same, read when first used (LazyTemplate).
HOPRACE_PLAIN_FIELD(LazyTemplate, const LazyTemplate&);

#undef HOPRACE_PLAIN_FIELD

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kHasRemap = false;
  static void Read(E& f, const nlohmann::json& v, LoadContext& ctx) {
    const auto& names = EnumNames<E>::kNames;
    f = static_cast<E>(detail::ReadEnum(v, ctx, names.data(), names.size()));
  }
  static void Write(E f, nlohmann::json& out) {
    const auto& names = EnumNames<E>::kNames;
    detail::WriteEnum(out, static_cast<size_t>(f), names.data(), names.size());
  }
};

/// "@Path" for an object, "@Path:Type" (or "@Path" for the first T on it) for a component; null for none.
template <typename T>
struct FieldTraits<Ref<T>> {
  static constexpr bool kHasRemap = true;
  static void Read(Ref<T>& f, const nlohmann::json& v, LoadContext& ctx) {
    if (detail::IsNull(v)) {
      f = nullptr;
      return;
    }
    std::string path, type;
    detail::ParseRef(v, ctx, path, type);
    SceneObject* o = ctx.ResolveObject(path);
    if (!o) ctx.Fail("no object at " + Quoted(path));
    if constexpr (std::is_same_v<T, SceneObject>) {
      if (!type.empty()) ctx.Fail("expected an object reference (\"@Path\"), not a component");
      f = o;
    } else {
      T* t = nullptr;
      if (type.empty()) {
        t = o->Get<T>();
      } else if (Component* c = detail::FindComponentByTypeName(*o, type)) {
        t = dynamic_cast<T*>(c);
        if (!t) ctx.Fail("component " + type + " on " + Quoted(path) + " has the wrong type for this field");
      }
      if (!t)
        ctx.Fail("no " + (type.empty() ? std::string("matching component") : Clipped(type)) + " on " +
                 Quoted(path));
      f = t;
    }
  }
  static void Write(const Ref<T>& f, nlohmann::json& out) {
    if constexpr (std::is_same_v<T, SceneObject>)
      detail::WriteObjectPath(out, f.get());
    else
      detail::WriteObjectPath(out, f ? &f->object() : nullptr);
  }
  static void Remap(Ref<T>& f, const RemapTable& r) { f.Rebind(r.Map(f.id())); }
};

std::string ReadAssetName(const nlohmann::json& v, LoadContext& ctx);

/// Data assets by name: "asset:levels/level01".
template <typename T>
struct FieldTraits<const T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static constexpr bool kHasRemap = false;
  static void Read(const T*& f, const nlohmann::json& v, LoadContext& ctx) {
    if (detail::IsNull(v)) {
      f = nullptr;
      return;
    }
    const DataAsset* a = ctx.LoadAsset(ReadAssetName(v, ctx));
    f = dynamic_cast<const T*>(a);
    if (!f) ctx.Fail("asset has the wrong type for this field");
  }
  static void Write(const T* f, nlohmann::json& out) {
    if (f)
      detail::SetString(out, "asset:" + f->assetName());
    else
      detail::SetNull(out);
  }
};

/// A data asset held as an owned copy (made by code); written by the name of what it was copied from.
template <typename T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static constexpr bool kHasRemap = false;
  static void Read(std::shared_ptr<T>& f, const nlohmann::json& v, LoadContext& ctx) {
    const T* a = nullptr;
    FieldTraits<const T*>::Read(a, v, ctx);
    f = a ? std::make_shared<T>(*a) : nullptr;
  }
  static void Write(const std::shared_ptr<T>& f, nlohmann::json& out) { FieldTraits<const T*>::Write(f.get(), out); }
};

template <typename U>
struct FieldTraits<std::vector<U>> {
  static constexpr bool kHasRemap = FieldTraits<U>::kHasRemap;
  static void Read(std::vector<U>& f, const nlohmann::json& v, LoadContext& ctx) {
    const size_t n = detail::ArraySize(v, ctx);
    f.clear();
    f.resize(n);
    for (size_t i = 0; i < n; ++i) {
      ctx.Push(std::to_string(i));
      FieldTraits<U>::Read(f[i], detail::Element(v, i), ctx);
      ctx.Pop();
    }
  }
  static void Write(const std::vector<U>& f, nlohmann::json& out) {
    detail::SetArray(out);
    for (const U& e : f) FieldTraits<U>::Write(e, detail::Append(out));
  }
  static void Remap(std::vector<U>& f, const RemapTable& r) {
    if constexpr (FieldTraits<U>::kHasRemap)
      for (U& e : f) FieldTraits<U>::Remap(e, r);
  }
};

/// A list shared by reference between owners (a level's avoided indices). A copy of the owner gets a
/// list of its own.
template <typename U>
struct FieldTraits<std::shared_ptr<std::vector<U>>> {
  static constexpr bool kHasRemap = true;
  static void Read(std::shared_ptr<std::vector<U>>& f, const nlohmann::json& v, LoadContext& ctx) {
    f = std::make_shared<std::vector<U>>();
    FieldTraits<std::vector<U>>::Read(*f, v, ctx);
  }
  static void Write(const std::shared_ptr<std::vector<U>>& f, nlohmann::json& out) {
    if (f)
      FieldTraits<std::vector<U>>::Write(*f, out);
    else
      detail::SetNull(out);
  }
  static void Remap(std::shared_ptr<std::vector<U>>& f, const RemapTable&) {
    f = f ? std::make_shared<std::vector<U>>(*f) : std::make_shared<std::vector<U>>();
  }
};

/// Callback lists are filled by code at run time; the dump shows how many are subscribed.
template <typename Sig, size_t N>
struct FieldTraits<std::vector<InplaceFunction<Sig, N>>> {
  static constexpr bool kHasRemap = false;
  static void Read(std::vector<InplaceFunction<Sig, N>>&, const nlohmann::json&, LoadContext& ctx) {
    ctx.Fail("callback lists are filled by code, not by content");
  }
  static void Write(const std::vector<InplaceFunction<Sig, N>>& f, nlohmann::json& out) {
    detail::SetCount(out, f.size());
  }
};

template <>
struct FieldTraits<Event> {
  static constexpr bool kHasRemap = true;
  static void Read(Event& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const Event& f, nlohmann::json& out);
  static void Remap(Event& f, const RemapTable& r);
};

template <typename V>
std::string ArgTypeName() {
  if constexpr (std::is_same_v<V, int32_t>)
    return "int";
  else if constexpr (std::is_same_v<V, float>)
    return "float";
  else if constexpr (std::is_same_v<V, bool>)
    return "bool";
  else if constexpr (std::is_same_v<V, std::string>)
    return "string";
  else
    static_assert(sizeof(V) == 0, "bindable arguments are int, float, bool or string");
}

template <typename V>
V ArgAs(const Arg& a) {
  if constexpr (std::is_same_v<V, float>) {
    if (auto* i = std::get_if<int32_t>(&a.value)) return static_cast<float>(*i);
  }
  if (auto* p = std::get_if<V>(&a.value)) return *p;
  return V{};
}

}  // namespace platform
