/*
 * Turns JSON from content into field values, strictly checked, and turns field values back into
 * JSON. Composite readers are built from smaller ones: vectors, rotations and colours go through
 * ReadFloats, and an event binding goes through the reference, integer, float, bool and string
 * readers. A reader pushes a key or index on the LoadContext before going into a nested value and
 * pops it afterwards, so a failure is reported at the innermost place. Code after a check relies
 * on Fail not returning, since it goes on to use the value just tested.
 */
#include "platform/content/field_traits.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content/field_json.h"
#include "platform/content/type_registry.h"

namespace platform {
namespace detail {

float ReadFloat(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  double d = v.get<double>();
  // The test is made on the double, before narrowing: 1e39 is finite as a double but past the
  // largest float, about 3.4e38, so it is refused.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    ctx.Fail("expected a finite number");
  return static_cast<float>(d);
}

// Entries of out past the end of the array are left untouched, so a caller that allows fewer than
// n numbers must fill in its defaults first.
void ReadFloats(float* out, size_t n, const nlohmann::json& v, LoadContext& ctx, size_t minCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > n)
    ctx.Fail("expected an array of " + std::to_string(minCount == n ? n : minCount) +
             (minCount == n ? "" : " to " + std::to_string(n)) + " numbers");
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    out[i] = ReadFloat(v[i], ctx);
    ctx.Pop();
  }
}

bool IsNull(const nlohmann::json& v) { return v.is_null(); }
void SetNull(nlohmann::json& out) { out = nullptr; }
void SetString(nlohmann::json& out, std::string_view s) { out = s; }
void SetCount(nlohmann::json& out, size_t n) { out = n; }

// A name gives its position in names, and an integer is taken as that position: with two members,
// 0 and 1 pass and 2 fails. An unsigned number too big for int64_t turns negative in the
// conversion, so it is refused too.
size_t ReadEnum(const nlohmann::json& v, LoadContext& ctx, const std::string_view* names, size_t count) {
  if (v.is_string()) {
    for (size_t i = 0; i < count; ++i)
      if (names[i] == v.get<std::string>()) return i;
    ctx.Fail("unknown member " + Quoted(v.get_ref<const std::string&>()));
  }
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() >= static_cast<int64_t>(count))
    ctx.Fail("expected a member name or a value from 0 to " + std::to_string(count - 1));
  return static_cast<size_t>(v.get<int64_t>());
}

// A value outside the list is written as a number instead of failing, so the dump still shows it;
// an enum value of -1 arrives as a huge size_t and the cast to int gives -1 back.
void WriteEnum(nlohmann::json& out, size_t value, const std::string_view* names, size_t count) {
  if (value < count)
    out = std::string(names[value]);
  else
    out = static_cast<int>(value);
}

size_t ArraySize(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected an array");
  return v.size();
}

const nlohmann::json& Element(const nlohmann::json& array, size_t i) { return array[i]; }
void SetArray(nlohmann::json& out) { out = nlohmann::json::array(); }
// The reference lasts only until the next element is added, as growing the array may move its
// elements; fill it before calling Append again.
nlohmann::json& Append(nlohmann::json& array) {
  array.push_back(nullptr);
  return array.back();
}

// "@Menu/Start:Button" gives path "Menu/Start" and type "Button", and "@Menu/Start" leaves type
// empty. "@:Button" and "@Menu:" are malformed: a colon must have text on both sides.
void ParseRef(const nlohmann::json& v, LoadContext& ctx, std::string& path, std::string& type) {
  if (!v.is_string() || v.get<std::string>().size() < 2 || v.get<std::string>()[0] != '@')
    ctx.Fail("expected a reference \"@Path/To/Object\" or \"@Path:Type\"");
  std::string s = v.get<std::string>().substr(1);
  auto colon = s.find(':');
  // Without a colon the count is npos, and substr then takes the whole string.
  path = s.substr(0, colon);
  type = colon == std::string::npos ? "" : s.substr(colon + 1);
  if (path.empty() || (colon != std::string::npos && type.empty())) ctx.Fail("malformed reference");
}

void WriteObjectPath(nlohmann::json& out, const SceneObject* o) {
  if (o)
    out = o->Path();
  else
    out = nullptr;
}

// Walks up each component's base types, so naming a base type finds the first component derived
// from it. An unknown type name gives nullptr just like a missing component; the caller reports
// it.
Component* FindComponentByTypeName(SceneObject& o, std::string_view typeName) {
  const TypeInfo* want = TypeRegistry::Get().Find(typeName);
  if (!want) return nullptr;
  for (auto& c : o.components())
    for (const TypeInfo* t = TypeRegistry::Get().TypeOf(*c); t; t = t->base)
      if (t == want) return c.get();
  return nullptr;
}

}  // namespace detail

