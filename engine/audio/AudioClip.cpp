/*
 * Reads a WAV file once for its length and decodes it again through the mixer when a chunk is
 * first needed. Other pitches are resampled from that chunk and kept per bucket. The clip owns its
 * chunks, so a returned pointer lasts only until ReleaseChunks, which must run while the mixer is
 * still open. Live tracks clips outside the cache too, so that closing the device reaches them.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioDevice.h"

namespace engine::audio {
namespace {

// Holds a reference to each loaded clip, keyed by the path as the caller wrote it.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Never destroyed: cached clips are released at exit after ordinary statics are gone.
std::vector<AudioClip*>& Live() {
  static auto* live = new std::vector<AudioClip*>();
  return *live;
}

// A chunk that owns its buffer the way Mix_FreeChunk expects (both freed with SDL_free).
Mix_Chunk* NewChunk(Uint32 bytes) {
  auto* c = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!c) return nullptr;
  // At least one byte is requested, so an empty chunk still owns a buffer.
  c->abuf = static_cast<Uint8*>(SDL_malloc(bytes ? bytes : 1));
  if (!c->abuf) {
    SDL_free(c);
    return nullptr;
  }
  c->allocated = 1;
  c->alen = bytes;
  c->volume = MIX_MAX_VOLUME;
  return c;
}

// Linear interpolation over interleaved frames, where `step` is the input frames advanced per
// output frame. T must match the sample format of the chunk.
template <class T>
Mix_Chunk* Resample(const Mix_Chunk& in, int channels, double step) {
  size_t frameBytes = sizeof(T) * size_t(channels);
  size_t framesIn = in.alen / frameBytes;
  if (framesIn < 2) return nullptr;
  // 101 input frames give 51 at step 2 and 201 at step 0.5.
  size_t framesOut = static_cast<size_t>(double(framesIn - 1) / step) + 1;
  Mix_Chunk* out = NewChunk(Uint32(framesOut * frameBytes));
  if (!out) return nullptr;
  const T* src = reinterpret_cast<const T*>(in.abuf);
  T* dst = reinterpret_cast<T*>(out->abuf);
  for (size_t i = 0; i < framesOut; ++i) {
    double pos = double(i) * step;
    size_t i0 = std::min(static_cast<size_t>(pos), framesIn - 1);
    // The last frame has no successor, so it is blended with itself.
    size_t i1 = std::min(i0 + 1, framesIn - 1);
    double frac = pos - double(i0);
    for (int c = 0; c < channels; ++c) {
      double a = src[i0 * size_t(channels) + size_t(c)], b = src[i1 * size_t(channels) + size_t(c)];
      dst[i * size_t(channels) + size_t(c)] = static_cast<T>(a + (b - a) * frac);
    }
  }
  return out;
}

}  // namespace

AudioClip::~AudioClip() {
  ReleaseChunks();
  auto& l = Live();
  // A pointer left in Live would dangle when ReleaseAllChunks next walks it.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& relativePath) {
  auto& cache = Cache();
  if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
  auto path = Resources::Find(relativePath);
  // Failures are not cached, so a later call looks for the file again.
  if (path.empty()) {
    Log::Warning("[Audio]: sound \"" + relativePath + "\" not found");
    return nullptr;
  }
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &wav, &buffer, &bytes)) {
    Log::Warning("[Audio]: sound \"" + relativePath + "\" is not a readable WAV file: " + SDL_GetError());
    return nullptr;
  }
  // Only the format and byte count are used, so the samples go at once.
  SDL_FreeWAV(buffer);
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = path.string();
  std::string stem = path.stem().string();
  clip->name_ = stem;
  // Bytes per frame across the channels: 16-bit stereo has 4, so 176400 bytes at 44100 Hz last one
  // second.
  int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  clip->length_ = (frameBytes > 0 && wav.freq > 0) ? float(double(bytes) / frameBytes / wav.freq) : 0.0f;
  Live().push_back(clip.get());
  cache[relativePath] = clip;
  return clip;
}

// Each call makes a separate clip that never enters the cache.
std::shared_ptr<AudioClip> AudioClip::Silent(const std::string& name, float seconds) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = name;
  clip->length_ = std::max(0.0f, seconds);
  clip->loadTried_ = true;  // nothing to load
  Live().push_back(clip.get());
  return clip;
}

void AudioClip::ResetForTests() { Cache().clear(); }

void AudioClip::ReleaseAllChunks() {
  for (AudioClip* c : Live()) c->ReleaseChunks();
}

void AudioClip::ReleaseChunks() {
  for (auto& [bucket, chunk] : resampled_) Mix_FreeChunk(chunk);
  resampled_.clear();
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  // A clip with a file may decode again after the device reopens; a silent one has no path and
  // stays marked as tried.
  loadTried_ = path_.empty();
}

int AudioClip::PitchBucket(float pitch) {
  // Written as a negation so that NaN also falls back to 1.
  if (!(pitch > 0.0f)) pitch = 1.0f;
  // 1.256 becomes bucket 126, and 0.02 is raised to 10.
  return std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
}

Mix_Chunk* AudioClip::ChunkFor(float pitch) {
  if (!AudioDevice::IsOpen()) return nullptr;
  if (!chunk_ && !loadTried_) {
    // Set before decoding, so a bad file is tried and warned about once until the chunks are
    // released.
    loadTried_ = true;
    chunk_ = Mix_LoadWAV(path_.c_str());
    if (!chunk_) Log::Warning("[Audio]: cannot decode \"" + path_ + "\": " + Mix_GetError());
  }
  if (!chunk_) return nullptr;
  int bucket = PitchBucket(pitch);
  if (bucket == 100) return chunk_;
  if (auto it = resampled_.find(bucket); it != resampled_.end()) return it->second;
  // Bucket 200 steps two input frames at a time, which halves the duration.
  double step = bucket / 100.0;
  int ch = AudioDevice::channels();
  Mix_Chunk* out = nullptr;
  // The mixer converts loaded sounds to the output format, so that format selects the sample type.
  switch (AudioDevice::format()) {
    case AUDIO_S16SYS: out = Resample<Sint16>(*chunk_, ch, step); break;
    case AUDIO_F32SYS: out = Resample<float>(*chunk_, ch, step); break;
    case AUDIO_S32SYS: out = Resample<Sint32>(*chunk_, ch, step); break;
    case AUDIO_U8: out = Resample<Uint8>(*chunk_, ch, step); break;
    default: break;
  }
  if (!out) return chunk_;  // an unknown format plays at its own pitch
  resampled_[bucket] = out;
  return out;
}

// May decode and resample as a side effect, since it asks for the real chunk.
size_t AudioClip::PlayedBytes(float pitch) {
  Mix_Chunk* c = ChunkFor(pitch);
  return c ? c->alen : 0;
}

}  // namespace engine::audio
