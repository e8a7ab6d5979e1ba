#pragma once
// A simple particle effect: a burst when played and/or a steady rate for a duration, each particle
// flying straight out from the emitter with a random speed and direction inside a cone, its size
// and alpha moving linearly from start to end over its random lifetime. Particles live in a fixed
// pool (no allocation while playing) and in world space: moving the emitter leaves them behind.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/render/WorldDrawable.h"

namespace engine::render {

struct ParticleSettings {
  std::string sprite = "particle/spark";
  int maxParticles = 64;
  int burst = 10;            // emitted at Play
  float rate = 0.0f;         // per second while emitting
  float duration = 1.0f;     // seconds of rate emission per play
  bool loop = false;         // emit at `rate` until Stop
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
  float speedMin = 1.0f, speedMax = 3.0f;  // world units per second
  float direction = 90.0f;   // degrees, 0 = +x, relative to the emitter's rotation
  float spread = 360.0f;     // full cone width in degrees
  float startSize = 0.3f, endSize = 0.0f;   // world units (the sprite's larger side)
  float startAlpha = 1.0f, endAlpha = 0.0f;
  Color color = Color::White();
  float drag = 0.0f;         // fraction of speed lost per second
  float spinMin = 0.0f, spinMax = 0.0f;     // degrees per second
  bool playOnEnable = false;
  bool unscaledTime = false;
};

class ParticleEmitter : public Behaviour, public WorldDrawable {
 public:
  ParticleEmitter();
  explicit ParticleEmitter(ParticleSettings settings, int sortingOrder = 0);

  const ParticleSettings& settings() const { return settings_; }
  // Takes effect for particles emitted from now on; the pool is resized only when idle.
  void SetSettings(ParticleSettings settings);

  // Burst now, then emission at the rate for the duration (or until Stop when looping).
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop() { emitting_ = false; }
  // Stops and removes every live particle.
  void Clear();
  void Emit(int count);
  bool isEmitting() const { return emitting_; }
  // Emitting or any particle still alive.
  bool isAlive() const { return emitting_ || alive_ > 0; }
  int particleCount() const { return alive_; }
  void Seed(uint32_t seed) { random_.Seed(seed); }

  void Simulate(float seconds);

  void OnEnable() override;
  void Update() override;
  bool ShouldDraw() const override;
  void DrawWorld(SdlRenderContext& context, const WorldView& view) override;

  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
  };
  const Particle& particle(int i) const { return particles_[size_t(i)]; }

 private:
  ParticleSettings settings_;
  std::vector<Particle> particles_;
  int alive_ = 0;
  bool emitting_ = false;
  float emitTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  Random random_;
};

}  // namespace engine::render
