/*
 * Ties the engine's component types to the names and JSON values they have in files.
 * RegisterRenderTypes takes a builder per type from the global TypeRegistry; plain members go
 * through Field, while values that need a conversion, a setter call or a check go through Property
 * with one lambda to read and one to write. The templates above it build such pairs for enums,
 * RectTransform vectors and bool accessors. The two lambdas of a property have to agree on the
 * format, because what one writes the other loads.
 */
#include "engine/render/RegisterTypes.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/demo/EngineDemo.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Written in short form: time 0.5 and count 20 become [0.5, 20]. nlohmann finds this pair by
// argument-dependent lookup through Burst, so both functions must stay in namespace engine and not
// move into the unnamed namespace below.
void to_json(nlohmann::json& j, const ParticleSystem::Burst& b) { j = nlohmann::json::array({b.time, b.count}); }
void from_json(const nlohmann::json& j, ParticleSystem::Burst& b) {
  // Two forms are read. An array needs both entries, as at() throws when one is missing. An object
  // may leave out either key and then gets the same defaults as the struct, so {"time": 2} means
  // 10 particles at second 2. A value that is neither makes value() throw.
  if (j.is_array()) {
    b.time = j.at(0).get<float>();
    b.count = j.at(1).get<int>();
  } else {
    b.time = j.value("time", 0.0f);
    b.count = j.value("count", 10);
  }
}

namespace {

// Enums are written by name in files.
template <class T, class E, size_t N>
void EnumField(TypeBuilder<T>& b, std::string name, E T::*member, const std::array<const char*, N>& names) {
  // The position in `names` is the enumerator's value, so the list must follow the enum's order
  // and the enum must count up from 0 without gaps. The lambdas capture by value because they
  // outlive this call. The writer indexes `names` directly, which requires a value below N.
  b.Property(
      name,
      [member, names, name](T& c, const nlohmann::json& j, BuildContext& ctx) {
        if (j.is_string()) {
          for (size_t i = 0; i < N; ++i) {
            if (j.get_ref<const std::string&>() == names[i]) {
              c.*member = static_cast<E>(i);
              return;
            }
          }
        }
        // Reached by an unknown name and also by a value that is not a string, such as the enum's
        // number. The member keeps what it held, and loading goes on.
        Log::Error("Bad value for {}: {} is not one of its names", ctx.currentField, j.dump());
      },
      [member, names](const T& c, WriteContext&) { return nlohmann::json(names[static_cast<size_t>(c.*member)]); });
}

template <class T>
void RectProperty(TypeBuilder<RectTransform>& b, const char* name, glm::vec2 (RectTransform::*get)() const,
                  void (RectTransform::*set)(const glm::vec2&)) {
  // The method pointers are captured by value, so the lambdas stay valid after this function
  // returns. Loading runs the same setter that code calls, not a write to a member behind its
  // back.
  b.Property(
      name, [set](RectTransform& r, const nlohmann::json& j, BuildContext&) { (r.*set)(j.get<glm::vec2>()); },
      [get](const RectTransform& r, WriteContext&) { return nlohmann::json((r.*get)()); });
}

template <class T>
void BoolProperty(TypeBuilder<T>& b, const char* name, bool (T::*get)() const, void (T::*set)(bool)) {
  // The same scheme for a bool behind a getter and a setter. get<bool>() throws for anything but
  // true or false, so 1 or "true" in a file is not accepted.
  b.Property(
      name, [set](T& c, const nlohmann::json& j, BuildContext&) { (c.*set)(j.get<bool>()); },
      [get](const T& c, WriteContext&) { return nlohmann::json((c.*get)()); });
}

// Rows from the top, columns from the left: the index is 3 * row + column, so LowerCenter is 3 * 2
// + 1 = 7. TextMesh::anchor and Text::alignment both use this list, so a change to its order
// affects the two of them.
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                 "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
// In the order of FontStyle: Normal is 0, Bold is 1.
constexpr std::array<const char*, 2> kStyles = {"Normal", "Bold"};

}  // namespace

