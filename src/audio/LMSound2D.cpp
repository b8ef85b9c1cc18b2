/*
 * Plays effects and background music through one registered player object. Music and one-shots
 * share m_bgAudioSource, while effects started with PlayEffect use sources of their own, tracked
 * by id in m_allEffectDict and reused once idle. Playback calls go through Instance() and do
 * nothing without a player. Silence works on two levels: Silent() decides the listener's volume
 * for everything, while separate switches for effects and music are cached from PlayerPrefs.
 */
#include "audio/LMSound2D.h"

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/LMUtils.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayerPrefs;

namespace {
// A switch that was never saved reads as 0, which means not muted.
bool ReadSwitch(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }
void WriteSwitch(const char* key, bool on) {
  PlayerPrefs::SetInt(key, on ? 1 : 0);
  PlayerPrefs::Save();
}
bool SoundOn() { return PlayerManager::Instance().mPlayerData.GetAudio(); }
float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }
}  // namespace

void LMSound2D::Awake() {
  if (s_instance) return;  // a second player stays inert
  s_instance = this;
  // A video's end restores the master volume only when the player has not muted everything.
  LMUtils::isMasterMute = [] { return Silent(); };
  m_audioListener = GetComponent<engine::AudioListener>();
  if (!m_audioListener) m_audioListener = &gameObject().AddComponent<engine::AudioListener>();
  ApplySoundSetting();
  // The switches are read afresh by each new player.
  muteSoundEffectGetted = muteBackgroundGetted = false;
  // PlayBackgroundMusic ignores a name equal to this one, so without the reset a new player could
  // not start the track the previous one had been playing.
  s_lastPlayingBgMusicName.clear();
  AudioSource& bg = gameObject().AddComponent<AudioSource>();  // no clip yet: nothing starts
  bg.loop = true;
  bg.playOnAwake = false;
  bg.mute = MuteBackground();
  m_bgAudioSource = &bg;
}

void LMSound2D::Start() {
  // An inert second player must not schedule a clean-up.
  if (s_instance.get() != this) return;
  // The player record is loaded by now (it may not have been when the player woke).
  ApplySoundSetting();
  InvokeRepeating("CleanUp", [this] { CleanUp(); }, 1.0f, 1.0f);
}

void LMSound2D::OnDestroy() {
  if (s_instance.get() == this) s_instance.Reset();
}

// ---- effects ----

namespace {
// Effects play many times a second in battle: the clip path is built in one reused buffer.
const std::string& ClipPath(const std::string& name) {
  // The returned reference shows the latest name only: the next call overwrites it, so use the
  // path before building another.
  static std::string path;
  path.assign(LMSound2D::audioClipPathPrefix);
  path.append(name);
  return path;
}
}  // namespace

void LMSound2D::PlayEffectOneShot(const std::string& name, float volume) {
  LMSound2D* s = Instance();
  if (!s || !SoundOn() || !s->m_bgAudioSource) return;
  // A one-shot gets no entry in m_allEffectDict and no id, so it cannot be paused or stopped
  // through the effect calls.
  if (AudioClip* clip = AudioClip::Load(ClipPath(name))) s->m_bgAudioSource->PlayOneShot(clip, volume);
}

void LMSound2D::PlayEffectOneShot(AudioClip* clip, float volume) {
  LMSound2D* s = Instance();
  if (!s || !clip || MuteSoundEffect() || !s->m_bgAudioSource) return;
  s->m_bgAudioSource->PlayOneShot(clip, volume);
}

int LMSound2D::PlayEffect(const std::string& name, bool loop, float volume, float delay) {
  if (!Instance()) return -1;
  // A clip that fails to load arrives as null in the overload below, which answers -1.
  return PlayEffect(AudioClip::Load(ClipPath(name)), loop, volume, delay);
}

int LMSound2D::PlayEffect(AudioClip* clip, bool loop, float volume, float delay) {
  LMSound2D* s = Instance();
  if (!s || !clip || !SoundOn()) return -1;
  return s->PlayNewEffect(clip, loop, volume, delay);
}

