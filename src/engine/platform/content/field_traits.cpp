#include "platform/content/field_traits.h"

#include <fmt/format.h>

#include "platform/content/type_registry.h"

namespace platform {
namespace detail {

void ParseRef(const nlohmann::json& v, LoadContext& ctx, std::string& path, std::string& type) {
  if (!v.is_string() || v.get<std::string>().size() < 2 || v.get<std::string>()[0] != '@')
    ctx.Fail("expected a reference \"@Path/To/Object\" or \"@Path:Type\"");
  std::string s = v.get<std::string>().substr(1);
  auto colon = s.find(':');
  path = s.substr(0, colon);
  type = colon == std::string::npos ? "" : s.substr(colon + 1);
  if (path.empty() || (colon != std::string::npos && type.empty())) ctx.Fail("malformed reference");
}

nlohmann::json WriteObjectPath(const SceneObject* o) { return o ? nlohmann::json(o->Path()) : nullptr; }

Component* FindComponentByTypeName(SceneObject& o, std::string_view typeName) {
  const TypeInfo* want = TypeRegistry::Get().Find(typeName);
  if (!want) return nullptr;
  for (auto& c : o.components())
    for (const TypeInfo* t = TypeRegistry::Get().TypeOf(*c); t; t = t->base)
      if (t == want) return c.get();
  return nullptr;
}

}  // namespace detail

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

nlohmann::json FieldTraits<const ObjectTemplate*>::Write(const ObjectTemplate* f) {
  return f ? nlohmann::json("asset:" + f->name()) : nullptr;
}

void FieldTraits<Event>::Read(Event& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected an array of bindings");
  f.bindings().clear();
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    const nlohmann::json& b = v[i];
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
    const MethodInfo* m = type ? type->FindMethod(b["method"].get<std::string>()) : nullptr;
    if (!m)
      ctx.Fail("no bindable method " + Quoted(b["method"].get_ref<const std::string&>()) + " on " +
               (type ? type->name : "?"));
    ctx.Pop();
    Arg arg;
    ctx.Push("arg");
    const nlohmann::json* a = b.contains("arg") ? &b["arg"] : nullptr;
    if (m->argType.empty()) {
      if (a) ctx.Fail("method takes no argument");
    } else if (!a) {
      ctx.Fail("method needs an argument of type " + m->argType);
    } else if (m->argType == "int") {
      int32_t x = 0;
      FieldTraits<int32_t>::Read(x, *a, ctx);
      if (x < m->intRange.min || x > m->intRange.max) ctx.Fail(RangeMessage(m->intRange));
      arg.value = x;
    } else if (m->argType == "float") {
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
    f.bindings().push_back({target, m->owner, m, std::move(arg)});
    ctx.Pop();
  }
}

nlohmann::json FieldTraits<Event>::Write(const Event& f) {
  nlohmann::json a = nlohmann::json::array();
  for (const Binding& b : f.bindings()) {
    nlohmann::json e = {{"target", b.target ? b.target->object().Path() + ":" + b.type->name : std::string()},
                        {"method", b.method->name}};
    std::visit(
        [&](const auto& x) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) e["arg"] = x;
        },
        b.arg.value);
    a.push_back(e);
  }
  return a;
}

void FieldTraits<Event>::Remap(Event& f, const RemapTable& r) {
  for (Binding& b : f.bindings()) b.target.Rebind(r.Map(b.target.id()));
}

}  // namespace platform
