/*
 * Plays clips through SDL_mixer while one worker thread synthesizes them. Names go into a queue,
 * the worker renders and converts them, and Pump turns the results into chunks and starts the
 * voices waiting for them. The mutex guards the two queues and the stop flag; voices, chunks and
 * requests are used without it, so the public methods must be called from one thread.
 */
#include "app/audio/mixer_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "app/audio/sound_library.h"
#include "engine/log.h"

namespace zorvik::app {

namespace {
// Also the size of _channelVoices, so a channel number can index it.
constexpr int MixChannels = 32;
// An effect that could not start within this time is dropped: a late click is worse than none.
constexpr uint64_t FreshMilliseconds = 400;

// 16-bit mono samples converted to the device's format; empty when SDL cannot convert.
std::vector<uint8_t> Convert(const std::vector<int16_t>& samples, int frequency, uint16_t format,
                             int channels) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, Synth::Rate, format, static_cast<Uint8>(channels),
                        frequency) < 0)
    return {};
  // SDL converts in place, so the buffer must hold the input times len_mult from the start; going
  // from mono to stereo alone doubles it. Afterwards it is cut to the length actually produced.
  size_t bytes = samples.size() * sizeof(int16_t);
  std::vector<uint8_t> buffer(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), samples.data(), bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
  buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  return buffer;
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::vector<std::string> clipNames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Error(std::string("no sound: the audio system does not start: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::Error(std::string("no sound: the audio device does not open: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may differ from what was asked for. Convert needs the real values, because raw
  // chunks are played without further conversion.
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(MixChannels);
  std::unique_ptr<MixerBackend> backend(new MixerBackend(frequency, format, channels));
  // The start page's music first, the game's music last: it takes longest.
  std::stable_sort(clipNames.begin(), clipNames.end(),
                   [](const std::string& a, const std::string& b) {
                     auto rank = [](const std::string& name) {
                       return name == "login" ? 0 : name == "main" ? 2 : 1;
                     };
                     return rank(a) < rank(b);
                   });
  // Names should be distinct: this counts the list, while _chunks holds one entry per name.
  backend->_expected = clipNames.size();
  for (const std::string& name : clipNames) backend->Request(name);
  return backend;
}

// The thread is the last member declared, so the mutex, condition and queues it uses exist before
// it starts.
MixerBackend::MixerBackend(int frequency, uint16_t format, int channels)
    : _frequency(frequency),
      _format(format),
      _deviceChannels(channels),
      _channelVoices(MixChannels, 0),
      _worker([this] { Work(); }) {}

// The order matters: the worker is joined first, after finishing any clip in progress, then
// playback is halted, and only then are the chunks freed and the device closed. The sample buffers
// outlive the chunks as members.
MixerBackend::~MixerBackend() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _toRender.clear();
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Queues each name once, so a repeated Start costs no second rendering.
void MixerBackend::Request(const std::string& name) {
  if (_requested[name]) return;
  _requested[name] = true;
  {
    std::lock_guard lock(_mutex);
    _toRender.push_back(name);
  }
  _wake.notify_one();
}

void MixerBackend::Work() {
  for (;;) {
    std::string name;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_toRender.empty(); });
      if (_stopping) return;
      name = std::move(_toRender.front());
      _toRender.pop_front();
    }
    // Rendering runs without the lock, so the frame loop is not held up by a long clip.
    std::vector<uint8_t> audio =
        Convert(SoundLibrary::Render(name).ToPcm16(), _frequency, _format, _deviceChannels);
    std::lock_guard lock(_mutex);
    _rendered.push_back({std::move(name), std::move(audio)});
  }
}

