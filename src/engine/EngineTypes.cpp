/*
 * Describes the audio components to the type registry, so that their fields can be read from and
 * written to JSON, and runs this after the render and physics registrations.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/RegisterTypes.h"

namespace engine {

namespace {
void RegisterAudioTypes() {
  auto& types = TypeRegistry::Global();
  types.Register<AudioSource>("AudioSource")
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      // Clips are written by resource path ("Audio/bgm").
      .Property(
          "clip",
          [](AudioSource& s, const nlohmann::json& j, BuildContext&) {
            // Anything but a string, null included, clears the clip.
            s.clip = j.is_string() ? AudioClip::Load(j.get<std::string>()) : nullptr;
          },
          [](const AudioSource& s, WriteContext&) -> nlohmann::json {
            // A clip's name is the path it was loaded by, so the written value finds the same clip
            // when read back.
            return s.clip ? nlohmann::json(s.clip->name()) : nlohmann::json(nullptr);
          });
  types.Register<AudioListener>("AudioListener");
}
}  // namespace

void RegisterEngineTypes() {
  RegisterRenderTypes();
  RegisterPhysicsTypes();
  RegisterAudioTypes();
}

}  // namespace engine
