#pragma once
// The game's sound player: one background track, effects on a small self-cleaning set of sources,
// and three persistent mute switches. Every static operation does nothing (or answers −1 / false)
// while no player exists.
#include <functional>
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

// Ties a source to the sound last started on it. On reuse the source and its pool flag are kept,
// while time, id and pause flag are renewed.
struct PlayingEffectInfo {
  engine::Ref<engine::AudioSource> Source;
  // Real time in seconds when play was requested, before any delay.
  float StartTime = 0.0f;
  bool IsInPool = false;
  int KeyEffectId = 0;
  // Tells a paused source from a finished one, since neither is playing.
  bool IsPause = false;
};

class LMSound2D : public engine::Behaviour {
 public:
  static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
  static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;
  static inline std::string audioClipPathPrefix = "Audio/";
  using OnMuteDelegate = std::function<void(bool isMute)>;
  // SetMute calls this after saving the switch and changing the volume; it may be left empty.
  static inline OnMuteDelegate OnMuteCallback;

  static LMSound2D* Instance() { return s_instance.get(); }

  static void PlayEffectOneShot(const std::string& name, float volume);
  static void PlayEffectOneShot(engine::AudioClip* clip, float volume);
  static int PlayEffect(const std::string& name, bool loop, float volume, float delay);
  static int PlayEffect(engine::AudioClip* clip, bool loop, float volume, float delay);
  // Checks neither the clip nor the sound setting; PlayEffect does both before calling it.
  int PlayNewEffect(engine::AudioClip* clip, bool loop, float volume, float delay);
  static void StopEffect(int id);
  static void StopEffectImmediate(int id);
  static void StopAllEffect() { StopAllEffectImmediate(); }
  static void StopAllEffectImmediate();
  static void StopAllEffectExcept(int id) { StopAllEffectImmediateExcept(id); }
  static void StopAllEffectImmediateExcept(int id);
  static bool IsPlaying(int id);
  static void PauseEffect(int id);
  static void ResumeEffect(int id);
  static const PlayingEffectInfo* QueryEffect(int id);
  static const PlayingEffectInfo* FindEffect(int id) { return QueryEffect(id); }

  static void PlayBackgroundMusic(const std::string& name, float volume);
  static void PlayBackgroundMusic(engine::AudioClip* clip, float volume);
  static void PauseBackgroundMusic();
  static void ResumeBackgroundMusic();

  static bool Mute();
  static void SetMute(bool mute);
  // Silent while the master mute is on or the player's sound switch (GameData.mAudio) is off: music
  // and effects go quiet together through the master volume.
  static bool Silent();
  // Sets the master volume from Silent(); called when the sound switch changes.
  static void ApplySoundSetting();
  static bool MuteSoundEffect();
  static void SetMuteSoundEffect(bool mute);
  static bool MuteBackground();
  static void SetMuteBackground(bool mute);

  static void RemoveAudioListener();
  static void DeleteAudioListener() { RemoveAudioListener(); }
  static void CreateAudioListener();

  size_t effectCount() const { return m_allEffectDict.size(); }
  void CleanUp();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StopImmediate(int id);
  static inline engine::Ref<LMSound2D> s_instance;
  static inline std::string s_lastPlayingBgMusicName;
  // The Getted flags say whether the value beside them has been read or set since the last Awake.
  static inline bool muteSoundEffectGetted = false, muteSoundEffect = false;
  static inline bool muteBackgroundGetted = false, muteBackground = false;

  engine::Ref<engine::AudioListener> m_audioListener;
  engine::Ref<engine::AudioSource> m_bgAudioSource;
  // Incremented before use, so the first effect gets 1025.
  int m_lastEffectId = 1024;
  // Ordered by id, so the search for an idle source begins with the oldest entry.
  std::map<int, PlayingEffectInfo> m_allEffectDict;
};
