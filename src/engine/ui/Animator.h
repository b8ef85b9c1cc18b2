#pragma once
// A small animator: named states with clips described in data, bool parameters that switch states,
// and playing a state from its start. Clips set values of the object or a child by path, linearly
// between keys.
//
// A controller (a file such as "UI/Anim/Toast" → UI/Anim/Toast.json, or an object inline):
//   { "parameters": { "show": false },
//     "default": "hidden",                       (optional; the first state otherwise)
//     "states": [ { "name": "show", "length": 0.3, "loop": false,
//                   "curves": [ { "path": "bg", "property": "scale", "keys": [[0, 0.1], [0.3, 1]] } ],
//                   "transitions": [ { "to": "hide", "when": "show", "is": false },
//                                    { "to": "idle", "atEnd": true } ] } ] }
// Properties: scale (1 or 3 values), position, anchoredPosition, rotation (Euler; 1 value = z),
// alpha (the CanvasGroup, else the graphic's colour), color (rgba), fillAmount, active.
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorController {
  enum class Property { Scale, Position, AnchoredPosition, Rotation, Alpha, Color, FillAmount, Active };
  struct Curve {
    std::string path;
    Property property = Property::Scale;
    int width = 1;  // values per key
    std::vector<float> times;
    std::vector<glm::vec4> values;
  };
  struct Transition {
    std::string to;
    std::string parameter;  // empty: no parameter condition
    bool is = true;
    bool atEnd = false;
  };
  struct State {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Transition> transitions;
  };
  std::vector<std::pair<std::string, bool>> parameters;
  std::vector<State> states;
  int defaultState = 0;
  // Where it came from, so a copied animator gets the same controller.
  std::string path;
  std::shared_ptr<const nlohmann::json> description;

  int FindState(std::string_view name) const;
  // Parses a description; problems are logged with `source` and the bad parts skipped.
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& j, std::string_view source);
  // A controller file by resource path, cached; nullptr when missing.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
};

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  UpdateMode updateMode = UpdateMode::Normal;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Plays the state from its start (or from a fraction of its length).
  void Play(std::string_view state, float normalizedTime = 0.0f);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasState(std::string_view name) const;
  // The length in seconds of the clip of that state; 0 when there is none.
  float GetClipLength(std::string_view state) const;
  const std::string& currentState() const;
  float stateTime() const { return time_; }
  float normalizedTime() const;
  // Advances by dt seconds and applies the clip (the engine calls it each frame while enabled).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Enter(int state, float time);
  void Apply();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> bools_;
  int state_ = -1;
  float time_ = 0.0f;
};

}  // namespace engine
