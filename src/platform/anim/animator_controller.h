#pragma once
// The states and parameters an Animator can use: layers of named states, and the names of its bool
// and trigger parameters. Content: {"layers": [{"name": "Base", "states": ["Idle", "Jump"]}],
// "bools": ["isRunning"], "triggers": ["Jump"]}.

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/field_traits.h"

namespace platform {

template <typename T>
class TypeBuilder;

struct AnimatorLayer {
  std::string name;
  std::vector<std::string> states;
  bool HasState(std::string_view state) const;
};

template <>
struct FieldTraits<AnimatorLayer> {
  static constexpr bool kHasRemap = false;
  static void Read(AnimatorLayer& f, const nlohmann::json& v, LoadContext& ctx);
  static nlohmann::json Write(const AnimatorLayer& f);
};

class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorLayer> layers;
  std::vector<std::string> bools;
  std::vector<std::string> triggers;

  /// Whether the controller lists any parameter (then unknown names are refused).
  bool DeclaresParameters() const { return !bools.empty() || !triggers.empty(); }
  bool HasBool(std::string_view name) const;
  bool HasTrigger(std::string_view name) const;

  static void Reflect(TypeBuilder<AnimatorController>& t);
};

}  // namespace platform
