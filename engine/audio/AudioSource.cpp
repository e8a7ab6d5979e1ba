/*
 * Plays one clip at a time, either on a mixer channel or, while the device is closed, as a timed
 * silence. playingChunk_ marks the first mode and silentPlaying_ the second. The channel is
 * acquired on the first audible Play and kept between sounds until the component is destroyed or
 * the device closes.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"

namespace engine::audio {

AudioSource::AudioSource() { AudioDevice::Register(this); }

AudioSource::~AudioSource() {
  AudioDevice::Unregister(this);
  if (channel_ >= 0) AudioDevice::ReleaseChannel(channel_);
}

void AudioSource::OnComponentDestroy() {
  Stop();
  if (channel_ >= 0) AudioDevice::ReleaseChannel(channel_);
  // Keeps the destructor from releasing the same channel twice.
  channel_ = -1;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  ApplyVolume();
}

// Takes effect at the next Play; a sound already started keeps its pitch.
void AudioSource::SetPitch(float p) { pitch_ = p > 0.0f ? p : 1.0f; }

void AudioSource::SetPanStereo(float pan) {
  pan_ = std::clamp(pan, -1.0f, 1.0f);
  if (channel_ >= 0 && isPlaying()) {
    // Only the far side is lowered: pan 0.5 gives left 128 and right 255.
    Uint8 left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - pan_)));
    Uint8 right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + pan_)));
    Mix_SetPanning(channel_, left, right);
  }
}

// Unscaled time, so slowing the game does not stretch silent sounds.
double AudioSource::Now() { return double(Time::unscaledTime()); }

void AudioSource::Play() {
  // Comes before the clip check, so Play without a clip still ends the current sound.
  Stop();
  if (!clip_) return;
  ++plays_;
  if (AudioDevice::IsOpen()) {
    Mix_Chunk* chunk = clip_->ChunkFor(pitch_);
    if (!chunk) return;
    if (channel_ < 0) channel_ = AudioDevice::AcquireChannel();
    if (channel_ < 0) return;
    // The mixer drops a channel's panning when its sound ends, and the mixing thread may take the
    // first buffer of a new sound before a panning set after the play call: end whatever still
    // sounds there (which drops its effects), pan the idle channel, then play.
    if (Mix_Playing(channel_)) Mix_HaltChannel(channel_);
    const Uint8 left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - pan_)));
    const Uint8 right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + pan_)));
    Mix_SetPanning(channel_, left, right);
    if (Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0) < 0) return;
    playingChunk_ = chunk;
    ApplyVolume();
    return;
  }
  silentPlaying_ = true;
  // A 2 second clip at pitch 0.5 uses bucket 50 and lasts 4 seconds.
  silentEnd_ = Now() + double(clip_->length()) * 100.0 / AudioClip::PitchBucket(pitch_);
}

void AudioSource::Stop() {
  // Halts only if the channel still holds the chunk this source started.
  if (channel_ >= 0 && playingChunk_ && AudioDevice::IsOpen() && Mix_GetChunk(channel_) == playingChunk_) {
    Mix_HaltChannel(channel_);
  }
  playingChunk_ = nullptr;
  silentPlaying_ = false;
}

bool AudioSource::isPlaying() const {
  if (playingChunk_) {
    return AudioDevice::IsOpen() && Mix_Playing(channel_) && Mix_GetChunk(channel_) == playingChunk_;
  }
  // A silent loop counts as playing until Stop or a device close.
  return silentPlaying_ && (loop_ || Now() < silentEnd_);
}

void AudioSource::ApplyVolume() {
  if (channel_ < 0 || !AudioDevice::IsOpen()) return;
  // Volume 0.5 with master 0.5 gives 32 of the mixer's 128.
  Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * AudioDevice::EffectiveMaster() * MIX_MAX_VOLUME)));
}

void AudioSource::OnDeviceClosed() {
  playingChunk_ = nullptr;
  silentPlaying_ = false;
  // Dropped without ReleaseChannel, because Close resets the whole channel list.
  channel_ = -1;
}

}  // namespace engine::audio
