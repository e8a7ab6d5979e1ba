/*
 * Turns three JSON texts into one checked FlightSceneData, then into the templates that build the
 * aircraft object and its skins. Load and Parse differ only in where the text comes from; both end
 * in Read, which fills a local value and hands it over only if all three files are still ok after
 * every check. MakePlayerTemplate and MakeCatalogue come after a successful read. They copy what
 * they need into their lambdas, so the templates they return don't depend on the FlightSceneData
 * staying alive.
 */
#include "flight/FlightSceneData.h"

#include <set>

#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/Player.h"
#include "flight/PlayerSkin.h"
#include "items/GhostView.h"
#include "items/ShieldView.h"

namespace tarvik {
namespace {

// Appends, so messages the caller already holds in the list are kept.
void Collect(const engine::DataFile& f, std::vector<std::string>& errors) {
  errors.insert(errors.end(), f.errors().begin(), f.errors().end());
}

}  // namespace

bool FlightSceneData::Load(FlightSceneData& out, std::vector<std::string>& errors) {
  engine::DataFile flight = engine::DataFile::Load("flight.json");
  engine::DataFile aircraft = engine::DataFile::Load("aircraft.json");
  engine::DataFile camera = engine::DataFile::Load("camera.json");
  return Read(flight, aircraft, camera, out, errors);
}

bool FlightSceneData::Parse(const std::string& flightJson, const std::string& aircraftJson, const std::string& cameraJson,
                            FlightSceneData& out, std::vector<std::string>& errors) {
  engine::DataFile flight = engine::DataFile::FromText("flight.json", flightJson);
  engine::DataFile aircraft = engine::DataFile::FromText("aircraft.json", aircraftJson);
  engine::DataFile camera = engine::DataFile::FromText("camera.json", cameraJson);
  return Read(flight, aircraft, camera, out, errors);
}

bool FlightSceneData::Read(engine::DataFile& flight, engine::DataFile& aircraft, engine::DataFile& camera,
                           FlightSceneData& out, std::vector<std::string>& errors) {
  // Filled in place of out, so a failed read leaves the caller's value exactly as it was.
  FlightSceneData d;
  // A file that couldn't be loaded or parsed is skipped here and below. Its own error is enough,
  // and the other files are still checked in the same run.
  if (flight.ok()) {
    engine::DataReader p = flight.Root().Object("player");
    d.contactRadius = p.Float("contactRadius", 0.05f, 5.0f);
    d.spriteScale = p.Float("spriteScale", 0.1f, 10.0f);
    d.shieldSprite = p.String("shieldSprite");
    d.highSpeedSprite = p.String("highSpeedSprite");
    d.sortingOrder = p.Int("sortingOrder", -1000, 1000);
  }
  if (aircraft.ok()) {
    engine::DataReader root = aircraft.Root();
    const size_t n = root.ArraySize("aircraft");
    // ok() is asked again because reading the array can itself have reported a problem. A size of
    // 0 then doesn't mean an empty catalogue, and a second message would mislead.
    if (n == 0 && aircraft.ok()) root.Error("aircraft", "the catalogue needs at least one aircraft");
    std::set<int> ids;
    for (size_t i = 0; i < n; ++i) {
      engine::DataReader a = root.At("aircraft", i);
      AircraftData e;
      e.id = a.Int("id", 1, 1000000);
      e.name = a.String("name");
      e.description = a.String("description");
      e.price = a.Int("price", 0, 100000000);
      engine::DataReader s = a.Object("sprites");
      e.forwardSprite = s.String("forward");
      e.turnLeftSprite = s.String("left");
      e.turnRightSprite = s.String("right");
      e.ghostSprite = s.String("ghost");
      // insert() gives false in second when the id is already in the set: with ids 3, 5, 3 the
      // third entry is the one reported. The entry is still added to the list, but the error keeps
      // the list from reaching the caller.
      if (!ids.insert(e.id).second) a.Error("id", "repeats the id " + std::to_string(e.id));
      d.aircraft.push_back(std::move(e));
    }
  }
  if (camera.ok()) {
    engine::DataReader c = camera.Root();
    // Further out than the widest view, the aircraft would be off screen.
    d.camera.positionOffset = c.Vec2("positionOffset", 100.0f);
    d.camera.orthographicSize = c.Float("orthographicSize", 1.0f, 100.0f);
    engine::DataReader b = c.Object("viewportBounds");
    d.camera.boundsX = b.Float("left", 0.0f, 1.0f);
    d.camera.boundsWidth = b.Float("right", 0.0f, 1.0f);
    d.camera.boundsHeight = b.Float("bottom", 0.0f, 1.0f);
    d.camera.boundsY = b.Float("top", 0.0f, 1.0f);
    // Both fields hold edges, not a position and a size: left 0.1 and right 0.9 store 0.9 in
    // boundsWidth, not 0.8. Equal edges are refused too, as the area would be empty. The
    // comparison is skipped after an earlier camera error, when the numbers may not be real input.
    if (camera.ok() && d.camera.boundsX >= d.camera.boundsWidth) b.Error("right", "must be greater than left");
    if (camera.ok() && d.camera.boundsHeight >= d.camera.boundsY) b.Error("top", "must be greater than bottom");
  }
  // Gathered before the verdict and in a fixed order, so a false result comes with the messages of
  // all three files.
  Collect(flight, errors);
  Collect(aircraft, errors);
  Collect(camera, errors);
  if (!flight.ok() || !aircraft.ok() || !camera.ok()) return false;
  out = std::move(d);
  return true;
}

engine::Template<Player> FlightSceneData::MakePlayerTemplate() const {
  // A local copy lets the lambda capture the number itself instead of this.
  const float radius = contactRadius;
  return {"Player", [radius](engine::GameObject& root) -> Player* {
            root.SetTag("Player");
            const int layer = engine::LayerMask::NameToLayer("Player");
            // A negative layer means the name isn't known; the object then keeps the layer it was
            // created with.
            if (layer >= 0) root.SetLayer(layer);
            auto* body = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
            auto* collider = root.AddComponent<engine::CircleCollider2D>(radius);
            // As a trigger the collider reports contacts to Player::OnTriggerEnter2D, where the
            // hit is decided by tag.
            collider->SetIsTrigger(true);
            auto* player = root.AddComponent<Player>();
            // These two are set after AddComponent has run the constructor, so Player's
            // constructor must not use them.
            player->physicsBody = body;
            player->bodyCollider = collider;
            return player;
          }};
}

std::vector<Aircraft> FlightSceneData::MakeCatalogue() const {
  std::vector<Aircraft> catalogue;
  for (const AircraftData& a : aircraft) {
    const float scale = spriteScale;
    const int order = sortingOrder;
    const std::string shield = shieldSprite;
    const std::string highSpeed = highSpeedSprite;
    // Capturing a copies the whole AircraftData, although a is a reference in the loop. Each skin
    // made from the template gets its own child objects, and the PlayerSkin fields point at them.
    engine::Template<PlayerSkin> skin("Skin", [a, scale, order, shield, highSpeed](engine::GameObject& root) -> PlayerSkin* {
      auto* s = root.AddComponent<PlayerSkin>();
      s->forwardSprite = a.forwardSprite;
      s->turnLeftSprite = a.turnLeftSprite;
      s->turnRightSprite = a.turnRightSprite;
      engine::Scene& scene = root.scene();

      engine::GameObject* trail = scene.CreateGameObject("HighSpeedEffect", root.transform());
      // A child's own scale doesn't move it, so the offset is scaled by hand to stay at the same
      // place on the aircraft: a scale of 2 puts the trail at -1.8.
      trail->transform()->SetLocalPosition({0.0f, -0.9f * scale});
      trail->transform()->SetLocalScale(scale);
      // The sorting orders are relative to the aircraft: with sortingOrder 10 the trail gets 9,
      // the aircraft 10, and the shield and ghost 11.
      trail->AddComponent<engine::render::SpriteRenderer>(highSpeed, order - 1);
      // Stays off until Player::SetSpeed gets a speed above the default.
      trail->SetActive(false);
      s->highSpeedEffect = trail;

      engine::GameObject* sprite = scene.CreateGameObject("Sprite", root.transform());
      sprite->transform()->SetLocalScale(scale);
      s->spriteRenderer = sprite->AddComponent<engine::render::SpriteRenderer>(a.forwardSprite, order);

      engine::GameObject* shieldObject = scene.CreateGameObject("ShieldView", root.transform());
      shieldObject->transform()->SetLocalScale(scale);
      auto* shieldView = shieldObject->AddComponent<ShieldView>();
      shieldView->spriteRenderer = shieldObject->AddComponent<engine::render::SpriteRenderer>(shield, order + 1);
      s->shieldView = shieldView;

      engine::GameObject* ghostObject = scene.CreateGameObject("GhostView", root.transform());
      ghostObject->transform()->SetLocalScale(scale);
      auto* ghostView = ghostObject->AddComponent<GhostView>();
      ghostView->spriteRenderer = ghostObject->AddComponent<engine::render::SpriteRenderer>(a.ghostSprite, order + 1);
      s->ghostView = ghostView;
      return s;
    });
    catalogue.emplace_back(a.name, a.id, a.description, a.price, std::move(skin), a.forwardSprite, a.turnLeftSprite,
                           a.turnRightSprite);
  }
  return catalogue;
}

}  // namespace tarvik
