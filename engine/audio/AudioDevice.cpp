/*
 * Opens and closes the mixer and keeps the process-wide state behind it: volume, mute, pause, the
 * registered sources and the channel numbers handed to them. A source registers itself and
 * acquires a channel while the output is open. Volume and mute changes are stored first and then
 * pushed to the registered sources. Closing tears down in a fixed order, but volume, mute, pause
 * and the source list outlive it, so they can be set with no device open.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine::audio {
namespace {

// Channel numbers below `next` have been handed out since opening, and those given back wait in
// `freeChannels`. `allocated` is how many the mixer has. The source pointers are not owned, so a
// source must unregister before it dies.
struct DeviceState {
  bool open = false;
  float master = 1.0f;
  bool muted = false;
  bool paused = false;
  int allocated = 0;
  int next = 0;
  std::vector<int> freeChannels;
  std::vector<AudioSource*> sources;
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
};

DeviceState& D() {
  static DeviceState d;
  return d;
}

// ALSA reports every step of a failed card lookup (no sound card, a broken asoundrc) on stderr
// through its own error handler, nine lines before SDL tells us anything. SDL opens the library
// itself, so the handler is set on the copy it will get: ours stays loaded for the process.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// Has to run before SDL starts its audio, which is when the lookup errors appear. The flag is set
// before the library is tried, so a failed load is not repeated.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return;  // no ALSA on this system: nothing to quieten
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&QuietAlsaErrors);
}

void ApplyAll() {
  for (AudioSource* s : D().sources) s->ApplyVolume();
}

}  // namespace

bool AudioDevice::Open() {
  auto& d = D();
  if (d.open) return true;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("[Audio]: no audio device, playing silent: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("[Audio]: cannot open the audio output, playing silent: ") + Mix_GetError());
    // Undoes the successful init above, so a later Open starts from a clean state.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may settle on other values than those requested, so the real ones are read back.
  Mix_QuerySpec(&d.frequency, &d.format, &d.channels);
  d.allocated = Mix_AllocateChannels(16);
  d.open = true;
  if (d.paused) Mix_Pause(-1);
  Log::Info("[Audio]: output open at " + std::to_string(d.frequency) + " Hz, " + std::to_string(d.channels) + " channels");
  return true;
}

// Sources are told first, while their channels still exist. Channels are halted before the chunks
// are freed, because a playing channel reads from its chunk, and the chunks go before the mixer
// itself closes.
void AudioDevice::Close() {
  auto& d = D();
  if (!d.open) return;
  for (AudioSource* s : d.sources) s->OnDeviceClosed();
  Mix_HaltChannel(-1);
  AudioClip::ReleaseAllChunks();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.open = false;
  d.allocated = 0;
  d.next = 0;
  d.freeChannels.clear();
}

// Registered sources stay listed.
void AudioDevice::ResetForTests() {
  Close();
  auto& d = D();
  d.master = 1.0f;
  d.muted = false;
  d.paused = false;
}

bool AudioDevice::IsOpen() { return D().open; }
float AudioDevice::masterVolume() { return D().master; }
void AudioDevice::SetMasterVolume(float volume) {
  D().master = std::clamp(volume, 0.0f, 1.0f);
  ApplyAll();
}
bool AudioDevice::muted() { return D().muted; }
void AudioDevice::SetMuted(bool muted) {
  D().muted = muted;
  ApplyAll();
}

// While the device is closed, just the flag changes.
void AudioDevice::SetPaused(bool paused) {
  auto& d = D();
  if (d.paused == paused) return;
  d.paused = paused;
  if (!d.open) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

bool AudioDevice::paused() { return D().paused; }

// Reuses the channel released last, otherwise takes the next new number. With 16 allocated, the
// 17th channel is number 16 and the pool grows to max(32, 17) = 32. Returns -1 while closed.
int AudioDevice::AcquireChannel() {
  auto& d = D();
  if (!d.open) return -1;
  if (!d.freeChannels.empty()) {
    int c = d.freeChannels.back();
    d.freeChannels.pop_back();
    return c;
  }
  int c = d.next++;
  if (c >= d.allocated) d.allocated = Mix_AllocateChannels(std::max(d.allocated * 2, c + 1));
  return c;
}

// Effects are removed so that the next owner does not inherit them. Release a channel once per
// acquire: a number listed twice would go to two sources.
void AudioDevice::ReleaseChannel(int channel) {
  auto& d = D();
  if (!d.open || channel < 0) return;
  Mix_HaltChannel(channel);
  Mix_UnregisterAllEffects(channel);
  d.freeChannels.push_back(channel);
}

void AudioDevice::Register(AudioSource* source) { D().sources.push_back(source); }
void AudioDevice::Unregister(AudioSource* source) {
  auto& s = D().sources;
  s.erase(std::remove(s.begin(), s.end(), source), s.end());
}

int AudioDevice::frequency() { return D().frequency; }
int AudioDevice::channels() { return D().channels; }
unsigned short AudioDevice::format() { return D().format; }

}  // namespace engine::audio