void FieldTraits<bool>::Read(bool& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_boolean()) ctx.Fail("expected true or false");
  f = v.get<bool>();
}
void FieldTraits<bool>::Write(bool f, nlohmann::json& out) { out = f; }

void FieldTraits<int32_t>::Read(int32_t& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_number_integer()) ctx.Fail("expected an integer");
  // Unsigned numbers are compared as uint64_t because 18446744073709551615 would become -1 as an
  // int64_t and pass the range check.
  if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t{INT32_MAX}
                             : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))
    ctx.Fail("expected a 32-bit integer");
  f = static_cast<int32_t>(v.get<int64_t>());
}
void FieldTraits<int32_t>::Write(int32_t f, nlohmann::json& out) { out = f; }

void FieldTraits<float>::Read(float& f, const nlohmann::json& v, LoadContext& ctx) {
  f = detail::ReadFloat(v, ctx);
}
void FieldTraits<float>::Write(float f, nlohmann::json& out) { out = f; }

void FieldTraits<std::string>::Read(std::string& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_string()) ctx.Fail("expected a string");
  f = v.get<std::string>();
}
void FieldTraits<std::string>::Write(const std::string& f, nlohmann::json& out) { out = f; }

void FieldTraits<Vec2>::Read(Vec2& f, const nlohmann::json& v, LoadContext& ctx) {
  float a[2];
  detail::ReadFloats(a, v, ctx, 2);
  f = {a[0], a[1]};
}
void FieldTraits<Vec2>::Write(Vec2 f, nlohmann::json& out) { out = {f.x, f.y}; }

void FieldTraits<Vec3>::Read(Vec3& f, const nlohmann::json& v, LoadContext& ctx) {
  float a[3];
  detail::ReadFloats(a, v, ctx, 3);
  f = {a[0], a[1], a[2]};
}
void FieldTraits<Vec3>::Write(Vec3 f, nlohmann::json& out) { out = {f.x, f.y, f.z}; }

void FieldTraits<Quat>::Read(Quat& f, const nlohmann::json& v, LoadContext& ctx) {
  float a[3];
  detail::ReadFloats(a, v, ctx, 3);
  f = Quat::Euler({a[0], a[1], a[2]});
}
void FieldTraits<Quat>::Write(Quat f, nlohmann::json& out) {
  Vec3 e = f.ToEuler();
  out = {e.x, e.y, e.z};
}

void FieldTraits<Rgba>::Read(Rgba& f, const nlohmann::json& v, LoadContext& ctx) {
  // Alpha is optional and defaults to opaque: [1, 0.5, 0] reads as {1, 0.5, 0, 1}.
  float a[4] = {0, 0, 0, 1};
  detail::ReadFloats(a, v, ctx, 3);
  f = {a[0], a[1], a[2], a[3]};
}
void FieldTraits<Rgba>::Write(Rgba f, nlohmann::json& out) { out = {f.r, f.g, f.b, f.a}; }

