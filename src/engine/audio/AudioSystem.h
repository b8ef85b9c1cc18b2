#pragma once
// Sound output on SDL2_mixer: the device, the mixer channels, loaded clips and the master volume.
//
// The system starts on first use (any world reaches it with GetOrAddSystem, which the audio
// components do). A window opens the default device; when none opens, SDL's dummy driver takes over
// and the game plays silently after one log line; it never fails for want of a sound card. There,
// clips play in real time on the mixer's own thread, whatever the game clock does.
//
// A headless world opens no device at all: a device's mixer thread costs CPU every frame and time
// to join at exit, and nobody listens. Its channels are kept here instead and run on the run's
// clock, so a sound starts, pauses and ends as the simulated time says.
//
// Clips are loaded by resource path without extension ("Audio/shoot1" finds Audio/shoot1.wav or
// Audio/shoot1.ogg in the asset folders), once, and kept for the life of the world. A missing
// clip logs one line and loads as nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;

// A sound decoded into the device's format, shared by every source that plays it.
class AudioClip final : public Object {
 public:
  AudioClip(std::string name, Mix_Chunk* chunk, float length);
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  Mix_Chunk* chunk() const { return chunk_; }

  // Loads through the current world's audio system; nullptr when missing (logged once per path).
  static AudioClip* Load(std::string_view path);

 private:
  std::string name_;
  Mix_Chunk* chunk_;
  float length_;
};

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem() = default;
  ~AudioSystem() override;
  // Opens the device: the dummy driver in a headless world.
  void OnAdded() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current world's audio, added (and the device opened) on first use; nullptr without a world.
  static AudioSystem* Current();

  // True when not even the dummy driver opened: clips load as silence and nothing plays.
  bool silent() const { return silent_; }
  // SDL's driver name, or "simulated" for a headless world's own channels.
  const std::string& driver() const { return driver_; }
  bool simulated() const { return simulated_; }

  // What the mixer holds, whichever plays it: channels sounding or paused, channels paused, one
  // channel's volume (0–128; -1 when it holds no sound) and the master volume applied.
  int ChannelsPlaying() const;
  int ChannelsPaused() const;
  int ChannelVolume(int channel) const;
  int channelCount() const { return static_cast<int>(channelOwner_.size()); }
  int appliedMasterVolume() const;

  AudioClip* LoadClip(std::string_view path);

  // 0–1. Heard only while at least one enabled AudioListener exists and the application is in front.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  int listenerCount() const { return listeners_; }

  // One playing sound on one mixer channel. A channel reused by another voice no longer counts
  // as this voice's, so a stale voice never reports someone else's sound.
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    float scale = 1.0f;  // the one-shot volume scale
    int appliedVolume = -1;
  };
  bool StartVoice(Voice& voice, const AudioClip& clip, bool loop, float volume);
  bool VoiceActive(const Voice& voice) const;   // playing or paused
  bool VoicePlaying(const Voice& voice) const;  // playing and not paused
  void PauseVoice(const Voice& voice);
  void ResumeVoice(const Voice& voice);
  void StopVoice(Voice& voice);
  void SetVoiceVolume(Voice& voice, float volume);

  // Used by the components.
  void AddListener();
  void RemoveListener();
  void Register(AudioSource& source);

  // Starts delayed plays that are due and carries volume and mute changes to the mixer.
  void OnInput() override;
  bool RunsWhileSuspended() const override { return true; }

 private:
  bool Open();
  int FreeChannel();
  void ApplyMasterVolume();
  double Now() const;
  bool Mixing() const { return simulated_ || opened_; }  // channels exist, on a device or simulated
  // One mixer channel, on the device or simulated.
  bool Playing(int ch) const;
  bool Paused(int ch) const;
  void Halt(int ch);

  // A headless channel: it sounds until `endAt` on the run's clock (for ever when looping).
  struct SimChannel {
    bool playing = false;
    bool paused = false;
    double endAt = 0.0;
    double leftWhenPaused = 0.0;
    int volume = 128;
  };

  bool opened_ = false;
  bool simulated_ = false;
  int simMaster_ = 0;
  std::vector<SimChannel> sim_;
  bool silent_ = false;
  std::string driver_;
  float masterVolume_ = 1.0f;
  int listeners_ = 0;
  bool away_ = false;  // the application is in the background or minimised
  uint64_t nextSerial_ = 1;
  std::vector<uint64_t> channelOwner_;  // voice serial per mixer channel, 0 when free
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // nullptr: known missing
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
