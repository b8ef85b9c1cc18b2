// The UI toolkit: layout rectangles, the UI ray cast, layouts from files, buttons under a finger.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/render/RegisterTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "harness/AssetFolder.h"
#include "harness/Fingers.h"

using namespace engine;
using nlohmann::json;

namespace {

// Shared base of the tests below. gtest builds a new fixture for each test, so each one starts
// with its own world and no objects left over from another.
class Ui : public testing::Test {
 protected:
  // Runs again for each test in the same process, before Build turns component names such as
  // "Image" into objects.
  void SetUp() override { RegisterRenderTypes(); }

  // Uses EXPECT because ASSERT needs a function that returns void. Malformed JSON never reaches
  // the null check: json::parse throws and gtest reports the test as failed.
  GameObject& Build(const char* text) {
    GameObject* root = Instantiate(*w, json::parse(text));
    EXPECT_NE(root, nullptr);
    return *root;
  }
  // The path is relative to root and leaves out root's own name: "Panel/Stretch", not
  // "Canvas/Panel/Stretch". World-wide lookups through w->Find do start with the root's name.
  template <class T>
  T& At(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->gameObject().GetComponent<T>();
  }

  harness::TestWorld w;
};

// Worked from the JSON: Stretch spans its parent, and its negative sizeDelta shrinks it to 400 -
// 20 = 380 by 600 - 40 = 560. TopLeft hangs from the panel's corner (160, 940); its pivot is its
// own top left, so that point lands on (170, 935) and the 50 × 30 box extends right and down from
// there.
TEST_F(Ui, RectanglesFollowAnchorsPivotsAndTheirParentsSize) {
  GameObject& canvas = Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [400, 600] } ], "children": [
      { "name": "Stretch", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40] } ] },
      { "name": "TopLeft", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                              "sizeDelta": [50, 30], "anchoredPosition": [10, -5] } ] } ] } ] })");
  struct Case {
    const char* path;
    glm::vec2 min, max;  // screen corners
  };
  // The panel is centred on the screen (360, 640) at 400 × 600.
  const Case before[] = {{"Panel", {160, 340}, {560, 940}},
                         {"Panel/Stretch", {170, 360}, {550, 920}},
                         {"Panel/TopLeft", {170, 905}, {220, 935}}};
  // At 600 wide the panel runs from 360 - 300 = 60 to 660. Stretch becomes 600 - 20 = 580 wide,
  // while TopLeft keeps its 50 and moves left by 100 with the corner. The heights do not change.
  const Case after[] = {{"Panel", {60, 340}, {660, 940}},
                        {"Panel/Stretch", {70, 360}, {650, 920}},
                        {"Panel/TopLeft", {70, 905}, {120, 935}}};
  // Two opposite corners are enough to fix an unrotated rectangle: index 0 is the lower left and
  // index 2 the upper right, with y pointing up.
  auto check = [&](const Case& c) {
    glm::vec3 corners[4];
    At<RectTransform>(canvas, c.path).GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.min.x, 1e-3f) << c.path;
    EXPECT_NEAR(corners[0].y, c.min.y, 1e-3f) << c.path;
    EXPECT_NEAR(corners[2].x, c.max.x, 1e-3f) << c.path;
    EXPECT_NEAR(corners[2].y, c.max.y, 1e-3f) << c.path;
  };
  for (const Case& c : before) check(c);
  // Widening the panel carries its children: the stretched one grows, the corner one stays in its corner.
  At<RectTransform>(canvas, "Panel").SetSizeDelta({600, 600});
  for (const Case& c : after) check(c);
  // The stored offset is measured from the anchor, so a parent's resize changes the world corners
  // but must not write back into this value.
  EXPECT_EQ(At<RectTransform>(canvas, "Panel/TopLeft").anchoredPosition(), glm::vec2(10, -5));
}

