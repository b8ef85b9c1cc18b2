/*
 * Plays clips described in JSON on an object and its children. Parse turns a description into
 * states, curves and transitions, and Load adds a cache by path; the result is shared as const, so
 * what changes during play (current state, its time, the bools) lives in each Animator. LateUpdate
 * feeds the frame time to Advance, which follows transitions through Enter and then has Apply
 * write the curve values to the targets. Enter only moves the state and the clock, so a new state
 * shows once Apply runs.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

using Controller = AnimatorController;

// Returns an index into states, or -1 when the name is unknown. With duplicate names the first one
// wins.
int Controller::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {
bool PropertyByName(std::string_view n, Controller::Property& p) {
  static const std::pair<const char*, Controller::Property> names[] = {
      {"scale", Controller::Property::Scale},       {"position", Controller::Property::Position},
      {"anchoredPosition", Controller::Property::AnchoredPosition},
      {"rotation", Controller::Property::Rotation}, {"alpha", Controller::Property::Alpha},
      {"color", Controller::Property::Color},       {"fillAmount", Controller::Property::FillAmount},
      {"active", Controller::Property::Active}};
  for (auto& [name, prop] : names) {
    if (n == name) {
      p = prop;
      return true;
    }
  }
  return false;
}
}  // namespace

// Always returns a controller, never null. A value of the wrong type throws and ends the parse:
// states finished before it stay, while the state being read and everything after it are left out.
std::shared_ptr<const Controller> Controller::Parse(const nlohmann::json& j, std::string_view source) {
  auto c = std::make_shared<Controller>();
  c->description = std::make_shared<const nlohmann::json>(j);
  if (!j.is_object()) {
    Log::Error("Animator controller {} is not a JSON object", source);
    return c;
  }
  try {
    if (auto it = j.find("parameters"); it != j.end() && it->is_object()) {
      // A parameter that is not a boolean is still declared, but starts as false.
      for (auto p = it->begin(); p != it->end(); ++p) c->parameters.emplace_back(p.key(), p->is_boolean() && p->get<bool>());
    }
    if (auto it = j.find("states"); it != j.end() && it->is_array()) {
      for (const auto& sj : *it) {
        State s;
        s.name = sj.value("name", std::string());
        s.length = std::max(0.0f, sj.value("length", 0.0f));
        s.loop = sj.value("loop", false);
        if (auto cv = sj.find("curves"); cv != sj.end() && cv->is_array()) {
          for (const auto& cj : *cv) {
            Curve curve;
            curve.path = cj.value("path", std::string());
            if (!PropertyByName(cj.value("property", std::string()), curve.property)) {
              Log::Error("Animator controller {}: state {} animates an unknown property \"{}\"", source, s.name,
                         cj.value("property", std::string()));
              continue;
            }
            for (const auto& k : cj.value("keys", nlohmann::json::array())) {
              if (!k.is_array() || k.size() < 2) continue;
              curve.times.push_back(k[0].get<float>());
              glm::vec4 v(0.0f);
              // A key is its time followed by one to four values: [0.3, 1] gives time 0.3 and
              // width 1. Components not given stay 0, and values past the fourth are ignored. The
              // width belongs to the curve, so the last key read sets it.
              curve.width = std::min<int>(4, static_cast<int>(k.size()) - 1);
              for (int i = 0; i < curve.width; ++i) v[i] = k[static_cast<size_t>(i) + 1].get<float>();
              curve.values.push_back(v);
            }
            // Curves without a usable key are dropped here. Apply relies on this when it takes the
            // first or last value.
            if (!curve.times.empty()) s.curves.push_back(std::move(curve));
          }
        }
        if (auto tr = sj.find("transitions"); tr != sj.end() && tr->is_array()) {
          for (const auto& tj : *tr) {
            Transition t;
            t.to = tj.value("to", std::string());
            t.parameter = tj.value("when", std::string());
            t.is = tj.value("is", true);
            t.atEnd = tj.value("atEnd", false);
            s.transitions.push_back(std::move(t));
          }
        }
        c->states.push_back(std::move(s));
      }
    }
    if (auto it = j.find("default"); it != j.end() && it->is_string()) {
      // FindState gives -1 for an unknown name, which becomes 0, the first state. The index is
      // also 0 when there are no states at all, so code entering the default state checks for an
      // empty list first.
      c->defaultState = std::max(0, c->FindState(it->get<std::string>()));
    }
  } catch (const std::exception& e) {
    Log::Error("Animator controller {} is malformed: {}", source, e.what());
  }
  return c;
}

// Each path is parsed once and its controller stays cached for the rest of the run. A missing file
// is not cached, so a later call tries it again.
std::shared_ptr<const Controller> Controller::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<const Controller>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  const nlohmann::json* j = Assets::LoadJson(std::string(path) + ".json");
  if (!j) return nullptr;
  auto parsed = Parse(*j, path);
  // Parse hands out a const controller, so the path is set on a copy, and that copy is the one
  // cached and shared.
  auto c = std::make_shared<Controller>(*parsed);
  c->path = std::string(path);
  cache[std::string(path)] = c;
  return c;
}

// ---- Animator ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  bools_.clear();
  state_ = -1;
  if (!controller_) return;
  // bools_ runs parallel to the controller's parameters: the same index means the same parameter,
  // and SetBool and GetBool depend on it.
  for (const auto& p : controller_->parameters) bools_.push_back(p.second);
  if (!controller_->states.empty()) Enter(controller_->defaultState, 0.0f);
}

void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
}

// An unknown state is logged and the current one keeps playing. The fraction is clamped to 0–1, so
// 0.5 of a 0.3 second clip starts at 0.15. The values are applied at once instead of at the next
// LateUpdate.
void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_) return;
  int s = controller_->FindState(state);
  if (s < 0) {
    Log::Warn("Animator on \"{}\" has no state \"{}\"", gameObject().name, state);
    return;
  }
  Enter(s, controller_->states[static_cast<size_t>(s)].length * std::clamp(normalizedTime, 0.0f, 1.0f));
  Apply();
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!controller_) return;
  for (size_t i = 0; i < controller_->parameters.size(); ++i) {
    if (controller_->parameters[i].first == name) {
      bools_[i] = value;
      return;
    }
  }
  Log::Warn("Animator on \"{}\" has no parameter \"{}\"", gameObject().name, name);
}

// An undeclared name reads as false without a log, so a transition that waits for false on it
// counts as met.
bool Animator::GetBool(std::string_view name) const {
  if (!controller_) return false;
  for (size_t i = 0; i < controller_->parameters.size(); ++i) {
    if (controller_->parameters[i].first == name) return bools_[i];
  }
  return false;
}

bool Animator::HasState(std::string_view name) const { return controller_ && controller_->FindState(name) >= 0; }

float Animator::GetClipLength(std::string_view state) const {
  if (!controller_) return 0.0f;
  int s = controller_->FindState(state);
  return s < 0 ? 0.0f : controller_->states[static_cast<size_t>(s)].length;
}

const std::string& Animator::currentState() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

// Not clamped or wrapped: time_ keeps growing past the length, so a looping 0.3 second clip at
// 0.75 gives 2.5. A state of zero length counts as finished and gives 1.
float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0f;
  float len = controller_->states[static_cast<size_t>(state_)].length;
  return len > 0.0f ? time_ / len : 1.0f;
}

// Only the state and its time are reset. The parameters keep their values, so the next Advance may
// leave the default state straight away.
void Animator::OnEnable() {
  // Switching an animator on starts it over from its default state.
  if (controller_ && !controller_->states.empty()) Enter(controller_->defaultState, 0.0f);
}

void Animator::LateUpdate() { Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  time_ += std::max(dt, 0.0f);
  // At most a few switches a frame: a cycle of transitions cannot hang the frame.
  for (int hop = 0; hop < 4; ++hop) {
    const auto& s = controller_->states[static_cast<size_t>(state_)];
    // A looping state never ends, so its atEnd transitions do not fire. A state of zero length has
    // ended as soon as it is entered.
    bool ended = !s.loop && time_ >= s.length;
    int next = -1;
    bool atEnd = false;
    // The first transition that holds and names an existing state wins, so their order in the data
    // is their priority. One with both atEnd and a parameter needs both; one with neither is
    // skipped.
    for (const auto& t : s.transitions) {
      if (t.atEnd && !ended) continue;
      if (!t.parameter.empty() && GetBool(t.parameter) != t.is) continue;
      if (t.parameter.empty() && !t.atEnd) continue;
      next = controller_->FindState(t.to);
      atEnd = t.atEnd;
      if (next >= 0) break;
    }
    if (next < 0) break;
    // The state leaves with its last values in place. Time past its end carries into a state that
    // follows at the end; a parameter switch starts the next state from its beginning.
    Apply();
    // With a length of 0.3 and time_ at 0.35, the next state starts at 0.05. The loop then checks
    // that state too, so a long frame can pass through several short ones.
    Enter(next, atEnd ? time_ - s.length : 0.0f);
  }
  Apply();
}

// Needs a controller and a valid state_, which the callers check first.
void Animator::Apply() {
  const auto& s = controller_->states[static_cast<size_t>(state_)];
  // A loop wraps, so 0.75 in a 0.3 second clip shows 0.15; other clips hold at their length.
  float t = s.loop && s.length > 0.0f ? std::fmod(time_, s.length) : std::min(time_, s.length);
  for (const auto& c : s.curves) {
    Transform* target = c.path.empty() ? &transform() : transform().Find(c.path);
    // k is the first key later than t, which requires the keys to be in ascending time. With keys
    // 0.1 at 0 and 1 at 0.3, t = 0.15 gives k = 1, f = 0.5 and the value 0.55. Of two keys at the
    // same time the later one counts from that moment on, which makes a step.
    if (!target) continue;
    // Linear between keys, held before the first and after the last.
    size_t k = std::upper_bound(c.times.begin(), c.times.end(), t) - c.times.begin();
    glm::vec4 v;
    if (k == 0) {
      v = c.values.front();
    } else if (k >= c.times.size()) {
      v = c.values.back();
    } else {
      float span = c.times[k] - c.times[k - 1];
      float f = span > 0.0f ? (t - c.times[k - 1]) / span : 1.0f;
      v = c.values[k - 1] + (c.values[k] - c.values[k - 1]) * f;
    }
    GameObject& o = target->gameObject();
    using P = AnimatorController::Property;
    switch (c.property) {
      // A single value scales all axes alike.
      case P::Scale: target->SetLocalScale(c.width == 1 ? glm::vec3(v.x) : glm::vec3(v)); break;
      case P::Position: target->SetLocalPosition(glm::vec3(v)); break;
      case P::AnchoredPosition:
        if (auto* rt = o.GetComponent<RectTransform>()) rt->SetAnchoredPosition(glm::vec2(v));
        break;
      case P::Rotation: target->SetLocalEulerAngles(c.width == 1 ? glm::vec3(0, 0, v.x) : glm::vec3(v)); break;
      case P::Alpha:
        if (auto* g = o.GetComponent<CanvasGroup>()) {
          g->alpha = v.x;
        } else if (auto* gr = o.GetComponent<Graphic>()) {
          gr->color.a = v.x;
        }
        break;
      case P::Color:
        // A colour given with three values is opaque.
        if (auto* gr = o.GetComponent<Graphic>()) gr->color = Color(v.x, v.y, v.z, c.width >= 4 ? v.w : 1.0f);
        break;
      case P::FillAmount:
        if (auto* img = o.GetComponent<Image>()) img->fillAmount = v.x;
        break;
      // Curves are interpolated here too, so between keys 0 and 1 the object switches on just past
      // halfway.
      case P::Active: o.SetActive(v.x > 0.5f); break;
    }
  }
}

}  // namespace engine
