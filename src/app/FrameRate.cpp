/*
 * Builds a debug label on its own canvas and refreshes its text every frame with an averaged rate.
 * Update counts frames and sums unscaled time; once the sum passes the measuring window it divides
 * the two and starts over, so the number shown holds still between windows.
 */
#include "app/FrameRate.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectBuilder.h"
#include "engine/ui/Canvas.h"

FrameRate& FrameRate::Create(engine::World& world) {
  engine::GameObject& o = world.CreateGameObject("FrameRate");
  world.DontDestroyOnLoad(o);
  return o.AddComponent<FrameRate>();
}

void FrameRate::Awake() {
  // The label sits where the overlay always drew it: 100 px from the left, its top 1200 px from the top
  // of the frame, 200 × 200, orange, size 40, no background.
  nlohmann::json node = {
      {"name", "FpsCanvas"},
      {"components", {{{"type", "Canvas"}, {"sortingOrder", 1000}}, {{"type", "RectTransform"}}}},
      {"children",
       {{{"name", "Label"},
         {"components",
          {{{"type", "RectTransform"},
            {"anchorMin", {0, 1}},
            {"anchorMax", {0, 1}},
            {"pivot", {0, 1}},
            {"sizeDelta", {200, 200}},
            {"anchoredPosition", {100, -1200}}},
           {{"type", "Text"}, {"fontSize", 40}, {"color", "#FF8000"}, {"alignment", "UpperLeft"}, {"horizontalOverflow", "Overflow"}, {"raycastTarget", false}}}}}}}};
  engine::GameObject* canvas = engine::Instantiate(gameObject().world(), node, &transform());
  if (canvas) label_ = canvas->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
}

void FrameRate::Update() {
  m_FrameCount++;
  timePassed += engine::Time::unscaledDeltaTime();
  // With the default window of 2 seconds, 121 frames over 2.02 s show as 59.90. The label reads
  // 0.00 until the first window closes. Unscaled time keeps the rate right while game time is
  // slowed or stopped.
  if (timePassed > fpsMeasuringDelta) {
    m_FPS = static_cast<float>(m_FrameCount) / timePassed;
    timePassed = 0.0f;
    m_FrameCount = 0;
  }
  if (label_) label_->text = fmt::format("FPS: {:.2f}", m_FPS);
}
