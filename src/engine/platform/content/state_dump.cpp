/*
 * Walks the scene from its roots and appends objects to one flat array, where the hierarchy shows
 * only in each path. DumpObject() gathers the registered fields of an object's components and then
 * tidies the floats of the finished entry in one pass, so the field writers need not round.
 */
#include "platform/content/state_dump.h"

#include <charconv>
#include <cstdlib>

#include "platform/content/type_registry.h"

namespace platform {
namespace {

// Field values are floats widened to double; print them as the float they were (0.1, not
// 0.10000000149011612) so dumps stay readable and compare across builds.
double Shortest(double d) {
  char buf[32];
  // The float overload writes the fewest digits that read back as the same float:
  // 0.10000000149011612 becomes "0.1", which strtod turns into the double 0.1. One byte is held
  // back for the terminator.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(d));
  if (ec != std::errc()) return d;
  *end = '\0';
  return std::strtod(buf, nullptr);
}

void TidyFloats(nlohmann::ordered_json& j) {
  if (j.is_number_float()) {
    j = Shortest(j.get<double>());
  } else if (j.is_structured()) {
    for (auto& e : j) TidyFloats(e);
  }
}

nlohmann::ordered_json DumpComponent(Component& c, const TypeInfo& type) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // A field may come from a base type, so its owner makes the cast, not `type`. Bases come first,
  // so a derived field of the same name overwrites the base's value.
  type.ForEachField([&](const FieldInfo& f) { fields[f.name] = f.write(f.owner->selfOfComponent(&c)); });
  return {{"type", type.name}, {"fields", std::move(fields)}};
}

void DumpTree(const SceneObject& o, nlohmann::ordered_json& out) {
  out.push_back(DumpObject(o));
  for (const SceneObject* child : o.children()) DumpTree(*child, out);
}

}  // namespace

nlohmann::ordered_json DumpObject(const SceneObject& object) {
  Vec3 p = object.position();
  nlohmann::ordered_json behaviours = nlohmann::ordered_json::array();
  // Components whose type is not registered are left out.
  for (const auto& c : object.components())
    if (const TypeInfo* type = TypeRegistry::Get().TypeOf(*c)) behaviours.push_back(DumpComponent(*c, *type));
  nlohmann::ordered_json entry = {{"path", object.Path()},
                                  {"active", object.activeSelf()},
                                  {"position", {p.x, p.y, p.z}},
                                  {"behaviours", std::move(behaviours)}};
  TidyFloats(entry);
  return entry;
}

nlohmann::ordered_json DumpScene(const Scene& scene, int64_t frame) {
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (const SceneObject* root : scene.roots()) DumpTree(*root, objects);
  return {{"scene", scene.name()}, {"frame", frame}, {"objects", std::move(objects)}};
}

}  // namespace platform
