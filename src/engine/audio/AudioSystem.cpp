/*
 * Loads clips and plays them as voices on mixer channels, either SDL_mixer's or, in a headless
 * world, simulated ones that end by comparing times. StartVoice takes a channel from FreeChannel
 * and writes a new serial into both the voice and channelOwner_; the other voice calls act only
 * while the two still match. OnInput runs each frame, follows the application going away or coming
 * back, and ticks the registered sources. The master volume reaches the output through
 * ApplyMasterVolume, which depends on the listener count and on whether the application is away.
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

// Maps 0–1 to whole steps of 0–128: 0.5 gives 64, 0.3 gives 38, and anything above 1 gives 128.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Only a dot after the last slash counts, so "v1.2/shoot" has no extension while
// "Audio/shoot1.wav" has one.
bool HasExtension(std::string_view path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}
}  // namespace

// ---- AudioClip ----

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float length)
    : name_(std::move(name)), chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
  // Clips made in a silent or headless world hold no chunk. A real chunk must be freed while the
  // mixer is still open.
  if (chunk_) Mix_FreeChunk(chunk_);
}

AudioClip* AudioClip::Load(std::string_view path) {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->LoadClip(path) : nullptr;
}

// ---- AudioSystem ----

void AudioSystem::OnAdded() {
  if (world().app().isHeadless) {
    simulated_ = true;
    driver_ = "simulated";
    sim_.assign(kInitialChannels, SimChannel{});
    channelOwner_.assign(kInitialChannels, 0);
    ApplyMasterVolume();
    return;
  }
  opened_ = Open();
  silent_ = !opened_;
  if (opened_) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kInitialChannels);
    // Kept the same length as the mixer's channel list, because channelCount and FreeChannel go by
    // this vector.
    channelOwner_.assign(kInitialChannels, 0);
    ApplyMasterVolume();
  }
}

bool AudioSystem::Open() {
  auto tryOpen = [this]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      // Undoes the successful init, so that a second try starts the audio subsystem afresh and
      // picks its driver again.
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
  // The override priority beats a driver chosen through the environment. The hint is reset after
  // the try, so it does not outlast this call.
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
  Mix_HaltChannel(-1);
  // Clips free their chunks here, after the channels are halted and before the mixer closes. Left
  // to the member destructors, they would be freed after Mix_CloseAudio.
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
  // The empty slot goes in before the search, so each failure below leaves a null entry. Later
  // loads of that path return nullptr at once, without another search or log line.
  auto& slot = clips_[std::string(path)];
  std::string file;
  if (HasExtension(path)) {
    file = Assets::Resolve(path);
  } else {
    // The .wav is tried first and wins when both exist.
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
    // A clip without sound is returned rather than null, so callers can tell it from a missing
    // file. StartVoice refuses it for lack of a chunk.
    slot = std::make_unique<AudioClip>(std::string(path), nullptr, 0.0f);
    return slot.get();
  }
  if (simulated_) {
    // Only the length matters without a device; the header and data are still read, so a broken
    // file fails here as it would on a device.
    float length = -1.0f;
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    // Files that do not read as WAV are tried as music, which covers .ogg. The length stays at -1
    // only when both fail.
    if (SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) {
      const int frameBytes =
          std::max(1, static_cast<int>(wav.channels)) * static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8);
      // Bytes divided by bytes per second: 16-bit stereo at 44100 Hz has 4-byte frames, so 176400
      // bytes last 1 second.
      length = wav.freq > 0 ? static_cast<float>(bytes) / static_cast<float>(frameBytes * wav.freq) : 0.0f;
      SDL_FreeWAV(buffer);
    } else if (Mix_Music* music = Mix_LoadMUS(file.c_str())) {
      length = static_cast<float>(std::max(0.0, Mix_MusicDuration(music)));
      Mix_FreeMusic(music);
    }
    if (length < 0.0f) {
      Log::Error("Audio clip {} could not be decoded: {}", file, SDL_GetError());
      return nullptr;
    }
    slot = std::make_unique<AudioClip>(std::string(path), nullptr, length);
    return slot.get();
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    Log::Error("Audio clip {} could not be decoded: {}", file, Mix_GetError());
    return nullptr;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // Mix_LoadWAV has converted the samples to the device's format, so the length must be worked out
  // from the device's rate and channels, not the file's.
  Mix_QuerySpec(&freq, &format, &channels);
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
  // Without a listener, or while away, 0 is applied but masterVolume_ keeps the wanted level,
  // which returns once both conditions are met.
  const int v = listeners_ > 0 && !away_ ? MixerVolume(masterVolume_) : 0;
  if (simulated_) simMaster_ = v;
  if (opened_) Mix_MasterVolume(v);
}

int AudioSystem::appliedMasterVolume() const {
  // Passing -1 to Mix_MasterVolume below reads the level without changing it.
  if (simulated_) return simMaster_;
  return opened_ ? Mix_MasterVolume(-1) : 0;
}

double AudioSystem::Now() const { return world().time().runTime; }

bool AudioSystem::Playing(int ch) const {
  if (!simulated_) return Mix_Playing(ch) != 0;
  const SimChannel& s = sim_[static_cast<size_t>(ch)];
  // Nothing clears `playing` when a simulated sound runs out; it ends by the clock passing endAt.
  // A paused one counts as playing however late it is, matching Mix_Playing.
  return s.playing && (s.paused || Now() < s.endAt);
}

bool AudioSystem::Paused(int ch) const {
  if (!simulated_) return Mix_Paused(ch) != 0;
  return Playing(ch) && sim_[static_cast<size_t>(ch)].paused;
}

void AudioSystem::Halt(int ch) {
  if (simulated_) {
    sim_[static_cast<size_t>(ch)].playing = false;
  } else {
    Mix_HaltChannel(ch);
  }
}

int AudioSystem::ChannelsPlaying() const {
  int n = 0;
  for (int ch = 0; ch < channelCount(); ++ch) n += Mixing() && Playing(ch) ? 1 : 0;
  return n;
}

int AudioSystem::ChannelsPaused() const {
  int n = 0;
  for (int ch = 0; ch < channelCount(); ++ch) n += Mixing() && Paused(ch) ? 1 : 0;
  return n;
}

int AudioSystem::ChannelVolume(int channel) const {
  // The range test comes first, because Playing indexes the simulated channels unchecked.
  if (channel < 0 || channel >= channelCount() || !Mixing() || !Playing(channel)) return -1;
  return simulated_ ? sim_[static_cast<size_t>(channel)].volume : Mix_Volume(channel, -1);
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

int AudioSystem::FreeChannel() {
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    // A paused channel still counts as playing to the mixer, so it is never taken.
    if (channelOwner_[ch] == 0 || !Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  }
  // All channels are busy, so their number doubles: 16 become 32, and channel 16, the first new
  // one, is returned. No sound is cut off to make room.
  size_t grown = channelOwner_.size() * 2;
  if (simulated_) {
    sim_.resize(grown);
  } else {
    Mix_AllocateChannels(static_cast<int>(grown));
  }
  int first = static_cast<int>(channelOwner_.size());
  channelOwner_.resize(grown, 0);
  return first;
}

bool AudioSystem::StartVoice(Voice& voice, const AudioClip& clip, bool loop, float volume) {
  // Done before the checks, so a failed start leaves the voice empty, and its old channel is free
  // for FreeChannel to hand out again.
  StopVoice(voice);
  if (simulated_) {
    if (clip.length() <= 0.0f) return false;
  } else if (!opened_ || !clip.chunk()) {
    return false;
  }
  int ch = FreeChannel();
  if (simulated_) {
    // An infinite end time keeps a loop going, and it stays infinite through the subtraction and
    // addition of a pause and resume.
    const double endAt = loop ? HUGE_VAL : Now() + clip.length();
    sim_[static_cast<size_t>(ch)] = SimChannel{true, false, endAt, 0.0, MixerVolume(volume)};
  } else if (Mix_Volume(ch, MixerVolume(volume)); Mix_PlayChannel(ch, clip.chunk(), loop ? -1 : 0) < 0) {
    // The voice has not been given the channel yet, so it stays empty after this failure.
    Log::Warn("Audio clip {} could not play: {}", clip.name(), Mix_GetError());
    return false;
  }
  voice.channel = ch;
  // Serials start at 1, so 0 in channelOwner_ can stand for a free channel.
  voice.serial = nextSerial_++;
  voice.appliedVolume = MixerVolume(volume);
  channelOwner_[static_cast<size_t>(ch)] = voice.serial;
  return true;
}

bool AudioSystem::VoiceActive(const Voice& voice) const {
  // If the voice with serial 5 ends on channel 3 and serial 9 takes that channel, the first voice
  // no longer matches and reads as inactive. The channel is tested before it is used as an index,
  // since a stopped voice holds -1.
  return voice.channel >= 0 && static_cast<size_t>(voice.channel) < channelOwner_.size() &&
         channelOwner_[static_cast<size_t>(voice.channel)] == voice.serial && Playing(voice.channel);
}

bool AudioSystem::VoicePlaying(const Voice& voice) const {
  return VoiceActive(voice) && !Paused(voice.channel);
}

void AudioSystem::PauseVoice(const Voice& voice) {
  if (!VoiceActive(voice)) return;
  if (simulated_) {
    SimChannel& s = sim_[static_cast<size_t>(voice.channel)];
    // Measured only on the first pause. With endAt 10, a pause at 7 stores 3; measuring again at 9
    // would store 1 and cut the sound short.
    if (!s.paused) s.leftWhenPaused = s.endAt - Now();
    s.paused = true;
    return;
  }
  // The mixer marks a paused channel with the tick count of the pause, and a count of 0 (the first
  // millisecond after SDL starts, or a wrap of the 32-bit count) reads as "not paused".
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(voice.channel);
}

void AudioSystem::ResumeVoice(const Voice& voice) {
  if (!VoiceActive(voice)) return;
  if (simulated_) {
    SimChannel& s = sim_[static_cast<size_t>(voice.channel)];
    // Moves the end by the time spent paused: 3 seconds left and resumed at 20 gives an end at 23.
    if (s.paused) s.endAt = Now() + s.leftWhenPaused;
    s.paused = false;
  } else {
    Mix_Resume(voice.channel);
  }
}

void AudioSystem::StopVoice(Voice& voice) {
  // Only a voice that still owns its channel may halt it; a stale one would silence the sound that
  // took its place. The handle is cleared either way, so stopping twice does no harm.
  if (VoiceActive(voice)) {
    Halt(voice.channel);
    channelOwner_[static_cast<size_t>(voice.channel)] = 0;
  }
  voice.channel = -1;
  voice.serial = 0;
}

void AudioSystem::SetVoiceVolume(Voice& voice, float volume) {
  int v = MixerVolume(volume);
  // Compares mixer steps rather than floats, so the call each source makes every frame reaches the
  // mixer only when the audible step changes.
  if (v == voice.appliedVolume || !VoiceActive(voice)) return;
  if (simulated_) {
    sim_[static_cast<size_t>(voice.channel)].volume = v;
  } else {
    Mix_Volume(voice.channel, v);
  }
  voice.appliedVolume = v;
}

void AudioSystem::OnInput() {
  // A window in the background or minimised is silent, as a phone app is when it is left. Muted,
  // not paused: the game plays on meanwhile, and its sounds end on time instead of all starting
  // at once on the way back.
  const ApplicationState& app = world().app();
  if (const bool away = !app.isFocused || app.isPaused; away != away_) {
    away_ = away;
    ApplyMasterVolume();
  }
  // Drops sources that no longer exist before the loop below dereferences the rest. Sources are
  // never unregistered by hand.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  // Passes the unscaled time of the source's own world, the same clock its delays are set on.
  for (const auto& s : sources_) s->Tick(s->gameObject().world().time().unscaledTime);
}

}  // namespace engine
