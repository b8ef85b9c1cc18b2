/*
 * Owns the audio device, the mixer channels and the clip cache, and lends channels to sources as
 * voices. OnAdded opens the device before it sets up channels and volume. Starting a voice picks a
 * channel and stamps both with a new serial; later calls act on the channel only while the serials
 * match. OnInput drives the registered sources each frame, which brings their delayed starts and
 * volume changes back here.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kInitialChannels = 16;
// Once per run, however many worlds come and go.
bool g_reportedNoDevice = false;

// Maps 0–1 to the mixer's 0–128 scale: 0.5 becomes 64, and values outside the range are clamped
// first.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool HasExtension(std::string_view path) {
  // Only a dot after the last slash counts, so "v1.2/shoot" has no extension while "v1/shoot.wav"
  // has one.
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}
}  // namespace

// ---- AudioClip ----

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float length)
    : name_(std::move(name)), chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

AudioClip* AudioClip::Load(std::string_view path) {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->LoadClip(path) : nullptr;
}

// ---- AudioSystem ----

void AudioSystem::OnAdded() {
  opened_ = Open(world().app().isHeadless);
  silent_ = !opened_;
  if (opened_) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kInitialChannels);
    channelOwner_.assign(kInitialChannels, 0);
    ApplyMasterVolume();
  }
}

bool AudioSystem::Open(bool headless) {
  // SDL_AUDIODRIVER still wins over this hint, so a test can ask for the disk driver.
  if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  auto tryOpen = [this]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      // Undoes the successful SDL_InitSubSystem, so a failed attempt leaves no reference to the
      // subsystem behind and the second attempt starts afresh.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    return true;
  };
  if (tryOpen()) return true;
  // No sound card: SDL does not fall back by itself, so take the dummy driver explicitly.
  std::string reason = SDL_GetError();
  // Override priority is needed because an SDL_AUDIODRIVER environment variable beats a hint of
  // normal priority. The reset afterwards keeps the forced choice from lasting beyond this
  // attempt.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool ok = tryOpen();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!g_reportedNoDevice) {
    g_reportedNoDevice = true;
    if (ok) {
      Log::Warn("No sound device could be opened ({}); the game plays silently", reason);
    } else {
      Log::Error("Audio could not start at all ({}); the game plays silently", SDL_GetError());
    }
  }
  return ok;
}

AudioSystem::~AudioSystem() {
  if (!opened_) return;
  // Order matters: channels stop before the chunks they read are freed, and the clips go while the
  // mixer is still open. Left to the member's own destructor, the chunks would be freed after the
  // mixer had shut down.
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Current() {
  World* w = World::Current();
  return w ? &w->GetOrAddSystem<AudioSystem>() : nullptr;
}

AudioClip* AudioSystem::LoadClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  // The slot is made before the search, so a missing or undecodable clip leaves a null entry, and
  // later requests return nullptr without searching or logging again.
  auto& slot = clips_[std::string(path)];
  std::string file;
  if (HasExtension(path)) {
    file = Assets::Resolve(path);
  } else {
    // With both files present, .wav wins.
    for (const char* ext : {".wav", ".ogg"}) {
      file = Assets::Resolve(std::string(path) + ext);
      if (!file.empty()) break;
    }
  }
  if (file.empty()) {
    Log::Warn("Audio clip not found: {} (no .wav or .ogg in the asset folders)", path);
    return nullptr;
  }
  if (silent_) {
    // A clip without samples still gives callers a valid object with its name; StartVoice declines
    // to play it.
    slot = std::make_unique<AudioClip>(std::string(path), nullptr, 0.0f);
    return slot.get();
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    Log::Error("Audio clip {} could not be decoded: {}", file, Mix_GetError());
    return nullptr;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  // One frame holds a sample for each channel: 16-bit stereo takes 2 × 2 = 4 bytes, so at 44100 Hz
  // a chunk of 176400 bytes lasts 1 second.
  int bytesPerFrame = std::max(1, channels) * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  float length = freq > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * freq) : 0.0f;
  slot = std::make_unique<AudioClip>(std::string(path), chunk, length);
  return slot.get();
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyMasterVolume();
}

void AudioSystem::ApplyMasterVolume() {
  // Without a listener the mix is muted, but the channels keep running and masterVolume_ is kept
  // for the next listener.
  if (opened_) Mix_MasterVolume(listeners_ > 0 ? MixerVolume(masterVolume_) : 0);
}

void AudioSystem::AddListener() {
  ++listeners_;
  ApplyMasterVolume();
}

void AudioSystem::RemoveListener() {
  if (listeners_ > 0) --listeners_;
  ApplyMasterVolume();
}

void AudioSystem::Register(AudioSource& source) { sources_.emplace_back(&source); }

// A sound that ends by itself leaves its serial in channelOwner_, so the mixer is asked as well.
// When every channel is busy the number doubles: 16 become 32, and channel 16, the first new one,
// is returned.
int AudioSystem::FreeChannel() {
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    // A paused channel still counts as playing to the mixer, so it is never taken.
    if (channelOwner_[ch] == 0 || !Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  }
  size_t grown = channelOwner_.size() * 2;
  Mix_AllocateChannels(static_cast<int>(grown));
  int first = static_cast<int>(channelOwner_.size());
  channelOwner_.resize(grown, 0);
  return first;
}

bool AudioSystem::StartVoice(Voice& voice, const AudioClip& clip, bool loop, float volume) {
  StopVoice(voice);
  if (!opened_ || !clip.chunk()) return false;
  int ch = FreeChannel();
  // A channel keeps the volume of its previous sound, so the new one is set before playback starts
  // on the mixer's thread.
  Mix_Volume(ch, MixerVolume(volume));
  if (Mix_PlayChannel(ch, clip.chunk(), loop ? -1 : 0) < 0) {
    Log::Warn("Audio clip {} could not play: {}", clip.name(), Mix_GetError());
    return false;
  }
  voice.channel = ch;
  // Serials start at 1 and each start takes a new one, since 0 marks a free channel.
  voice.serial = nextSerial_++;
  voice.appliedVolume = MixerVolume(volume);
  channelOwner_[static_cast<size_t>(ch)] = voice.serial;
  return true;
}

// The serial guards against reuse: if a voice with serial 7 ended on channel 3 and serial 8 now
// plays there, the older voice compares 7 with 8 and is inactive.
bool AudioSystem::VoiceActive(const Voice& voice) const {
  return voice.channel >= 0 && static_cast<size_t>(voice.channel) < channelOwner_.size() &&
         channelOwner_[static_cast<size_t>(voice.channel)] == voice.serial && Mix_Playing(voice.channel);
}

bool AudioSystem::VoicePlaying(const Voice& voice) const {
  return VoiceActive(voice) && !Mix_Paused(voice.channel);
}

void AudioSystem::PauseVoice(const Voice& voice) {
  if (!VoiceActive(voice)) return;
  // The mixer marks a paused channel with the tick count of the pause, and a count of 0 (the first
  // millisecond after SDL starts, or a wrap of the 32-bit count) reads as "not paused".
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(voice.channel);
}

void AudioSystem::ResumeVoice(const Voice& voice) {
  if (VoiceActive(voice)) Mix_Resume(voice.channel);
}

void AudioSystem::StopVoice(Voice& voice) {
  if (VoiceActive(voice)) {
    Mix_HaltChannel(voice.channel);
    channelOwner_[static_cast<size_t>(voice.channel)] = 0;
  }
  // The handle is cleared even when the channel now belongs to another voice, which plays on. The
  // scale stays, because PlayOneShot sets it before StartVoice comes through here.
  voice.channel = -1;
  voice.serial = 0;
}

void AudioSystem::SetVoiceVolume(Voice& voice, float volume) {
  int v = MixerVolume(volume);
  // Compares mixer steps, not the float, so a source can call this every frame and the mixer is
  // touched only when the rounded volume changes.
  if (v == voice.appliedVolume || !VoiceActive(voice)) return;
  Mix_Volume(voice.channel, v);
  voice.appliedVolume = v;
}

void AudioSystem::OnInput() {
  // Destroyed sources are dropped first, because the loop below dereferences each entry. Tick gets
  // unscaled time, the clock that AudioSource::Now uses to set its due times.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (const auto& s : sources_) s->Tick(s->gameObject().world().time().unscaledTime);
}

}  // namespace engine
