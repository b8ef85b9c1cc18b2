/*
 * Drives one main voice and a list of one-shot voices on the world's AudioSystem. Awake fetches
 * the system and registers the source, and from then on the system calls Tick each frame to start
 * a delayed play that is due and to pass on volume and mute. Play, PlayDelayed and PlayOneShot
 * need an active source, while Pause, UnPause and Stop act on the main voice, the one-shots and a
 * waiting delay together. A delay is held in startAt_ while it runs and in pendingLeft_ while
 * paused, with -1 meaning none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// ---- AudioSource ----

void AudioSource::Awake() {
  // Must come before any play call, since those use system_ without a null check.
  system_ = &gameObject().world().GetOrAddSystem<AudioSystem>();
  system_->Register(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

double AudioSource::Now() const { return gameObject().world().time().unscaledTime; }

// The scale is not clamped here; the mixer conversion limits the product. Muting gives volume 0,
// so the sound keeps its channel and runs on unheard.
float AudioSource::Effective(float scale) const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * scale; }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warn("Cannot play a disabled audio source (\"{}\")", name());
    return;
  }
  if (paused_) {
    // A paused source resumes; given another clip meanwhile, it plays that one from its start.
    const bool sameClip = clip.get() == mainClip_;
    // Also resumes paused one-shots, which go on even when the main voice is restarted below with
    // another clip.
    UnPause();
    if (sameClip) return;
  }
  StartMain();
}

void AudioSource::StartMain() {
  // Cleared first, or Tick would find the delay still due and restart the clip each frame.
  startAt_ = -1.0;
  mainClip_ = clip.get();
  system_->StopVoice(main_);
  if (mainClip_) system_->StartVoice(main_, *mainClip_, loop, Effective(1.0f));
}

void AudioSource::PlayDelayed(float seconds) {
  if (!isActiveAndEnabled()) {
    Log::Warn("Cannot play a disabled audio source (\"{}\")", name());
    return;
  }
  system_->StopVoice(main_);
  paused_ = false;
  pendingLeft_ = -1.0;
  mainClip_ = clip.get();
  // Only Tick starts the clip, so even a delay of 0 waits for the next one.
  startAt_ = Now() + std::max(0.0f, seconds);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // Reuses the first slot whose sound has ended. A paused one-shot counts as active and keeps its
  // slot.
  auto slot = std::find_if(shots_.begin(), shots_.end(),
                           [this](const AudioSystem::Voice& v) { return !system_->VoiceActive(v); });
  if (slot == shots_.end()) {
    // A source never sounds on more channels than there are, so the list grows once.
    if (shots_.empty()) shots_.reserve(static_cast<size_t>(std::max(system_->channelCount(), 1)));
    slot = shots_.insert(shots_.end(), AudioSystem::Voice{});
  }
  slot->scale = std::max(0.0f, volumeScale);
  system_->StartVoice(*slot, *oneShot, false, Effective(slot->scale));
}

void AudioSource::Pause() {
  if (!system_ || paused_) return;
  bool any = startAt_ >= 0.0 || system_->VoiceActive(main_) ||
             std::any_of(shots_.begin(), shots_.end(), [this](const auto& v) { return system_->VoiceActive(v); });
  // With nothing to hold, the source stays unpaused, so a later Play starts the clip instead of
  // resuming.
  if (!any) return;
  paused_ = true;
  if (startAt_ >= 0.0) {
    // Keeps the remaining wait, not the due time: due at 12.0 and paused at 10.5 leaves 1.5, so
    // resuming at 20.0 makes it due at 21.5.
    pendingLeft_ = std::max(0.0, startAt_ - Now());
    startAt_ = -1.0;
  }
  system_->PauseVoice(main_);
  for (const auto& v : shots_) system_->PauseVoice(v);
}

void AudioSource::UnPause() {
  if (!system_ || !paused_) return;
  paused_ = false;
  if (pendingLeft_ >= 0.0) {
    startAt_ = Now() + pendingLeft_;
    pendingLeft_ = -1.0;
  }
  system_->ResumeVoice(main_);
  for (const auto& v : shots_) system_->ResumeVoice(v);
}

void AudioSource::Stop() {
  if (!system_) return;
  startAt_ = -1.0;
  pendingLeft_ = -1.0;
  paused_ = false;
  system_->StopVoice(main_);
  for (auto& v : shots_) system_->StopVoice(v);
}

bool AudioSource::isPlaying() const {
  if (!system_ || paused_) return false;
  if (startAt_ >= 0.0 || system_->VoicePlaying(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [this](const auto& v) { return system_->VoicePlaying(v); });
}

void AudioSource::Tick(double now) {
  // `now` must be on the same unscaled clock as Now(), which set startAt_. The small margin
  // absorbs rounding, so a play due exactly now is not put off a frame.
  if (startAt_ >= 0.0 && now + 1e-9 >= startAt_) StartMain();
  system_->SetVoiceVolume(main_, Effective(1.0f));
  for (auto& v : shots_) system_->SetVoiceVolume(v, Effective(v.scale));
}

// ---- AudioListener ----

float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->masterVolume() : 0.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetMasterVolume(volume);
}

void AudioListener::OnEnable() {
  system_ = &gameObject().world().GetOrAddSystem<AudioSystem>();
  system_->AddListener();
}

void AudioListener::OnDisable() {
  // system_ is null if the listener was never enabled, and then there is nothing to uncount.
  if (system_) system_->RemoveListener();
}

}  // namespace engine
