#pragma once
// Shared by the scene-data fuzz targets: each feeds arbitrary bytes as one file of assets/scene/
// while the other files of its reader are the shipped ones, so the checks behind the parse are
// reached too. Whatever the bytes, the reader must either refuse them with messages that name the
// file, or hand out values the game can use: finite, in range, nothing empty that play needs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "background/BackgroundSceneData.h"
#include "engine/DataFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SpriteCatalog.h"
#include "flight/FlightSceneData.h"
#include "items/ItemSceneData.h"
#include "missiles/MissileSceneData.h"

namespace tarvik::fuzz {

inline const std::string& Shipped(const std::string& name) {
  static std::map<std::string, std::string> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto text = engine::Resources::LoadText("scene/" + name);
    if (!text) std::abort();  // the shipped file must be there for the target to mean anything
    it = cache.emplace(name, *text).first;
  }
  return it->second;
}

inline std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void Require(bool condition) {
  if (!condition) std::abort();
}

inline bool Within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
inline bool Within(engine::Vector2 v, float limit) { return Within(v.x, limit) && Within(v.y, limit); }

// Every message names one of the files it may come from.
inline void RequireNamed(const std::vector<std::string>& errors, const std::vector<std::string>& files) {
  Require(!errors.empty());
  for (const std::string& e : errors) {
    bool named = false;
    for (const std::string& f : files) named = named || e.rfind(f + ": ", 0) == 0;
    Require(named);
  }
}

inline void FuzzFlight(const std::string& flight, const std::string& aircraft, const std::string& camera) {
  FlightSceneData d;
  std::vector<std::string> errors;
  if (!FlightSceneData::Parse(flight, aircraft, camera, d, errors)) {
    RequireNamed(errors, {"flight.json", "aircraft.json", "camera.json"});
    return;
  }
  Require(errors.empty());
  Require(d.contactRadius >= 0.05f && d.contactRadius <= 5.0f);
  Require(d.spriteScale >= 0.1f && d.spriteScale <= 10.0f);
  Require(!d.aircraft.empty());
  std::set<int> ids;
  for (const AircraftData& a : d.aircraft) Require(ids.insert(a.id).second && a.price >= 0);
  Require(Within(d.camera.positionOffset, 100.0f));
  Require(d.camera.orthographicSize >= 1.0f && d.camera.orthographicSize <= 100.0f);
  Require(d.camera.boundsX < d.camera.boundsWidth && d.camera.boundsHeight < d.camera.boundsY);
  Require(d.MakeCatalogue().size() == d.aircraft.size());
}

inline void FuzzBackground(const std::string& text) {
  engine::DataFile file = engine::DataFile::FromText("background.json", text);
  BackgroundSceneData d;
  std::vector<std::string> errors;
  if (!BackgroundSceneData::Read(file, d, errors)) {
    RequireNamed(errors, {"background.json"});
    return;
  }
  Require(!d.cloudGroups.empty());
  for (const CloudGroupData& c : d.cloudGroups) Require(c.scale >= 0.1f && c.scale <= 10.0f);
}

inline void FuzzMissiles(const std::string& missiles, const std::string& waves) {
  engine::DataFile m = engine::DataFile::FromText("missiles.json", missiles);
  engine::DataFile w = engine::DataFile::FromText("waves.json", waves);
  std::string errors;
  auto d = MissileSceneData::Parse(m, w, &errors);
  if (!d) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < errors.size();) {
      size_t end = errors.find('\n', from);
      if (end == std::string::npos) end = errors.size();
      if (end > from) lines.push_back(errors.substr(from, end - from));
      from = end + 1;
    }
    RequireNamed(lines, {"missiles.json", "waves.json"});
    return;
  }
  for (int t = 0; t <= 4; ++t) Require(d->Kind(static_cast<MissileType>(t)) != nullptr);
  for (const MissileKindData& k : d->missiles) Require(k.movementSpeed > 0.0f && Within(k.movementSpeed, 100.0f));
  Require(!d->freeSpawnPoints.empty());
  for (engine::Vector2 p : d->freeSpawnPoints) Require(Within(p, 1000.0f));
  for (const auto& [name, p] : d->waveSpawnPoints) Require(Within(p, 1000.0f));
  Require(Within(d->alertSize, 100.0f) && d->alertSize.x > 0.0f && d->alertSize.y > 0.0f);
  for (const MissileStrategyData& s : d->waves) {
    Require(!s.spawnGroups.empty());
    for (const SpawnGroupData& g : s.spawnGroups) Require(d->WaveSpawnPointIndex(g.spawnPoint) >= 0);
  }
}

