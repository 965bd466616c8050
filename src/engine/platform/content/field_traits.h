#pragma once
// How each field type is read from content, written to the state dump and remapped after a copy.
// Specialise FieldTraits<T> for a new field type; enumerations name their members with EnumNames<E>.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/load_context.h"
#include "platform/content/quoted.h"
#include "platform/core/inplace_function.h"
#include "platform/core/math.h"
#include "platform/scene/arg.h"
#include "platform/scene/event.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"

namespace platform {

/// Member names of an enumeration whose values run 0..N-1:
///   template <> struct EnumNames<GAME_STATE> { static constexpr std::array<std::string_view, 2> kNames{...};
///   };
template <typename E>
struct EnumNames;

template <typename T, typename = void>
struct FieldTraits;

namespace detail {
inline float ReadFloat(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    ctx.Fail("expected a finite number");
  return static_cast<float>(d);
}
template <size_t N>
void ReadFloats(float (&out)[N], const nlohmann::json& v, LoadContext& ctx, size_t minCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > N)
    ctx.Fail("expected an array of " + std::to_string(minCount == N ? N : minCount) +
             (minCount == N ? "" : " to " + std::to_string(N)) + " numbers");
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    out[i] = ReadFloat(v[i], ctx);
    ctx.Pop();
  }
}
/// "@Path" or "@Path:Type" split into its parts; fails on anything else.
void ParseRef(const nlohmann::json& v, LoadContext& ctx, std::string& path, std::string& type);
nlohmann::json WriteObjectPath(const SceneObject* o);
Component* FindComponentByTypeName(SceneObject& o, std::string_view typeName);
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static constexpr bool kHasRemap = false;
  static void Read(bool& f, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_boolean()) ctx.Fail("expected true or false");
    f = v.get<bool>();
  }
  static nlohmann::json Write(bool f) { return f; }
};

template <>
struct FieldTraits<int32_t> {
  static constexpr bool kHasRemap = false;
  static void Read(int32_t& f, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_number_integer()) ctx.Fail("expected an integer");
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t{INT32_MAX}
                               : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))
      ctx.Fail("expected a 32-bit integer");
    f = static_cast<int32_t>(v.get<int64_t>());
  }
  static nlohmann::json Write(int32_t f) { return f; }
};

template <>
struct FieldTraits<float> {
  static constexpr bool kHasRemap = false;
  static void Read(float& f, const nlohmann::json& v, LoadContext& ctx) { f = detail::ReadFloat(v, ctx); }
  static nlohmann::json Write(float f) { return f; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr bool kHasRemap = false;
  static void Read(std::string& f, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected a string");
    f = v.get<std::string>();
  }
  static nlohmann::json Write(const std::string& f) { return f; }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr bool kHasRemap = false;
  static void Read(Vec2& f, const nlohmann::json& v, LoadContext& ctx) {
    float a[2];
    detail::ReadFloats(a, v, ctx, 2);
    f = {a[0], a[1]};
  }
  static nlohmann::json Write(Vec2 f) { return {f.x, f.y}; }
};

template <>
struct FieldTraits<Vec3> {
  static constexpr bool kHasRemap = false;
  static void Read(Vec3& f, const nlohmann::json& v, LoadContext& ctx) {
    float a[3];
    detail::ReadFloats(a, v, ctx, 3);
    f = {a[0], a[1], a[2]};
  }
  static nlohmann::json Write(Vec3 f) { return {f.x, f.y, f.z}; }
};

/// Rotations are written in content as Euler degrees [x, y, z].
template <>
struct FieldTraits<Quat> {
  static constexpr bool kHasRemap = false;
  static void Read(Quat& f, const nlohmann::json& v, LoadContext& ctx) {
    float a[3];
    detail::ReadFloats(a, v, ctx, 3);
    f = Quat::Euler({a[0], a[1], a[2]});
  }
  static nlohmann::json Write(Quat f) {
    Vec3 e = f.ToEuler();
    return {e.x, e.y, e.z};
  }
};

template <>
struct FieldTraits<Rgba> {
  static constexpr bool kHasRemap = false;
  static void Read(Rgba& f, const nlohmann::json& v, LoadContext& ctx) {
    float a[4] = {0, 0, 0, 1};
    detail::ReadFloats(a, v, ctx, 3);
    f = {a[0], a[1], a[2], a[3]};
  }
  static nlohmann::json Write(Rgba f) { return {f.r, f.g, f.b, f.a}; }
};

template <>
struct FieldTraits<ColorPair> {
  static constexpr bool kHasRemap = false;
  static void Read(ColorPair& f, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object with color and emission");
    for (auto& [key, val] : v.items()) {
      ctx.Push(key);
      if (key == "color")
        FieldTraits<Rgba>::Read(f.color, val, ctx);
      else if (key == "emission")
        FieldTraits<Rgba>::Read(f.emission, val, ctx);
      else
        ctx.Fail("unknown key (expected color or emission)");
      ctx.Pop();
    }
  }
  static nlohmann::json Write(const ColorPair& f) {
    return {{"color", FieldTraits<Rgba>::Write(f.color)}, {"emission", FieldTraits<Rgba>::Write(f.emission)}};
  }
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kHasRemap = false;
  static void Read(E& f, const nlohmann::json& v, LoadContext& ctx) {
    const auto& names = EnumNames<E>::kNames;
    if (v.is_string()) {
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == v.get<std::string>()) {
          f = static_cast<E>(i);
          return;
        }
      ctx.Fail("unknown member " + Quoted(v.get_ref<const std::string&>()));
    }
    if (v.is_number_integer() && v.get<int64_t>() >= 0 &&
        v.get<int64_t>() < static_cast<int64_t>(names.size())) {
      f = static_cast<E>(v.get<int64_t>());
      return;
    }
    ctx.Fail("expected a member name or a value from 0 to " + std::to_string(names.size() - 1));
  }
  static nlohmann::json Write(E f) {
    auto i = static_cast<size_t>(f);
    const auto& names = EnumNames<E>::kNames;
    return i < names.size() ? nlohmann::json(std::string(names[i])) : nlohmann::json(static_cast<int>(i));
  }
};