// Takes over the first idle source it finds, or adds a new one, and files it under a fresh id.
int LMSound2D::PlayNewEffect(AudioClip* clip, bool loop, float volume, float delay) {
  const float now = Now();
  PlayingEffectInfo info;
  bool reused = false;
  for (auto it = m_allEffectDict.begin(); it != m_allEffectDict.end(); ++it) {
    const PlayingEffectInfo& e = it->second;
    // A paused source is not playing either, so IsPause is what keeps it reserved. The minimum age
    // protects a source that has only just been started.
    if (e.Source && !e.Source->isPlaying() && !e.IsPause && now - e.StartTime > EFFECT_MIN_PLAY_TIME) {
      info = e;
      // The entry is copied before the erase because e refers into it. Dropping the old id means a
      // late StopEffect with that id cannot cut off the new sound.
      m_allEffectDict.erase(it);
      reused = true;
      break;
    }
  }
  if (!reused) {
    // Entries made while the dictionary is below the pool size are permanent; later ones are
    // extras that CleanUp or a stop destroys. A reused source keeps the status it was created
    // with.
    info.IsInPool = m_allEffectDict.size() < EFFECT_SOURCE_POOL_SIZE;
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.playOnAwake = false;
    info.Source = &source;
  }
  info.StartTime = now;
  info.KeyEffectId = ++m_lastEffectId;
  info.IsPause = false;
  AudioSource& source = *info.Source;
  source.loop = loop;
  source.clip = clip;
  source.volume = volume;
  if (delay > 0.0f) {
    source.PlayDelayed(delay);
  } else {
    source.Play();
  }
  m_allEffectDict[info.KeyEffectId] = info;
  return info.KeyEffectId;
}

// Runs once a second from Start and removes only idle extras; pool entries stay for reuse. With
// fewer than three entries it does nothing.
void LMSound2D::CleanUp() {
  if (m_allEffectDict.size() < 3) return;
  const float now = Now();
  for (auto it = m_allEffectDict.begin(); it != m_allEffectDict.end();) {
    const PlayingEffectInfo& e = it->second;
    bool idle = !e.Source || (!e.Source->isPlaying() && !e.IsPause && now - e.StartTime > EFFECT_MIN_PLAY_TIME);
    if (!e.IsInPool && idle) {
      if (e.Source) engine::Destroy(e.Source.get());
      it = m_allEffectDict.erase(it);
    } else {
      ++it;
    }
  }
}

// A pool entry keeps its id and source but loses its clip; an extra one is destroyed and
// forgotten. An unknown id is ignored.
void LMSound2D::StopImmediate(int id) {
  auto it = m_allEffectDict.find(id);
  if (it == m_allEffectDict.end()) return;
  PlayingEffectInfo& e = it->second;
  // Without this, a pool source stopped while paused would still count as paused and never be
  // reused.
  e.IsPause = false;
  if (e.Source) {
    e.Source->Stop();
    e.Source->clip.Reset();
  }
  if (!e.IsInPool) {
    if (e.Source) engine::Destroy(e.Source.get());
    m_allEffectDict.erase(it);
  }
}

void LMSound2D::StopEffect(int id) { StopEffectImmediate(id); }

void LMSound2D::StopEffectImmediate(int id) {
  if (LMSound2D* s = Instance()) s->StopImmediate(id);
}

// Passes -1, the value PlayEffect returns when nothing was started, as the id to spare.
void LMSound2D::StopAllEffectImmediate() { StopAllEffectImmediateExcept(-1); }

void LMSound2D::StopAllEffectImmediateExcept(int keep) {
  LMSound2D* s = Instance();
  if (!s) return;
  // StopImmediate may erase entries, which would break a loop running over the dictionary, so the
  // ids are gathered first.
  std::vector<int> ids;
  for (const auto& [id, e] : s->m_allEffectDict) {
    if (id != keep) ids.push_back(id);
  }
  for (int id : ids) s->StopImmediate(id);
}

bool LMSound2D::IsPlaying(int id) {
  const PlayingEffectInfo* e = QueryEffect(id);
  return e && e->Source && e->Source->isPlaying();
}

void LMSound2D::PauseEffect(int id) {
  LMSound2D* s = Instance();
  if (!s) return;
  if (auto it = s->m_allEffectDict.find(id); it != s->m_allEffectDict.end() && it->second.Source) {
    it->second.Source->Pause();
    // The mark keeps PlayNewEffect and CleanUp from treating the silent source as idle.
    it->second.IsPause = true;
  }
}

void LMSound2D::ResumeEffect(int id) {
  LMSound2D* s = Instance();
  if (!s) return;
  if (auto it = s->m_allEffectDict.find(id); it != s->m_allEffectDict.end() && it->second.Source) {
    it->second.Source->Play();
    // Once the mark is cleared, the source can be reclaimed again when the sound ends.
    it->second.IsPause = false;
  }
}