inline void FuzzSprites(const std::string& text) {
  auto c = engine::render::SpriteCatalog::FromText("sprites.json", text);
  for (const std::string& e : c.errors()) Require(e.rfind("sprites.json: ", 0) == 0);
  Require(c.pixelsPerUnit() >= 1.0f && c.pixelsPerUnit() <= 10000.0f);
  for (const std::string& id : c.SpriteIds()) {
    const auto* s = c.Find(id);
    Require(s && s->width > 0 && s->height > 0 && Within(s->pivot, 100.0f));
    Require(s->borderLeft >= 0 && s->borderBottom >= 0 && s->borderRight >= 0 && s->borderTop >= 0);
  }
}

inline bool InRange(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

inline void RequireParticle(const CollectParticleData& p) {
  Require(p.burst >= 1 && p.burst <= 256);
  Require(InRange(p.lifetimeMin, 0.01f, 10.0f) && InRange(p.lifetimeMax, p.lifetimeMin, 10.0f));
  Require(InRange(p.speedMin, 0.0f, 100.0f) && InRange(p.speedMax, p.speedMin, 100.0f));
  Require(InRange(p.startSize, 0.0f, 10.0f) && InRange(p.endSize, 0.0f, 10.0f));
  for (float c : {p.color.r, p.color.g, p.color.b, p.color.a}) Require(InRange(c, 0.0f, 1.0f));
  Require(p.poolSize >= 0 && p.poolSize <= 64);
}

inline void RequireIcon(const FlyingIconData& d) {
  Require(InRange(d.size, 1.0f, 1000.0f));
  for (float t : {d.expandDuration, d.moveDuration, d.delayBetween}) Require(InRange(t, 0.0f, 10.0f));
}

inline void FuzzItems(const std::string& text) {
  ItemSceneData d;
  d.tokenScore = -7;  // a refused file must leave what the caller had
  std::vector<std::string> errors;
  if (!ItemSceneData::Parse(text, d, errors)) {
    RequireNamed(errors, {"items.json"});
    Require(d.tokenScore == -7 && d.powerUps.empty());
    return;
  }
  Require(errors.empty());
  Require(d.tokenScore >= 0 && d.tokenScore <= 1000000);
  Require(InRange(d.tokenColliderRadius, 0.01f, 10.0f));
  Require(!d.powerUps.empty());
  std::set<PowerUpType> kinds;
  for (const PowerUpItemData& p : d.powerUps) {
    // Each kind once, and only kinds an item can carry: the random pick is the store's, not the sky's.
    Require(p.powerUpType != PowerUpType::RANDOM && kinds.insert(p.powerUpType).second);
    Require(InRange(p.colliderRadius, 0.01f, 10.0f));
  }
  Require(!d.tokenSpawnPoints.empty() && !d.powerUpSpawnPoints.empty());
  for (engine::Vector2 v : d.tokenSpawnPoints) Require(Within(v, engine::DataReader::kMaxCoordinate));
  for (engine::Vector2 v : d.powerUpSpawnPoints) Require(Within(v, engine::DataReader::kMaxCoordinate));
  Require(!d.indicatorSprites.empty());
  Require(InRange(d.indicatorScale, 0.05f, 10.0f));
  RequireParticle(d.tokenParticle);
  RequireParticle(d.powerUpParticle);
  Require(d.empPoolSize >= 0 && d.empPoolSize <= 16);
  Require(Within(d.floatingTextSize, engine::DataReader::kMaxCoordinate) && d.floatingTextSize.x > 0.0f && d.floatingTextSize.y > 0.0f);
  Require(d.floatingTextPoolSize >= 0 && d.floatingTextPoolSize <= 256);
  RequireIcon(d.coinIcon);
  RequireIcon(d.powerUpIcon);
}

inline void Quiet() { engine::Log::SetEcho(false); }

}  // namespace tarvik::fuzz

// Every scene-data target starts quiet: refusals are expected by the thousand and only a crash or a
// broken value matters. This header goes into exactly one source file of each target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarvik::fuzz::Quiet();
  return 0;
}
