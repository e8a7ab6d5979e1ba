#pragma once
// A sound loaded by path from the assets (usually the generated sounds folder). The length is known
// even while the audio device is closed, so silent runs time their sounds like real ones. While the
// device is open the clip holds mixer chunks: the original and one per pitch bucket (pitch is
// played by resampling, so a lower pitch also lasts longer).
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine::audio {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The clip at `relativePath` ("sounds/explosion.wav"), cached; nullptr (with a warning) when the
  // file is missing or not a readable sound.
  static std::shared_ptr<AudioClip> Load(const std::string& relativePath);
  // A silent clip of a given length, for tests and placeholders.
  static std::shared_ptr<AudioClip> Silent(const std::string& name, float seconds);
  // Frees every cached clip's mixer data (before the device closes).
  static void ReleaseAllChunks();
  // Forgets every cached clip, as a fresh process would have none (tests: a cached clip keeps the
  // path of a folder that is gone).
  static void ResetForTests();

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // Pitches are played in steps of 0.01 between 0.1 and 4.
  static int PitchBucket(float pitch);
  // The chunk to play at `pitch`, made and cached on first use; nullptr while the device is closed.
  Mix_Chunk* ChunkFor(float pitch);
  size_t cachedPitchCount() const { return resampled_.size(); }
  // Bytes of sound played at `pitch` (0 while the device is closed).
  size_t PlayedBytes(float pitch);

 private:
  AudioClip() = default;
  void ReleaseChunks();

  std::string name_;
  std::string path_;
  float length_ = 0.0f;
  Mix_Chunk* chunk_ = nullptr;
  bool loadTried_ = false;
  std::unordered_map<int, Mix_Chunk*> resampled_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine::audio