void MixerBackend::Pump() {
  std::deque<Rendered> arrived;
  {
    std::lock_guard lock(_mutex);
    // Swapping empties the queue at once and keeps the lock short.
    arrived.swap(_rendered);
  }
  for (Rendered& sound : arrived) {
    if (sound.audio.empty()) {
      engine::Log::Error("sound " + sound.name + " could not be converted for the audio device");
      continue;
    }
    // The chunk points into this buffer without copying it, so the buffer must stay unchanged for
    // as long as the chunk exists.
    auto& buffer = _buffers[sound.name] = std::move(sound.audio);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer.data(), static_cast<Uint32>(buffer.size()));
    if (!chunk) {
      engine::Log::Error("sound " + sound.name + " could not be loaded: " + Mix_GetError());
      continue;
    }
    _chunks[sound.name] = chunk;
  }
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& voice = it->second;
    if (voice.channel >= 0 || !_chunks.contains(voice.clip)) {
      ++it;
      continue;
    }
    // A waiting voice is dropped if it is stale or finds no free channel; the latter applies to
    // loops too.
    if (!Fresh(voice) || !StartOnChannel(it->first, voice)) {
      it = _voices.erase(it);
      continue;
    }
    ++it;
  }
  // Voices whose sound has ended are forgotten.
  std::erase_if(_voices, [this](const auto& entry) {
    const Voice& voice = entry.second;
    // SDL_mixer reuses channels, so a voice is still alive only if its channel plays and is still
    // recorded as its own.
    return voice.channel >= 0 &&
           !(Mix_Playing(voice.channel) && _channelVoices[voice.channel] == entry.first);
  });
}

bool MixerBackend::AllLoaded() const {
  std::lock_guard lock(_mutex);
  // A clip being rendered right now is in neither queue, but the chunk count still misses it.
  return _chunks.size() >= _expected && _rendered.empty();
}

bool MixerBackend::Fresh(const Voice& voice) const {
  return voice.loop || SDL_GetTicks64() - voice.waitingSince <= FreshMilliseconds;
}

// The clip's chunk must already be loaded; both callers check. The volume is set after the start
// because the channel is not known earlier, and 0.5 becomes 64 of 128.
bool MixerBackend::StartOnChannel(VoiceId id, Voice& voice) {
  int channel = Mix_PlayChannel(-1, _chunks[voice.clip], voice.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(_channelVoices.size())) return false;
  Mix_Volume(channel, static_cast<int>(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  _channelVoices[channel] = id;
  voice.channel = channel;
  return true;
}

// Ids begin at 1, so 0 can mean that a loaded clip found no free channel. A clip not yet loaded
// gets an id and waits for Pump.
engine::AudioBackend::VoiceId MixerBackend::Start(const engine::AudioClip& clip, float volume,
                                                  bool loop) {
  Request(clip.Name);
  VoiceId id = ++_lastId;
  Voice voice{clip.Name, volume, loop, -1, SDL_GetTicks64()};
  if (_chunks.contains(clip.Name) && !StartOnChannel(id, voice)) return 0;
  _voices[id] = voice;
  return id;
}

// Halts the channel only if this voice still owns it, or a newer sound would be cut off. Erasing a
// waiting voice keeps it from starting.
void MixerBackend::Stop(VoiceId id) {
  auto it = _voices.find(id);
  if (it == _voices.end()) return;
  int channel = it->second.channel;
  if (channel >= 0 && _channelVoices[channel] == id) Mix_HaltChannel(channel);
  _voices.erase(it);
}

void MixerBackend::SetVolume(VoiceId id, float volume) {
  auto it = _voices.find(id);
  if (it == _voices.end()) return;
  // Stored even while the voice waits, so it starts with the latest volume.
  it->second.volume = volume;
  int channel = it->second.channel;
  if (channel >= 0 && _channelVoices[channel] == id)
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerBackend::IsPlaying(VoiceId id) const {
  auto it = _voices.find(id);
  if (it == _voices.end()) return false;
  const Voice& voice = it->second;
  // A waiting voice counts as playing until it goes stale.
  if (voice.channel < 0) return Fresh(voice);
  return Mix_Playing(voice.channel) && _channelVoices[voice.channel] == id;
}

}  // namespace zorvik::app
