/*
 * Turns items.json into an ItemSceneData, checking ranges and names on the way. Load and Parse
 * differ only in where the text comes from; both end in Read, which fills a local copy section by
 * section. Problems are gathered in the data file instead of stopping at the first, so one run can
 * report several. The caller's object is replaced only when the file is still ok at the end.
 */
#include "items/ItemSceneData.h"

#include <algorithm>

#include "engine/render/SpriteCatalog.h"

namespace tarvik {
namespace {

// Matches the text against the names PowerUpTypeName gives. RANDOM is left out, so an item must
// name a concrete kind. On failure `out` keeps its value.
bool ReadPowerUpType(engine::DataReader& r, const std::string& key, PowerUpType& out) {
  const std::string name = r.String(key);
  for (PowerUpType t : kPowerUpTypes) {
    if (t != PowerUpType::RANDOM && PowerUpTypeName(t) == name) {
      out = t;
      return true;
    }
  }
  // A missing or non-string value has been reported by String(); an empty name is a kind we do not
  // know like any other (left unreported it would leave the item a shield).
  const nlohmann::json* node = r.node();
  // Only a value that is present and a string is reported here, which avoids a second error for
  // one String() has already reported.
  if (node && node->is_object() && node->contains(key) && (*node)[key].is_string()) {
    r.Error(key, "unknown power-up kind \"" + name + "\"");
  }
  return false;
}

// Each array element is an object with an "offset" pair, not a bare pair. An empty array is an
// error, so a file that loads has at least one point in each set.
std::vector<engine::Vector2> ReadOffsets(engine::DataReader& r, const std::string& key) {
  std::vector<engine::Vector2> points;
  const size_t n = r.ArraySize(key);
  if (n == 0) r.Error(key, "needs at least one spawn point");
  for (size_t i = 0; i < n; ++i) points.push_back(r.At(key, i).Vec2("offset"));
  return points;
}

// A pair [low, high] with low <= high inside [min, max].
void ReadRange(engine::DataReader& r, const std::string& key, float min, float max, float& low, float& high) {
  std::vector<float> v = r.Floats(key);
  if (v.size() != 2) {
    r.Error(key, "needs two numbers [low, high]");
    return;
  }
  // With limits 0.01 and 10, [0.4, 0.9] is accepted, while [0.9, 0.4] and [0, 0.9] are errors.
  // Equal ends are allowed and give a fixed value. After an error `low` and `high` keep their
  // defaults.
  if (v[0] < min || v[1] > max || v[0] > v[1]) {
    r.Error(key, "needs " + std::to_string(min) + " <= low <= high <= " + std::to_string(max));
    return;
  }
  low = v[0];
  high = v[1];
}

// White is the result when there is no text to parse. Text that does not parse is an error, so the
// colour returned with it is never used by a successful load.
engine::Color ReadColor(engine::DataReader& r, const std::string& key) {
  engine::Color c = engine::Color::White();
  const std::string text = r.String(key);
  if (!text.empty() && !engine::render::ParseHexColor(text, c)) r.Error(key, "needs \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

CollectParticleData ReadParticle(engine::DataReader r) {
  CollectParticleData p;
  p.sprite = r.String("sprite");
  p.burst = r.Int("burst", 1, 256);
  ReadRange(r, "lifetime", 0.01f, 10.0f, p.lifetimeMin, p.lifetimeMax);
  ReadRange(r, "speed", 0.0f, 100.0f, p.speedMin, p.speedMax);
  std::vector<float> size = r.Floats("size");
  // Unlike the ranges above, these are a start and an end, so the second may be smaller: [0.5, 0]
  // is a particle that shrinks away.
  if (size.size() == 2 && size[0] >= 0.0f && size[1] >= 0.0f && size[0] <= 10.0f && size[1] <= 10.0f) {
    p.startSize = size[0];
    p.endSize = size[1];
  } else {
    r.Error("size", "needs two sizes [start, end] from 0 to 10");
  }
  p.color = ReadColor(r, "color");
  p.poolSize = r.Int("poolSize", 0, 64);
  return p;
}

FlyingIconData ReadIcon(engine::DataReader r) {
  FlyingIconData d;
  d.sprite = r.String("sprite");
  d.size = r.Float("size", 1.0f, 1000.0f);
  d.expandDuration = r.Float("expandDuration", 0.0f, 10.0f);
  d.moveDuration = r.Float("moveDuration", 0.0f, 10.0f);
  d.delayBetween = r.Float("delayBetween", 0.0f, 10.0f);
  return d;
}

}  // namespace

bool ItemSceneData::Load(ItemSceneData& out, std::vector<std::string>& errors) {
  engine::DataFile file = engine::DataFile::Load("items.json");
  return Read(file, out, errors);
}

bool ItemSceneData::Parse(const std::string& json, ItemSceneData& out, std::vector<std::string>& errors) {
  engine::DataFile file = engine::DataFile::FromText("items.json", json);
  return Read(file, out, errors);
}

// Reading carries on after an error, with placeholder values in the local copy, to collect further
// errors. Those values cannot leak out, because the copy is dropped unless the file is ok.
bool ItemSceneData::Read(engine::DataFile& file, ItemSceneData& out, std::vector<std::string>& errors) {
  ItemSceneData d;
  if (file.ok()) {
    engine::DataReader root = file.Root();
    engine::DataReader token = root.Object("token");
    d.tokenSprite = token.String("sprite");
    d.tokenScore = token.Int("score", 0, 1000000);
    d.tokenColliderRadius = token.Float("colliderRadius", 0.01f, 10.0f);

    const size_t n = root.ArraySize("powerUps");
    // Asked only while the file is still ok, so an array that could not be read is not reported a
    // second time as empty.
    if (n == 0 && file.ok()) root.Error("powerUps", "needs at least one power-up item");
    for (size_t i = 0; i < n; ++i) {
      engine::DataReader p = root.At("powerUps", i);
      PowerUpItemData item;
      if (ReadPowerUpType(p, "powerUpType", item.powerUpType)) {
        // Compared only with the entries before it, so the error lands on the later of two equal
        // kinds. An entry whose kind could not be read skips the test, as it holds just the
        // default.
        const bool twice = std::any_of(d.powerUps.begin(), d.powerUps.end(),
                                       [&](const PowerUpItemData& o) { return o.powerUpType == item.powerUpType; });
        if (twice) p.Error("powerUpType", "kind listed twice");
      }
      item.sprite = p.String("sprite");
      item.colliderRadius = p.Float("colliderRadius", 0.01f, 10.0f);
      d.powerUps.push_back(std::move(item));
    }
    d.sortingOrder = root.Int("sortingOrder", -1000, 1000);

    engine::DataReader points = root.Object("spawnPoints");
    d.tokenSpawnPoints = ReadOffsets(points, "token");
    d.powerUpSpawnPoints = ReadOffsets(points, "powerUp");

    engine::DataReader indicator = root.Object("indicator");
    const size_t sprites = indicator.ArraySize("sprites");
    if (sprites == 0 && file.ok()) indicator.Error("sprites", "needs a sprite for the POINTER kind");
    for (size_t i = 0; i < sprites; ++i) {
      engine::DataReader s = indicator.At("sprites", i);
      IndicatorTypeSprite entry;
      const std::string type = s.String("indicatorType");
      // The entry's kind is not assigned: POINTER is the only accepted name and already the
      // field's default. A new kind would need a real mapping here.
      if (type != "POINTER" && !type.empty()) s.Error("indicatorType", "unknown pointer kind \"" + type + "\"");
      entry.sprite = s.String("sprite");
      d.indicatorSprites.push_back(std::move(entry));
    }
    d.indicatorScale = indicator.Float("scale", 0.05f, 10.0f);
    d.indicatorSortingOrder = indicator.Int("sortingOrder", -1000, 1000);

    engine::DataReader particles = root.Object("particles");
    d.tokenParticle = ReadParticle(particles.Object("token"));
    d.powerUpParticle = ReadParticle(particles.Object("powerUp"));
    engine::DataReader emp = particles.Object("emp");
    d.empSprite = emp.String("sprite");
    d.empPoolSize = emp.Int("poolSize", 0, 16);
    d.particleSortingOrder = particles.Int("sortingOrder", -1000, 1000);

    engine::DataReader text = root.Object("floatingText");
    d.floatingTextSize = text.Vec2("size");
    // Zero is refused as well as negative sizes. The check waits for an ok file, so a size that
    // failed to read is not also called non-positive.
    if (file.ok() && (d.floatingTextSize.x <= 0.0f || d.floatingTextSize.y <= 0.0f)) text.Error("size", "needs a positive width and height");
    d.floatingTextOutline = text.Bool("outline");
    d.floatingTextPoolSize = text.Int("poolSize", 0, 256);
    d.floatingTextSortingOrder = text.Int("sortingOrder", -1000, 1000);

    engine::DataReader icons = root.Object("flyingIcons");
    d.coinIcon = ReadIcon(icons.Object("coin"));
    d.powerUpIcon = ReadIcon(icons.Object("powerUp"));
  }
  // Appended, so messages the caller gathered from other files stay in the list.
  errors.insert(errors.end(), file.errors().begin(), file.errors().end());
  if (!file.ok()) return false;
  // The single point where the caller's data changes; after a failed load it still holds what it
  // had before.
  out = std::move(d);
  return true;
}

}  // namespace tarvik