// Both keys are optional, and a missing one leaves that half of f as it was.
void FieldTraits<ColorPair>::Read(ColorPair& f, const nlohmann::json& v, LoadContext& ctx) {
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
void FieldTraits<ColorPair>::Write(const ColorPair& f, nlohmann::json& out) {
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
  out = {{"color", WriteField(f.color)}, {"emission", WriteField(f.emission)}};
}

// "asset:levels/level01" gives "levels/level01"; a bare "asset:" is refused. Searching backwards
// from position 0 can match only at the start of the string.
std::string ReadAssetName(const nlohmann::json& v, LoadContext& ctx) {
  constexpr std::string_view kPrefix = "asset:";
  if (!v.is_string() || v.get<std::string>().rfind(kPrefix, 0) != 0 ||
      v.get<std::string>().size() == kPrefix.size())
    ctx.Fail("expected an asset name \"asset:folder/name\"");
  return v.get<std::string>().substr(kPrefix.size());
}

void FieldTraits<const ObjectTemplate*>::Read(const ObjectTemplate*& f, const nlohmann::json& v,
                                              LoadContext& ctx) {
  f = v.is_null() ? nullptr : ctx.LoadTemplate(ReadAssetName(v, ctx));
}

void FieldTraits<const ObjectTemplate*>::Write(const ObjectTemplate* f, nlohmann::json& out) {
  if (f)
    out = "asset:" + f->name();
  else
    out = nullptr;
}

// Null gives an empty LazyTemplate. The form of the name is still checked here, even though the
// template is deferred.
void FieldTraits<LazyTemplate>::Read(LazyTemplate& f, const nlohmann::json& v, LoadContext& ctx) {
  f = v.is_null() ? LazyTemplate() : ctx.DeferTemplate(ReadAssetName(v, ctx));
}

void FieldTraits<LazyTemplate>::Write(const LazyTemplate& f, nlohmann::json& out) {
  if (f.empty())
    out = nullptr;
  else
    out = "asset:" + f.name();
}

// Replaces the bindings f had. The order within a binding matters: the target's type is needed to
// find the method, and the method's argument type decides how "arg" is read.
void FieldTraits<Event>::Read(Event& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected an array of bindings");
  f.bindings().clear();
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    const nlohmann::json& b = v[i];
    // Both keys must be known to exist before they are indexed below, because operator[] on a
    // const JSON object has undefined behaviour for a missing key.
    if (!b.is_object() || !b.contains("target") || !b.contains("method"))
      ctx.Fail("expected a binding {\"target\": \"@Path:Type\", \"method\": \"Name\", \"arg\": value}");
    for (auto& [key, val] : b.items())
      if (key != "target" && key != "method" && key != "arg") {
        ctx.Push(key);
        ctx.Fail("unknown key in a binding");
      }
    ctx.Push("target");
    // A binding without a target would be a button that silently does nothing: a content mistake.
    if (b["target"].is_null()) ctx.Fail("a binding needs a target \"@Path:Type\"");
    Ref<Component> target;
    FieldTraits<Ref<Component>>::Read(target, b["target"], ctx);
    ctx.Pop();
    const TypeInfo* type = TypeRegistry::Get().TypeOf(*target);
    ctx.Push("method");
    if (!b["method"].is_string()) ctx.Fail("expected a method name");
    // A target whose type is not registered has no methods to search, so it fails below with "?"
    // in place of the type name.
    const MethodInfo* m = type ? type->FindMethod(b["method"].get<std::string>()) : nullptr;
    if (!m)
      ctx.Fail("no bindable method " + Quoted(b["method"].get_ref<const std::string&>()) + " on " +
               (type ? type->name : "?"));
    ctx.Pop();
    Arg arg;
    ctx.Push("arg");
    // Presence of the key is what counts: "arg": null is still an argument, and a method that
    // takes none refuses it.
    const nlohmann::json* a = b.contains("arg") ? &b["arg"] : nullptr;
    if (m->argType.empty()) {
      if (a) ctx.Fail("method takes no argument");
    } else if (!a) {
      ctx.Fail("method needs an argument of type " + m->argType);
    } else if (m->argType == "int") {
      int32_t x = 0;
      FieldTraits<int32_t>::Read(x, *a, ctx);
      // Both ends of the range are allowed.
      if (x < m->intRange.min || x > m->intRange.max) ctx.Fail(RangeMessage(m->intRange));
      arg.value = x;
    } else if (m->argType == "float") {
      // A whole number is accepted for a float argument, so 3 is stored as 3.0f.
      arg.value = detail::ReadFloat(*a, ctx);
    } else if (m->argType == "bool") {
      bool x = false;
      FieldTraits<bool>::Read(x, *a, ctx);
      arg.value = x;
    } else {
      std::string x;
      FieldTraits<std::string>::Read(x, *a, ctx);
      arg.value = x;
    }
    ctx.Pop();
    // The binding keeps the pointer to the method's description, which must therefore outlive the
    // event.
    f.bindings().push_back({target, m->owner, m, std::move(arg)});
    ctx.Pop();
  }
}

void FieldTraits<Event>::Write(const Event& f, nlohmann::json& out) {
  nlohmann::json a = nlohmann::json::array();
  for (const Binding& b : f.bindings()) {
    // A binding whose target is gone is written with an empty target string, since there is no
    // object to take a path from.
    nlohmann::json e = {{"target", b.target ? b.target->object().Path() + ":" + b.type->name : std::string()},
                        {"method", b.method->name}};
    // A binding without an argument holds monostate and gets no "arg" key, matching what Read
    // accepts for such a method.
    std::visit(
        [&](const auto& x) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) e["arg"] = x;
        },
        b.arg.value);
    a.push_back(e);
  }
  out = std::move(a);
}

// Only targets are remapped, each looked up by its id; methods and arguments do not depend on
// which copy of the object is bound.
void FieldTraits<Event>::Remap(Event& f, const RemapTable& r) {
  for (Binding& b : f.bindings()) b.target.Rebind(r.Map(b.target.id()));
}

}  // namespace platform