// Each sibling after Panel is there to be skipped for a different reason: inactive object,
// disabled image, a group that lets rays through, or lying away from the point. Hidden and Off
// cover the centre and come later in sibling order, so if their filter broke, their names would
// appear ahead of Panel.
TEST_F(Ui, RaycastReturnsTargetsTopmostFirstAndSkipsTheRest) {
  GameObject& canvas = Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [
      { "name": "Back", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "Image" } ] },
      { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] }, { "type": "Image" } ], "children": [
        { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "x", "raycastTarget": false } ] } ] },
      { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "Image" } ] },
      { "name": "Off", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "Image", "enabled": false } ] },
      { "name": "Ghosts", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "CanvasGroup", "blocksRaycasts": false } ],
        "children": [ { "name": "Ghost", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
      { "name": "Elsewhere", "components": [ { "type": "RectTransform", "sizeDelta": [50, 50], "anchoredPosition": [300, 0] }, { "type": "Image" } ] }
    ] })");
  // The layout declares no event system, so one must already exist once the canvas is built.
  // ASSERT stops the test here because the lambda below dereferences the pointer.
  EventSystem* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  // Turns the hits at a point into names in the order received, so comparing vectors checks order,
  // missing entries and duplicates at once. The hit list is new on each call, so results cannot
  // pile up.
  auto names = [&](glm::vec2 p) {
    std::vector<RaycastResult> hits;
    es->RaycastAll(p, hits);
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names({360, 640}), (V{"Panel", "Back"}));
  // x = 485 lies past Panel's right edge at 460 but before Back's at 510.
  EXPECT_EQ(names({360 + 125, 640}), (V{"Back"})) << "outside the panel, inside the back";
  EXPECT_EQ(names({20, 20}), V{});
  // Sibling order is draw order: the back moved last is on top.
  At<RectTransform>(canvas, "Back").transform().SetAsLastSibling();
  EXPECT_EQ(names({360, 640}), (V{"Back", "Panel"}));
  // A scaled-away element (a popped panel) catches nothing.
  At<RectTransform>(canvas, "Back").transform().SetLocalScale(glm::vec3(0.0f));
  // Back is still active and still the last sibling here; its zero scale alone takes it out of the
  // result.
  EXPECT_EQ(names({360, 640}), (V{"Panel"}));
}

// The asset folder has to be filled before the panel is instantiated, because the layout and the
// sprite it names are both looked up there by path.
TEST_F(Ui, LayoutFileLoadsWithNamesSpritesAndFields) {
  harness::AssetFolder assets;
  // Written with its extension, but the layout refers to it without one. The unequal sides, 48 and
  // 32, would expose a swapped width and height.
  assets.WritePng("UI/Sprite/icon_usd.png", 48, 32, 0x20C040FF);
  assets.Write("UI/ShopPanel.json", R"({ "name": "ShopPanel",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
    "children": [ { "name": "bg", "children": [
      { "name": "btn_get", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "UI/Sprite/icon_usd", "nativeSize": true },
                                           { "type": "Button", "interactable": false } ],
        "children": [ { "name": "Text", "components": [ { "type": "RectTransform" },
                                                         { "type": "Text", "text": "Get", "fontSize": 30, "alignment": "MiddleCenter" } ] } ] } ] } ] })");
  GameObject& canvas = Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ] })");
  // The path again drops the extension. Passing the canvas as parent is what makes the full path
  // "Canvas/ShopPanel/..." below resolve.
  GameObject* panel = Resources::Instantiate(*w, "UI/ShopPanel", &canvas.transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name, "ShopPanel");
  GameObject* btn = w->Find("Canvas/ShopPanel/bg/btn_get");
  ASSERT_NE(btn, nullptr);
  auto* image = btn->GetComponent<Image>();
  ASSERT_TRUE(image && image->sprite);
  // The layout gives this button no sizeDelta, so 48 × 32 can come only from the PNG's pixel size,
  // through nativeSize.
  EXPECT_EQ(btn->GetComponent<RectTransform>()->sizeDelta(), glm::vec2(48, 32)) << "native size";
  EXPECT_FALSE(btn->GetComponent<Button>()->interactable);
  auto* text = btn->transform().Find("Text")->gameObject().GetComponent<Text>();
  EXPECT_EQ(text->text, "Get");
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  // A loose lower bound: it shows that the text was measured without tying the test to exact glyph
  // widths.
  EXPECT_GT(text->preferredWidth(), 20.0f);
  // The panel stretches over the whole canvas.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->rect().size(), glm::vec2(720, 1280));
}