/// "@Path" for an object, "@Path:Type" (or "@Path" for the first T on it) for a component; null for none.
template <typename T>
struct FieldTraits<Ref<T>> {
  static constexpr bool kHasRemap = true;
  static void Read(Ref<T>& f, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) {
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
  static nlohmann::json Write(const Ref<T>& f) {
    if constexpr (std::is_same_v<T, SceneObject>)
      return detail::WriteObjectPath(f.get());
    else
      return f ? detail::WriteObjectPath(&f->object()) : nlohmann::json(nullptr);
  }
  static void Remap(Ref<T>& f, const RemapTable& r) { f.Rebind(r.Map(f.id())); }
};

/// Templates and data assets by name: "asset:templates/coin_burst".
template <>
struct FieldTraits<const ObjectTemplate*> {
  static constexpr bool kHasRemap = false;
  static void Read(const ObjectTemplate*& f, const nlohmann::json& v, LoadContext& ctx);
  static nlohmann::json Write(const ObjectTemplate* f);
};

std::string ReadAssetName(const nlohmann::json& v, LoadContext& ctx);

template <typename T>
struct FieldTraits<const T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static constexpr bool kHasRemap = false;
  static void Read(const T*& f, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) {
      f = nullptr;
      return;
    }
    const DataAsset* a = ctx.LoadAsset(ReadAssetName(v, ctx));
    f = dynamic_cast<const T*>(a);
    if (!f) ctx.Fail("asset has the wrong type for this field");
  }
  static nlohmann::json Write(const T* f) { return f ? nlohmann::json("asset:" + f->assetName()) : nullptr; }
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
  static nlohmann::json Write(const std::shared_ptr<T>& f) {
    return f ? nlohmann::json("asset:" + f->assetName()) : nullptr;
  }
};

template <typename U>
struct FieldTraits<std::vector<U>> {
  static constexpr bool kHasRemap = FieldTraits<U>::kHasRemap;
  static void Read(std::vector<U>& f, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected an array");
    f.clear();
    f.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.Push(std::to_string(i));
      FieldTraits<U>::Read(f[i], v[i], ctx);
      ctx.Pop();
    }
  }
  static nlohmann::json Write(const std::vector<U>& f) {
    nlohmann::json a = nlohmann::json::array();
    for (const U& e : f) a.push_back(FieldTraits<U>::Write(e));
    return a;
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
  static nlohmann::json Write(const std::shared_ptr<std::vector<U>>& f) {
    return f ? FieldTraits<std::vector<U>>::Write(*f) : nlohmann::json(nullptr);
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
  static nlohmann::json Write(const std::vector<InplaceFunction<Sig, N>>& f) { return f.size(); }
};

template <>
struct FieldTraits<Event> {
  static constexpr bool kHasRemap = true;
  static void Read(Event& f, const nlohmann::json& v, LoadContext& ctx);
  static nlohmann::json Write(const Event& f);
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