// The strings are the file format, the member pointers just say where a value goes. A C++ member
// can be renamed while its string stays, but changing a string cuts off the files that use the old
// one.
void RegisterRenderTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work, not after it, so a call that comes back in during registration returns at
  // once and nothing is registered twice.
  done = true;
  TypeRegistry& reg = TypeRegistry::Global();

  reg.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor);

  reg.Register<BoxRenderer>("BoxRenderer")
      .Field("sortingOrder", &BoxRenderer::sortingOrder)
      .Field("size", &BoxRenderer::size)
      .Field("color", &BoxRenderer::color)
      .Field("sprite", &BoxRenderer::sprite)
      .Field("shaded", &BoxRenderer::shaded);

  reg.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("billboard", &SpriteRenderer::billboard);

  // The builder is kept in a variable here, and for other types with special properties, because
  // EnumField and its siblings take it by non-const reference after the chain of plain fields.
  auto textMesh = reg.Register<TextMesh>("TextMesh");
  textMesh.Field("sortingOrder", &TextMesh::sortingOrder)
      .Field("text", &TextMesh::text)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("color", &TextMesh::color)
      .Field("billboard", &TextMesh::billboard);
  EnumField(textMesh, "anchor", &TextMesh::anchor, kAnchors);
  EnumField(textMesh, "fontStyle", &TextMesh::fontStyle, kStyles);

  // Settings only: the ring of points is runtime state and is not written to files.
  reg.Register<TrailRenderer>("TrailRenderer")
      .Field("sortingOrder", &TrailRenderer::sortingOrder)
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("maxPoints", &TrailRenderer::maxPoints);

  // As with the trail, live particles, elapsed time and the playing state are left out, so a file
  // describes how the system is set up and not a moment of its run.
  auto particles = reg.Register<ParticleSystem>("ParticleSystem");
  particles.Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("radius", &ParticleSystem::radius)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("sprite", &ParticleSystem::sprite);
  // In the order of Shape: "Cone" matches at i = 1, which casts to Shape::Cone.
  EnumField(particles, "shape", &ParticleSystem::shape, std::array<const char*, 2>{"Sphere", "Cone"});

  auto rect = reg.Register<RectTransform>("RectTransform");
  // The order of these calls does not decide the order in which a file's values are applied, since
  // fields are read in name order: the anchors come before anchoredPosition, then pivot, then
  // sizeDelta.
  RectProperty<RectTransform>(rect, "anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  RectProperty<RectTransform>(rect, "anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  RectProperty<RectTransform>(rect, "pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  RectProperty<RectTransform>(rect, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  RectProperty<RectTransform>(rect, "anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);

  reg.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder).Field("referenceResolution", &Canvas::referenceResolution);
  auto group = reg.Register<CanvasGroup>("CanvasGroup");
  group.Field("alpha", &CanvasGroup::alpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // These two are accessors on CanvasGroup, unlike alpha and blocksRaycasts, so they need the
  // setter route.
  BoolProperty(group, "interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
  BoolProperty(group, "ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);

  // Has no file fields; registering it makes the name known.
  reg.Register<RectMask2D>("RectMask2D");
  reg.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);

  auto image = reg.Register<Image>("Image");
  image.Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
  // The file key is "imageType" although the member is called type.
  EnumField(image, "imageType", &Image::type, std::array<const char*, 3>{"Simple", "Sliced", "Filled"});
  EnumField(image, "fillMethod", &Image::fillMethod, std::array<const char*, 3>{"Horizontal", "Vertical", "Radial360"});
  // Fields are read in name order: "nativeSize" and "sprite" each finish the job, whichever comes last.
  image.Property(
      "sprite",
      [](Image& i, const nlohmann::json& j, BuildContext& ctx) {
        FieldCodec<Sprite>::Read(i.sprite, j, ctx);
        // "nativeSize" sorts before "sprite", so in a file with both the flag is already set here
        // and this call is the one that sees the new sprite. The flag stays on the image, so a
        // sprite read later without "nativeSize" is sized too.
        if (i.nativeSizeOnLoad) i.SetNativeSize();
      },
      [](const Image& i, WriteContext& ctx) { return FieldCodec<Sprite>::Write(i.sprite, ctx); });
  image.Property(
      "nativeSize",
      [](Image& i, const nlohmann::json& j, BuildContext&) {
        // Anything but a literal true switches the flag off without a message. Switching it off
        // leaves the current size alone.
        i.nativeSizeOnLoad = j.is_boolean() && j.get<bool>();
        if (i.nativeSizeOnLoad) i.SetNativeSize();
      },
      [](const Image& i, WriteContext&) { return nlohmann::json(i.nativeSizeOnLoad); });

  auto text = reg.Register<Text>("Text");
  text.Field("color", &Text::color)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
  text.Property(
      "resizeTextMinSize",
      [](Text& t, const nlohmann::json& j, BuildContext& ctx) {
        // The type test comes first so that get is not called on a string, and 24.0 is refused as
        // a float. The range is tested in 64 bits, before narrowing: 4294967300 would otherwise
        // shrink to 4 and pass.
        if (j.is_number_integer() && j.get<int64_t>() >= 1 && j.get<int64_t>() <= 512) {
          t.resizeTextMinSize = j.get<int>();
        } else {
          Log::Error("Bad value for {}: {} is not a size from 1 to 512", ctx.currentField, j.dump());
        }
      },
      [](const Text& t, WriteContext&) { return nlohmann::json(t.resizeTextMinSize); });
  EnumField(text, "alignment", &Text::alignment, kAnchors);
  EnumField(text, "fontStyle", &Text::fontStyle, kStyles);
  EnumField(text, "horizontalOverflow", &Text::horizontalOverflow, std::array<const char*, 2>{"Wrap", "Overflow"});

  reg.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("targetGraphic", &Button::targetGraphic);

  reg.Register<InputField>("InputField")
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("caret", &InputField::caret)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("caretBlinkRate", &InputField::caretBlinkRate);

  auto animator = reg.Register<Animator>("Animator");
  EnumField(animator, "updateMode", &Animator::updateMode, std::array<const char*, 2>{"Normal", "UnscaledTime"});
  animator.Property(
      "controller",
      [](Animator& a, const nlohmann::json& j, BuildContext& ctx) {
        // A string is the path of a controller, an object is a controller described in place, and
        // any other value, null included, removes the controller without a message.
        if (j.is_string()) {
          a.SetController(AnimatorController::Load(j.get<std::string>()));
        } else if (j.is_object()) {
          a.SetController(AnimatorController::Parse(j, ctx.currentField));
        } else {
          a.SetController(nullptr);
        }
      },
      [](const Animator& a, WriteContext&) {
        // The mirror of the reader. A path wins over a description, so a shared controller is
        // written as a reference and not copied into the file; with neither, null reads back as no
        // controller. The explicit json(nullptr) gives the lambda one return type throughout.
        const AnimatorController* c = a.controller();
        if (!c) return nlohmann::json(nullptr);
        if (!c->path.empty()) return nlohmann::json(c->path);
        return c->description ? *c->description : nlohmann::json(nullptr);
      });

  // Inside the same once-only guard as the types above.
  RegisterEngineDemo();
}

}  // namespace engine