// A click needs both ends of the gesture on the button, so the table varies where the press and
// the release land. The label is no raycast target, which leaves the button's own image to take
// the touch.
TEST_F(Ui, AFingerClicksAButtonOnlyWhenItPressesAndReleasesOnIt) {
  GameObject& canvas = Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [
      { "name": "Other", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, 300] }, { "type": "Image" } ] },
      { "name": "Button", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" } ],
        "children": [ { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "Go", "raycastTarget": false } ] } ] } ] })");
  Button& button = At<Button>(canvas, "Button");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // The button covers x 260 … 460 and y 590 … 690 around the first point. The second is the centre
  // of Other, 300 higher, and the third is 140 to the right of the button, over nothing.
  const glm::vec2 on{360, 640}, other{360, 940}, beside{600, 640};
  struct Case {
    const char* what;
    glm::vec2 from, to;
    bool interactable;
    int clicks;
  };
  const Case cases[] = {
      {"tap on the button", on, on, true, 1},
      {"press elsewhere, release on the button", other, on, true, 0},
      {"press on the button, release elsewhere", on, beside, true, 0},
      {"press on empty screen, release on the button", beside, on, true, 0},
      {"tap on a button that is not interactable", on, on, false, 0},
  };
  for (const Case& c : cases) {
    // One listener serves the whole table, so the counter must restart or earlier clicks would
    // leak into later cases.
    clicks = 0;
    button.interactable = c.interactable;
    // Equal end points mean a tap; the other rows have to travel between press and release.
    if (c.from == c.to) {
      harness::Tap(w, c.from);
    } else {
      harness::Drag(w, c.from, c.to, 0.2f);
    }
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

// Both events wait in the queue before a frame runs. The press is handled in the first frame and
// the release is held for the second, so even the shortest tap is drawn as pressed for one frame.
TEST_F(Ui, AQuickTapInOneFrameStillClicksOnceAndThePressShows) {
  GameObject& canvas = Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [ { "name": "Button", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" } ] } ] })");
  Button& button = At<Button>(canvas, "Button");
  Image& image = At<Image>(canvas, "Button");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  InputSystem& in = harness::Fingers(w);
  // Down and up arrive between the same two frames.
  in.Push({PointerAction::Down, PointerSource::Mouse, 0, {360, 640}, 0});
  in.Push({PointerAction::Up, PointerSource::Mouse, 0, {360, 640}, 0});
  w.Step();
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(image.drawColor(), button.pressedColor);
  EXPECT_EQ(clicks, 0);
  // The release is handled here, and the click belongs to it rather than to the press.
  w.Step();
  EXPECT_EQ(clicks, 1);
  // One more frame shows that the tint has returned to normal and that the same tap does not click
  // twice.
  w.Step();
  EXPECT_EQ(image.drawColor(), button.normalColor);
  EXPECT_EQ(clicks, 1);
}

// Whether the button reacts depends on its own flag and on the groups above it, up to one that
// ignores its parents. The test changes those groups step by step and compares the button's
// answer, its tint and a real tap.
TEST_F(Ui, AButtonFollowsTheGroupsAboveItAndItsTintKeepsUp) {
  GameObject& canvas = Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
    "children": [
      { "name": "Panel", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" } ], "children": [
        { "name": "Inner", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" } ], "children": [
          { "name": "Button", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" },
                                              { "type": "Button" } ] } ] } ] },
      { "name": "Locked", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "interactable": false } ] } ] })");
  Button& button = At<Button>(canvas, "Panel/Inner/Button");
  Image& image = At<Image>(canvas, "Panel/Inner/Button");
  CanvasGroup& panel = At<CanvasGroup>(canvas, "Panel");
  CanvasGroup& inner = At<CanvasGroup>(canvas, "Panel/Inner");
  Transform& inside = canvas.transform().Find("Panel/Inner")->gameObject().transform();
  Transform& locked = canvas.transform().Find("Locked")->gameObject().transform();
  GameObject& panelObject = panel.gameObject();
  // Filled by one step and destroyed by the next, so those two must stay adjacent and in this
  // order. It dangles afterwards, and no later step may use it.
  CanvasGroup* added = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    bool interactable;
  };
  // The steps build on each other: each starts from the state the previous one left, so moving or
  // removing one changes what later rows should expect. For example, re-enabling the outer group
  // gives false again because it kept its interactable = false while disabled.
  const Step steps[] = {
      {"no group says no", [] {}, true},
      {"the outer group is switched off", [&] { panel.SetInteractable(false); }, false},
      {"the inner group ignores the outer one", [&] { inner.SetIgnoreParentGroups(true); }, true},
      {"the inner group listens again", [&] { inner.SetIgnoreParentGroups(false); }, false},
      {"the outer group is disabled", [&] { panel.SetEnabled(false); }, true},
      {"the outer group is enabled again", [&] { panel.SetEnabled(true); }, false},
      {"the outer group lets it through", [&] { panel.SetInteractable(true); }, true},
      {"the button moves under a locked group", [&] { button.transform().SetParent(&locked, false); }, false},
      {"the button moves back", [&] { button.transform().SetParent(&inside, false); }, true},
      {"a group is added above",
       [&] {
         // Panel already carries a group that says yes; this second one on the same object says
         // no, and a single refusal is enough.
         added = &panelObject.AddComponent<CanvasGroup>();
         added->SetInteractable(false);
       },
       false},
      {"that group is destroyed",  // at the end of the frame, so the tint follows a frame later
       [&] {
         w->Destroy(*added);
         w.Step();
       },
       true},
      // Disabled while its object is inactive: the group hears nothing, the button asks when it wakes.
      {"the outer group is switched off while hidden",
       [&] {
         // The frame after this lets the button settle as not interactable. The true expected at
         // the end must then come from a new query on waking, not from an old answer that happened
         // to match.
         panel.SetInteractable(false);
         w.Step();
         panelObject.SetActive(false);
         panel.SetEnabled(false);
         panelObject.SetActive(true);
       },
       true},
  };
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  for (const Step& s : steps) {
    s.act();
    // Gives the tint a frame to catch up with the change before the colour is compared.
    w.Step();
    EXPECT_EQ(button.IsInteractable(), s.interactable) << s.what;
    EXPECT_EQ(image.drawColor(), s.interactable ? button.normalColor : button.disabledColor) << s.what;
    // Just the step that parks the button under Locked skips the tap; its answer and tint have
    // already been checked above.
    if (!button.transform().IsChildOf(locked)) {
      clicks = 0;
      harness::Tap(w, {360, 640});
      EXPECT_EQ(clicks, s.interactable ? 1 : 0) << s.what;
    }
  }
}

}  // namespace

