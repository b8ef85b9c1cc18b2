// Common's keyed sound effects, over the sound player and the built-in sound table.
#include <map>

#include "audio/LMSound2D.h"
#include "audio/SoundTemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "util/Common.h"

namespace {
const std::string s_default_audio_path = "Audio/";
// Maps each key to the id of the effect last started for it. Replaying a key overwrites its id, so
// stopping or pausing by key reaches only the newest one. Entries stay after the sound ends, and
// the player copes with ids it no longer knows.
std::map<std::string, int>& SoundIds() {
  static std::map<std::string, int> ids;
  return ids;
}
const std::string& LocalizationAudioPath() {
  static const std::string path = "Audio/";
  return path;
}
// Keeps empty pieces and returns at least one: "a::b" split at ':' gives "a", "" and "b", and an
// empty string gives one empty piece. Callers can therefore index the result without a size check.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}
int IdOf(const std::string& key) {
  auto it = SoundIds().find(key);
  return it == SoundIds().end() ? -1 : it->second;
}
}  // namespace

int Common::PlaySoundEffect(const std::string& soundKey) {
  auto row = SoundTemplate::Tem({soundKey});
  if (!row) {
    engine::Log::Warn("not found SoundEffect key:{}", soundKey);
    return -1;
  }
  // The pointer refers to the local row, which lives until the call returns.
  return PlaySoundEffect(soundKey, row->Delay, row->IsLoop, row->Volume, false, &*row);
}

// Finds the row, picks a clip name, applies the exclusion lists, then loads and plays. The result
// is -1 for a one-shot as well as for a failure, so -1 alone does not mean that nothing was heard.
int Common::PlaySoundEffect(const std::string& soundKey, float delay, bool isLoop, float volume, bool bOneShot,
                            const SoundTemplate* st) {
  // Declared outside the branch because st points into it for the rest of the call.
  std::optional<SoundTemplate> looked;
  if (!st) {
    looked = SoundTemplate::Tem({soundKey});
    if (!looked) {
      engine::Log::Warn("not found SoundEffect key:{}", soundKey);
      return -1;
    }
    st = &*looked;
  }
  std::vector<std::string> names = Split(st->Name, ':');
  // The upper bound is exclusive: "a:b" splits into two names, and the index is 0 or 1.
  const std::string& name = names[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(names.size())))];
  if (name.empty()) {
    engine::Log::Warn("没有指定的音效资源-播放失败:{}", soundKey);
    return -1;
  }
  // One listed key that is still playing blocks this sound. The test comes before the stop list,
  // so a blocked sound stops nothing.
  if (!st->MutexSoundID.empty()) {
    for (const auto& key : Split(st->MutexSoundID, ',')) {
      if (IsPlaySoundEffect(key)) {
        engine::Log::Info("播放声音失败[被互斥掉了!]: {}", key);
        return -1;
      }
    }
  }
  if (!st->MutexAndStopSoundID.empty()) {
    for (const auto& key : Split(st->MutexAndStopSoundID, ',')) StopSoundEffect(key);
  }
  const std::string localPath = LocalizationAudioPath() + name;
  const std::string defaultPath = s_default_audio_path + name;
  engine::AudioClip* clip = engine::AudioClip::Load(localPath);
  // Both prefixes are "Audio/" at present, so this second load runs only once they differ.
  if (!clip && defaultPath != localPath) clip = engine::AudioClip::Load(defaultPath);
  if (!clip) {
    engine::Log::Warn("未找到  Audio Clip :{} 和 {}", localPath, defaultPath);
    return -1;
  }
  // A one-shot gets no id of its own, so it is not recorded under the key, and delay and loop do
  // not apply to it.
  if (bOneShot) {
    LMSound2D::PlayEffectOneShot(clip, volume);
    return -1;
  }
  int id = LMSound2D::PlayEffect(clip, isLoop, volume, delay);
  // A failed start leaves the key's earlier id in place.
  if (id != -1) SoundIds()[soundKey] = id;
  return id;
}

void Common::PlaySoundEffectOneShot(const std::string& soundKey) {
  auto row = SoundTemplate::Tem({soundKey});
  if (!row) {
    engine::Log::Warn("not found SoundEffect key:{}", soundKey);
    return;
  }
  PlaySoundEffect(soundKey, row->Delay, row->IsLoop, row->Volume, true, &*row);
}

void Common::StopSoundEffect(const std::string& soundKey) {
  if (int id = IdOf(soundKey); id != -1) LMSound2D::StopEffect(id);
}
void Common::StopSoundEffect(int id) { LMSound2D::StopEffect(id); }
bool Common::IsPlaySoundEffect(const std::string& soundKey) {
  int id = IdOf(soundKey);
  return id != -1 && LMSound2D::IsPlaying(id);
}
bool Common::IsPlaySoundEffect(int id) { return LMSound2D::IsPlaying(id); }
void Common::PauseEffect(const std::string& soundKey) {
  if (int id = IdOf(soundKey); id != -1) LMSound2D::PauseEffect(id);
}
void Common::PauseEffect(int id) { LMSound2D::PauseEffect(id); }
void Common::ResumeEffect(const std::string& soundKey) {
  if (int id = IdOf(soundKey); id != -1) LMSound2D::ResumeEffect(id);
}
void Common::ResumeEffect(int id) { LMSound2D::ResumeEffect(id); }

void Common::PlayBackground(const std::string& key) {
  auto row = SoundTemplate::Tem({key});
  if (!row) {
    engine::Log::Warn("not found SoundEffect key:{}", key);
    return;
  }
  std::vector<std::string> names = Split(row->Name, ':');
  LMSound2D::PlayBackgroundMusic(names[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(names.size())))], 1.0f);
}

void Common::MuteAudio(bool mute) { LMSound2D::SetMute(mute); }
