/*
 * Emits, moves and draws particles kept in one vector whose first alive_ entries are the live
 * ones. Play sets up timed emission and fires the burst; Update then passes the frame time to
 * Simulate, which ages and moves the live particles before emitting new ones. DrawWorld only reads
 * the pool, working out size and alpha from each particle's age.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/WorldView.h"

namespace engine::render {

ParticleEmitter::ParticleEmitter() : ParticleEmitter(ParticleSettings{}) {}

// The random sequence starts from a fixed value, so emitters with equal settings repeat the same
// pattern unless Seed is called.
ParticleEmitter::ParticleEmitter(ParticleSettings settings, int sortingOrder) : Behaviour(kEngineUpdate), random_(0x5eed) {
  SetSortingOrder(sortingOrder);
  SetSettings(std::move(settings));
}

void ParticleEmitter::SetSettings(ParticleSettings settings) {
  settings.maxParticles = std::max(0, settings.maxParticles);
  settings_ = std::move(settings);
  // Growing is fine with particles alive, as resize keeps them. Shrinking needs an idle pool:
  // asking for 32 while 10 of 64 slots are live leaves 64 until a later call finds none alive.
  if (alive_ == 0 || int(particles_.size()) < settings_.maxParticles) particles_.resize(size_t(settings_.maxParticles));
  alive_ = std::min(alive_, int(particles_.size()));
}

void ParticleEmitter::Play() {
  // A one-shot with no duration, or a rate of 0, gives the burst alone.
  emitting_ = settings_.rate > 0.0f && (settings_.loop || settings_.duration > 0.0f);
  emitTime_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(settings_.burst);
}

void ParticleEmitter::Clear() {
  emitting_ = false;
  alive_ = 0;
}

void ParticleEmitter::Emit(int count) {
  if (!gameObject()) return;
  Vector2 origin = transform()->position();
  float base = transform()->rotation() + settings_.direction;
  // A full pool drops the rest of the request; live particles are not replaced.
  for (int i = 0; i < count && alive_ < int(particles_.size()); ++i) {
    Particle& p = particles_[size_t(alive_++)];
    float angle = (base + random_.Range(-0.5f, 0.5f) * settings_.spread) * Mathf::Deg2Rad;
    float speed = random_.Range(settings_.speedMin, settings_.speedMax);
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0.0f;
    // The floor keeps DrawWorld's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.01f, random_.Range(settings_.lifetimeMin, settings_.lifetimeMax));
    p.rotation = random_.Range(0.0f, 360.0f);
    p.spin = random_.Range(settings_.spinMin, settings_.spinMax);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Clamped so that strong drag stops a particle and cannot reverse it: drag 4 over 0.5 s would
  // give a factor of -1.
  float keep = settings_.drag > 0.0f ? std::max(0.0f, 1.0f - settings_.drag * dt) : 1.0f;
  for (int i = 0; i < alive_;) {
    Particle& p = particles_[size_t(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap. i stays put so that the moved one is still simulated
      // in this step.
      p = particles_[size_t(--alive_)];
      continue;
    }
    p.position += p.velocity * dt;
    p.velocity *= keep;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (emitting_) {
    float span = dt;
    // Only time inside the duration earns particles: at 0.48 s of a 0.5 s play, a 0.05 s step
    // counts as 0.02 s.
    if (!settings_.loop) span = std::max(0.0f, std::min(dt, settings_.duration - emitTime_));
    emitTime_ += dt;
    // Fractions carry over between frames: at 40/s, a 0.02 s step earns 0.8, so the first emits
    // none and the second reaches 1.6, emits one and keeps 0.6.
    emitDebt_ += span * settings_.rate;
    // A hair of tolerance so that 40/s over 0.5 s in 0.02 s frames gives 20, not 19.
    int n = static_cast<int>(emitDebt_ + 1e-4f);
    // The tolerance can round up past the debt, which would otherwise leave it slightly negative.
    emitDebt_ = std::max(0.0f, emitDebt_ - float(n));
    Emit(n);
    if (!settings_.loop && emitTime_ >= settings_.duration) emitting_ = false;
  }
}

void ParticleEmitter::OnEnable() {
  if (settings_.playOnEnable) Play();
}

void ParticleEmitter::Update() { Simulate(settings_.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

bool ParticleEmitter::ShouldDraw() const { return alive_ > 0 && isActiveAndEnabled(); }

void ParticleEmitter::DrawWorld(SdlRenderContext& context, const WorldView& view) {
  const SpriteInfo* s = context.Sprite(settings_.sprite);
  if (!s) return;
  float ppu = view.PixelsPerUnit();
  float longest = float(std::max(s->width, s->height));
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = particles_[size_t(i)];
    float t = p.age / p.lifetime;
    float size = Mathf::LerpUnclamped(settings_.startSize, settings_.endSize, t) * ppu;
    Color c = settings_.color;
    c.a *= Mathf::LerpUnclamped(settings_.startAlpha, settings_.endAlpha, t);
    if (size <= 0.0f || c.a <= 0.0f) continue;
    Vector2 at = view.WorldToScreen(p.position);
    // A full size of margin on each side also covers the corners of a turned sprite, which reach
    // about 0.71 of the size at most.
    if (at.x + size < 0.0f || at.y + size < 0.0f || at.x - size > view.screenSize.x || at.y - size > view.screenSize.y) continue;
    // The longer side takes the full size and the other follows: a 64 x 32 sprite at size 50 is
    // drawn 50 x 25.
    Vector2 px{float(s->width) / longest * size, float(s->height) / longest * size};
    context.DrawSpriteAt(*s, at, px, p.rotation - view.roll, false, false, c);
  }
}

}  // namespace engine::render