namespace {

// Sums the triangle areas of an indexed mesh. Overlapping triangles count twice, so a fill that
// covers a spot more than once shows up as too much area. The bound is written as i + 2 < size
// because size - 2 would wrap around on an empty mesh.
float MeshArea(const UiMesh& m) {
  float a = 0.0f;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
              r = m.vertices[m.indices[i + 2]].position;
    // Half the cross product of two edges; abs makes the winding irrelevant. Corners (0, 0), (100,
    // 0), (100, 50) give |100 · 50 - 100 · 0| / 2 = 2500.
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// No canvas and no frame are needed: the mesh is requested directly from the image after its
// fields are set. The full rectangle is 200 × 100 = 20000, so a horizontal 0.25 must cover 5000.
TEST_F(Ui, FilledImagesCoverTheirFillAmountOfTheRectangle) {
  GameObject& o = Build(R"({ "name": "Bar", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] },
                                                             { "type": "Image", "imageType": "Filled" } ] })");
  Image& image = *o.GetComponent<Image>();
  struct Case {
    FillMethod method;
    int origin;
    float amount;
  };
  const Case cases[] = {{FillMethod::Horizontal, 0, 0.25f}, {FillMethod::Horizontal, 1, 0.6f}, {FillMethod::Vertical, 1, 0.3f},
                        {FillMethod::Radial360, 0, 0.125f}, {FillMethod::Radial360, 2, 0.5f}, {FillMethod::Radial360, 1, 1.0f},
                        {FillMethod::Horizontal, 0, 0.0f}};
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    // A new mesh for each case, so triangles from an earlier fill cannot add to the sum.
    UiMesh mesh;
    image.PopulateMesh(mesh);
    // A radial fill sweeps angles, not area: on a 2:1 rectangle only the half and full turns
    // cover exactly that share of the area; the eighth from the bottom covers 1/16.
    float expected = c.amount;
    // An eighth turn is 45° from the centre. With 50 down to the bottom edge, the ray meets that
    // edge 50 to the side, giving a triangle of 50 · 50 / 2 = 1250, which is 20000 / 16. The exact
    // float comparison works because 0.125 has an exact binary form.
    if (c.method == FillMethod::Radial360 && c.amount == 0.125f) expected = 1.0f / 16.0f;
    EXPECT_NEAR(MeshArea(mesh), expected * 200 * 100, 1.0f) << static_cast<int>(c.method) << "/" << c.origin << "/" << c.amount;
  }
  // The horizontal fill from the right keeps the right edge.
  image.fillMethod = FillMethod::Horizontal;
  // Area alone cannot tell which side was filled. The rectangle runs from -100 to 100 around its
  // pivot, so half a fill from the right starts at x = 0, while one from the left would start at
  // -100.
  image.fillOrigin = 1;
  image.fillAmount = 0.5f;
  UiMesh mesh;
  image.PopulateMesh(mesh);
  // Starts far above any vertex, so an empty mesh would leave 1e9 here and fail the check rather
  // than pass it.
  float minX = 1e9f;
  for (auto& v : mesh.vertices) minX = std::min(minX, v.position.x);
  EXPECT_NEAR(minX, 0.0f, 1e-3f);
}

}  // namespace