// The pointer leads into the dictionary, so don't keep it: reuse, a clean-up or a stop can erase
// the entry.
const PlayingEffectInfo* LMSound2D::QueryEffect(int id) {
  LMSound2D* s = Instance();
  if (!s) return nullptr;
  auto it = s->m_allEffectDict.find(id);
  return it == s->m_allEffectDict.end() ? nullptr : &it->second;
}

// ---- background ----

void LMSound2D::PlayBackgroundMusic(const std::string& name, float volume) {
  // Asking again for the recorded track does not restart it, so a scene can request its music each
  // time it starts.
  if (!Instance() || name == s_lastPlayingBgMusicName) return;
  AudioClip* clip = AudioClip::Load(ClipPath(name));
  if (!clip) {
    engine::Log::Warn("LMSound2D: not found audio clip {}", name);
    return;
  }
  // Recorded only after the clip was found, so a failed load can be tried again under the same
  // name.
  s_lastPlayingBgMusicName = name;
  PlayBackgroundMusic(clip, volume);
}

void LMSound2D::PlayBackgroundMusic(AudioClip* clip, float volume) {
  LMSound2D* s = Instance();
  if (!s || !clip || !s->m_bgAudioSource) return;
  AudioSource& bg = *s->m_bgAudioSource;
  bg.clip = clip;
  bg.volume = volume;
  bg.Play();
  bg.mute = MuteBackground();
}

// The track's name stays recorded, so requesting the same name does not end a pause;
// ResumeBackgroundMusic does.
void LMSound2D::PauseBackgroundMusic() {
  if (LMSound2D* s = Instance(); s && s->m_bgAudioSource) s->m_bgAudioSource->Pause();
}

void LMSound2D::ResumeBackgroundMusic() {
  if (LMSound2D* s = Instance(); s && s->m_bgAudioSource) s->m_bgAudioSource->UnPause();
}

// ---- mute switches ----

bool LMSound2D::Mute() { return ReadSwitch("isSound2DMute"); }

void LMSound2D::SetMute(bool mute) {
  WriteSwitch("isSound2DMute", mute);
  // The switch is saved first because ApplySoundSetting reads it back through Mute().
  ApplySoundSetting();
  if (OnMuteCallback) OnMuteCallback(mute);
}

// Either the mute switch or the player's own audio setting is enough for silence. Before the
// player manager exists only the switch counts, which is why Start applies the setting again.
bool LMSound2D::Silent() {
  return Mute() || (PlayerManager::HasInstance() && !PlayerManager::Instance().mPlayerData.GetAudio());
}

void LMSound2D::ApplySoundSetting() { engine::AudioListener::SetVolume(Silent() ? 0.0f : 1.0f); }

// Reads PlayerPrefs on the first call only; later calls use the cached value until a new player
// wakes.
bool LMSound2D::MuteSoundEffect() {
  if (!muteSoundEffectGetted) {
    muteSoundEffect = ReadSwitch("isSound2DMuteSoundEffect");
    muteSoundEffectGetted = true;
  }
  return muteSoundEffect;
}

void LMSound2D::SetMuteSoundEffect(bool mute) {
  muteSoundEffect = mute;
  // Marking the cache as read stops the next query from replacing the new value with a fresh
  // lookup.
  muteSoundEffectGetted = true;
  WriteSwitch("isSound2DMuteSoundEffect", mute);
}

bool LMSound2D::MuteBackground() {
  if (!muteBackgroundGetted) {
    muteBackground = ReadSwitch("isSound2DMuteBackground");
    muteBackgroundGetted = true;
  }
  return muteBackground;
}

void LMSound2D::SetMuteBackground(bool mute) {
  muteBackground = mute;
  muteBackgroundGetted = true;
  WriteSwitch("isSound2DMuteBackground", mute);
  // The music source is muted rather than stopped, so switching back needs no new Play call.
  if (LMSound2D* s = Instance(); s && s->m_bgAudioSource) s->m_bgAudioSource->mute = mute;
}

void LMSound2D::RemoveAudioListener() {
  LMSound2D* s = Instance();
  if (s && s->m_audioListener) {
    engine::Destroy(s->m_audioListener.get());
    // Clearing the handle at once lets CreateAudioListener add a new listener without depending on
    // when the old one is really gone.
    s->m_audioListener.Reset();
  }
}

void LMSound2D::CreateAudioListener() {
  LMSound2D* s = Instance();
  if (s && !s->m_audioListener) s->m_audioListener = &s->gameObject().AddComponent<engine::AudioListener>();
}
