/*
 * Turns the two JSON files into one MissileSceneData. The readers do not stop at a bad value: they
 * record an error in the file, keep some value and go on, so one load can list many problems.
 * Parse looks at both files' state at the end and hands out the data only if neither has an error.
 * Waves refer to spawn points by name, so the points are read first.
 */
#include "missiles/MissileSceneData.h"

#include <algorithm>

#include "engine/Log.h"

namespace tarvik {
namespace {

// Offsets from the aircraft; far beyond any view, a missile would never arrive.
constexpr float kMaxSpawnOffset = 1000.0f;

// The fallback kind only lets reading continue. An absent key adds no second error here, while an
// unknown name is reported with its text.
MissileType ReadType(engine::DataReader& r, const std::string& key) {
  std::string name = r.String(key);
  if (!r.Has(key)) return MissileType::TARGET_FOLLOW;
  auto type = ParseMissileType(name);
  if (!type) {
    r.Error(key, "unknown missile kind \"" + name + "\"");
    return MissileType::TARGET_FOLLOW;
  }
  return *type;
}

ExplosionData ReadExplosion(engine::DataReader r) {
  ExplosionData e;
  e.animation = r.String("animation");
  e.length = r.Float("length", 0.05f, 10.0f);
  e.size = r.Float("size", 0.1f, 20.0f);
  return e;
}

// Decides which kinds must carry rotation speeds.
bool IsHoming(MissileType t) { return t == MissileType::TARGET_FOLLOW || t == MissileType::TUTORIAL_MISSILE; }

void ReadMissiles(engine::DataFile& file, MissileSceneData& out) {
  auto root = file.Root();
  size_t n = root.ArraySize("missiles");
  for (size_t i = 0; i < n; ++i) {
    auto m = root.At("missiles", i);
    MissileKindData k;
    k.missileType = ReadType(m, "missileType");
    k.sprite = m.String("sprite");
    k.movementSpeed = m.Float("movementSpeed", 0.1f, 100.0f);
    // Other kinds keep both speeds at zero, and such fields in their records are not looked at.
    if (IsHoming(k.missileType)) {
      k.minRotationSpeed = m.Float("minRotationSpeed", 0.0f, 60.0f);
      k.maxRotationSpeed = m.Float("maxRotationSpeed", 0.0f, 60.0f);
      // Equal speeds are allowed: 5 and 5 pass, 5 and 4 do not.
      if (k.maxRotationSpeed < k.minRotationSpeed) m.Error("maxRotationSpeed", "must not be below minRotationSpeed");
    }
    k.colliderRadius = m.Float("colliderRadius", 0.01f, 10.0f);
    k.trailSize = m.Float("trailSize", 0.01f, 10.0f);
    // Checked before the record is added, or each kind would find itself and count as a duplicate.
    if (out.Kind(k.missileType)) m.Error("missileType", "kind listed twice");
    out.missiles.push_back(k);
  }
  // Each kind from 0 to 4 needs a record. A new kind numbered 5 would go unchecked until this
  // bound is raised.
  for (int t = 0; t <= 4; ++t) {
    if (!out.Kind(static_cast<MissileType>(t))) {
      root.Error("missiles", std::string("no template for ") + MissileTypeName(static_cast<MissileType>(t)));
    }
  }

  auto explosions = root.Object("explosions");
  out.missileExplosion = ReadExplosion(explosions.Object("missile"));
  out.playerExplosion = ReadExplosion(explosions.Object("player"));

  auto trail = root.Object("trail");
  out.trailSprite = trail.String("sprite");

  auto alert = root.Object("alert");
  out.alertSprite = alert.String("sprite");
  out.alertSize = alert.Vec2("size", 100.0f);
  // The Has test keeps an absent size from also being reported as not positive.
  if (alert.Has("size") && (out.alertSize.x <= 0.0f || out.alertSize.y <= 0.0f)) alert.Error("size", "must be positive");

  size_t points = root.ArraySize("freeSpawnPoints");
  for (size_t i = 0; i < points; ++i) {
    auto p = root.At("freeSpawnPoints", i);
    out.freeSpawnPoints.push_back(p.Vec2("offset", kMaxSpawnOffset));
  }
  // The count alone cannot tell an empty list from an absent key, so only a list that is present
  // gets this error.
  if (root.Has("freeSpawnPoints") && points == 0) root.Error("freeSpawnPoints", "needs at least one point");

  auto pools = root.Object("pools");
  out.missileExplosionPoolSize = pools.Int("missileExplosion", 1, 1000);
  out.playerExplosionPoolSize = pools.Int("playerExplosion", 1, 10);
  out.trailPoolSize = pools.Int("missileTrail", 1, 20000);

  auto hazards = root.Object("hazards");
  out.cannonBallRadius = hazards.Float("cannonBallRadius", 0.01f, 10.0f);
  out.cannonBallRange = hazards.Float("cannonBallRange", 1.0f, 1000.0f);
  out.obstacleTileSize = hazards.Float("obstacleTileSize", 0.01f, 100.0f);
}

void ReadWaves(engine::DataFile& file, MissileSceneData& out) {
  auto root = file.Root();
  size_t points = root.ArraySize("spawnPoints");
  for (size_t i = 0; i < points; ++i) {
    auto p = root.At("spawnPoints", i);
    std::string name = p.String("name");
    engine::Vector2 offset = p.Vec2("offset", kMaxSpawnOffset);
    // Looked up before the point is added, so it cannot match itself. Names must be unique because
    // a lookup stops at the first match.
    if (p.Has("name") && out.WaveSpawnPointIndex(name) >= 0) p.Error("name", "spawn point \"" + name + "\" listed twice");
    out.waveSpawnPoints.emplace_back(name, offset);
  }
  size_t waves = root.ArraySize("waves");
  if (root.Has("waves") && waves == 0) root.Error("waves", "needs at least one wave");
  for (size_t i = 0; i < waves; ++i) {
    auto w = root.At("waves", i);
    MissileStrategyData s;
    s.name = w.String("name");
    s.minLevel = w.Int("minLevel", 1, 25);
    // A rate of 0 is accepted, although MissileManager::IsEligible shuts out a wave with that
    // rate.
    s.successRate = w.Float("successRate", 0.0f, 100.0f);
    s.chooseSpawnGroupsSequentially = w.Bool("chooseSpawnGroupsSequentially");
    s.executeInParallel = w.Bool("executeInParallel");
    s.randomAmount = w.Bool("randomAmount");
    s.decreaseAlertDurationOverTime = w.Bool("decreaseAlertDurationOverTime");
    size_t groups = w.ArraySize("spawnGroups");
    // A wave with nothing to launch is a mistake in the data, not a quiet wave.
    if (w.Has("spawnGroups") && w.node()->at("spawnGroups").is_array() && groups == 0) {
      // Only a real empty array gets here, so an absent key or a value of another type does not
      // get this message too.
      w.Error("spawnGroups", "needs at least one spawn group");
    }
    for (size_t g = 0; g < groups; ++g) {
      auto gr = w.At("spawnGroups", g);
      SpawnGroupData d;
      d.missileType = ReadType(gr, "missileType");
      d.spawnPoint = gr.String("spawnPoint");
      // The name must match one of the points read above exactly. An absent name is not reported
      // again as unknown.
      if (gr.Has("spawnPoint") && out.WaveSpawnPointIndex(d.spawnPoint) < 0) {
        gr.Error("spawnPoint", "no spawn point named \"" + d.spawnPoint + "\"");
      }
      s.spawnGroups.push_back(d);
    }
    out.waves.push_back(std::move(s));
  }
}

}  // namespace

// Null means no record yet, which ReadMissiles uses to find both duplicates and gaps. The pointer
// goes into the `missiles` vector, so adding a record can invalidate it.
const MissileKindData* MissileSceneData::Kind(MissileType type) const {
  for (const auto& k : missiles) {
    if (k.missileType == type) return &k;
  }
  return nullptr;
}

// The comparison is exact, including case.
int MissileSceneData::WaveSpawnPointIndex(const std::string& name) const {
  for (size_t i = 0; i < waveSpawnPoints.size(); ++i) {
    if (waveSpawnPoints[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

// A file that is already bad is not read, but the other one still is, so the error text covers
// both. The state is asked again after reading because the readers may have added errors. `errors`
// may be null, and is emptied on success.
std::optional<MissileSceneData> MissileSceneData::Parse(engine::DataFile& missilesFile, engine::DataFile& wavesFile,
                                                        std::string* errors) {
  MissileSceneData data;
  if (missilesFile.ok()) ReadMissiles(missilesFile, data);
  if (wavesFile.ok()) ReadWaves(wavesFile, data);
  if (missilesFile.ok() && wavesFile.ok()) {
    if (errors) errors->clear();
    return data;
  }
  if (errors) *errors = missilesFile.ErrorText() + wavesFile.ErrorText();
  return std::nullopt;
}

std::optional<MissileSceneData> MissileSceneData::Load(std::string* errors) {
  auto missiles = engine::DataFile::Load("missiles.json");
  auto waves = engine::DataFile::Load("waves.json");
  return Parse(missiles, waves, errors);
}

// The static is initialised on the first call, and C++ makes other threads wait for it. A failed
// load is kept as well, so later calls return null without trying again. The pointer stays valid
// until the process shuts down.
const MissileSceneData* MissileSceneData::Shared() {
  static const std::optional<MissileSceneData> shared = [] {
    std::string errors;
    auto data = Load(&errors);
    if (!data) engine::Log::Error("[MissileSceneData]: the missile scene data cannot be used:\n" + errors);
    return data;
  }();
  return shared ? &*shared : nullptr;
}

}  // namespace tarvik
