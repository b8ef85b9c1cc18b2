#pragma once
// Audio components: a source plays clips, a listener makes the mix heard and holds the master
// volume. Both reach the world's AudioSystem on creation.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  Ref<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;  // play `clip` whenever the source is enabled
  float volume = 1.0f;      // 0–1; changes reach a playing sound within a frame
  bool mute = false;

  // Plays `clip` from its start (a paused source resumes instead, unless its clip was changed since).
  // A disabled source plays nothing.
  void Play();
  // Plays `clip` after `seconds` of real time; the game's time scale does not hold it back.
  // The source counts as playing while it waits.
  void PlayDelayed(float seconds);
  // Plays `clip` once on top of whatever the source plays, at volume × `volumeScale`. Stop, Pause,
  // mute and volume apply to it as to the main sound.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  // Called each frame by the audio system.
  void Tick(double now);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float Effective(float scale) const;
  double Now() const;
  void StartMain();  // `clip` on the main voice, now

  // Systems outlive every object of their world.
  AudioSystem* system_ = nullptr;
  AudioSystem::Voice main_;
  const AudioClip* mainClip_ = nullptr;  // what the main voice plays or is about to
  std::vector<AudioSystem::Voice> shots_;
  double startAt_ = -1.0;      // a delayed play is due then (unscaled time)
  double pendingLeft_ = -1.0;  // what was left of the delay when paused
  bool paused_ = false;
};

class AudioListener final : public Component {
 public:
  // The master volume (0–1) of the current world's audio.
  static float volume();
  static void SetVolume(float volume);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
