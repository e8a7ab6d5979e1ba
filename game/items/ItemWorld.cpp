/*
 * Assembles the item part of the scene in one pass of Build: an "Items" root with the container,
 * both item sources, their spawn points and the edge pointers below it, then a separate effects
 * canvas for texts and icons. Items, pointers, particles, texts and icons are not created here
 * directly. Build hands out templates, lambdas that add the components to a new object when one is
 * instantiated. Those lambdas keep their own copies of the scene values, so they do not depend on
 * the ItemSceneData outliving Build. The returned ItemWorld holds plain pointers to components
 * that belong to their game objects.
 */
#include "items/ItemWorld.h"

#include "core/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/CurrencyParticleObjectManager.h"
#include "items/EmpView.h"
#include "items/FloatingTextManager.h"
#include "items/Indicator.h"
#include "items/IndicatorManager.h"
#include "items/ItemCollectedParticle.h"
#include "items/ItemManager.h"
#include "items/ParticleObjectManager.h"
#include "items/PowerUpItemHandler.h"
#include "items/PowerUpParticleObjectManager.h"
#include "items/Explosive.h"
#include "items/GhostPowerUp.h"
#include "items/Shield.h"
#include "items/SoftCurrencyParticleObject.h"
#include "items/SpeedUp.h"
#include "items/TimeControl.h"
#include "items/PowerUpParticleObject.h"
#include "items/Token.h"
#include "items/TokenItemHandler.h"
#include "missiles/SpawnPointController.h"

namespace tarvik {
namespace {

// A dynamic sensor body, so the aircraft's body makes contacts with it.
void AddSensor(engine::GameObject& root, float radius) {
  // The body is dynamic only for the sake of contacts: zero gravity scale keeps the item from
  // falling, and fixed rotation keeps its sprite upright.
  auto* body = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
  body->SetFixedRotation(true);
  body->SetGravityScale(0.0f);
  // As a trigger the collider reports overlaps without pushing the aircraft away.
  root.AddComponent<engine::CircleCollider2D>(radius)->SetIsTrigger(true);
}

// Adds the component that matches the kind and returns it as the template's item. RANDOM has no
// component of its own and ends in the null return, so a template built for it would yield no item
// although its sensor and sprite were already added.
Powerup* AddPowerUpKind(engine::GameObject& root, PowerUpType type) {
  switch (type) {
    case PowerUpType::EXPLOSIVE: return root.AddComponent<Explosive>();
    case PowerUpType::SHIELD: return root.AddComponent<Shield>();
    case PowerUpType::SPEED_UP: return root.AddComponent<SpeedUp>();
    case PowerUpType::SLOW_DOWN: return root.AddComponent<TimeControl>();
    case PowerUpType::GHOST: return root.AddComponent<GhostPowerUp>();
    case PowerUpType::RANDOM: break;
  }
  return nullptr;
}

engine::Template<PoolableObject> ParticleTemplate(const CollectParticleData& p, int order, const char* name) {
  // Capturing p by value copies the whole struct, although it arrives as a reference; the pool may
  // run this lambda long after Build has returned.
  return engine::Template<PoolableObject>(name, [p, order](engine::GameObject& root) -> PoolableObject* {
    engine::render::ParticleSettings s;
    s.sprite = p.sprite;
    // The particle limit equals the burst and the continuous rate is zero, so a burst of 12 fits
    // completely and nothing is emitted after it.
    s.maxParticles = p.burst;
    s.burst = p.burst;
    s.rate = 0.0f;
    s.lifetimeMin = p.lifetimeMin;
    s.lifetimeMax = p.lifetimeMax;
    s.speedMin = p.speedMin;
    s.speedMax = p.speedMax;
    s.startSize = p.startSize;
    s.endSize = p.endSize;
    s.color = p.color;
    s.drag = 1.5f;
    auto* emitter = root.AddComponent<engine::render::ParticleEmitter>(s, order);
    auto* particle = root.AddComponent<ItemCollectedParticle>();
    // The pooled component needs its emitter, so the emitter is added first and linked here.
    particle->collectedParticleSystem = emitter;
    return particle;
  });
}

// Creates a UI object that fills its parent, so that each effect layer covers the whole canvas.
engine::ui::RectTransform* StretchedLayer(const std::string& name, engine::Transform* parent) {
  engine::ui::RectTransform* r = engine::ui::CreateUIObject(name, parent);
  r->Stretch();
  return r;
}

// Icon must derive from ParticleObject, because the result is handed out through the base type.
// The delay between icons is not set here: it belongs to the manager, which multiplies it by each
// icon's index.
template <class Icon>
engine::Template<ParticleObject> IconTemplate(const FlyingIconData& d, const char* name) {
  return engine::Template<ParticleObject>(name, [d](engine::GameObject& root) -> ParticleObject* {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({d.size, d.size});
    auto* image = root.AddComponent<engine::ui::Image>();
    image->SetSprite(d.sprite);
    // Icons fly over the interface, so they must not catch touches meant for the buttons below.
    image->SetRaycastTarget(false);
    Icon* icon = root.AddComponent<Icon>();
    icon->expandAnimationDuration = d.expandDuration;
    icon->moveAnimationDuration = d.moveDuration;
    // The branch is discarded at compile time for other icon types, which therefore need no
    // iconImage member. Without this link SetType would have no image to change.
    if constexpr (std::is_same_v<Icon, PowerUpParticleObject>) icon->iconImage = image;
    return icon;
  });
}

}  // namespace

// Needs a current scene. A null pools skips only the pool entries; the rest is built all the same.
ItemWorld ItemWorld::Build(const ItemSceneData& data, PoolManager* pools) {
  engine::Scene& scene = engine::Scene::Current();
  ItemWorld w;

  engine::GameObject* root = scene.CreateGameObject("Items");
  w.itemsContainer = scene.CreateGameObject("Items Container", root->transform())->transform();
  w.manager = root->AddComponent<ItemManager>();

  const int order = data.sortingOrder;
  // Creates a holder with one child per offset and returns its controller, whose spawnPoints keep
  // the order of the data. Capturing by reference is fine because the lambda is only used inside
  // Build.
  auto makePoints = [&](const char* name, const std::vector<engine::Vector2>& offsets) {
    engine::GameObject* holder = scene.CreateGameObject(name, root->transform());
    auto* controller = holder->AddComponent<SpawnPointController>();
    for (size_t i = 0; i < offsets.size(); ++i) {
      engine::GameObject* p = scene.CreateGameObject("spawn point " + std::to_string(i), holder->transform());
      // The offset is set as the point's position while the holder is new, so it counts from the
      // aircraft only as far as the holder is later placed there.
      p->transform()->SetPosition(offsets[i]);
      controller->spawnPoints.push_back(p->AddComponent<SpawnPoint>());
    }
    return controller;
  };

  engine::GameObject* tokenSource = scene.CreateGameObject("Token Item Handler", root->transform());
  w.tokens = tokenSource->AddComponent<TokenItemHandler>();
  w.tokens->spawnPointController = makePoints("Token Spawn Points", data.tokenSpawnPoints);
  // Both sources share one container, so tokens and power-ups end up under the same parent.
  w.tokens->itemsContainer = w.itemsContainer;
  {
    const std::string sprite = data.tokenSprite;
    const float radius = data.tokenColliderRadius;
    const int score = data.tokenScore;
    // Runs once for every token instantiated. The renderer is created before the Token because the
    // Token keeps a pointer to it.
    w.tokens->tokenTemplate = engine::Template<GameItem>("token", [sprite, radius, score, order](engine::GameObject& o) -> GameItem* {
      o.SetTag("Item");
      AddSensor(o, radius);
      auto* renderer = o.AddComponent<engine::render::SpriteRenderer>(sprite, order);
      auto* token = o.AddComponent<Token>();
      token->spriteRenderer = renderer;
      token->score = score;
      return token;
    });
  }

  engine::GameObject* powerUpSource = scene.CreateGameObject("PowerUp Item Handler", root->transform());
  w.powerUps = powerUpSource->AddComponent<PowerUpItemHandler>();
  w.powerUps->spawnPointController = makePoints("PowerUp Spawn Points", data.powerUpSpawnPoints);
  w.powerUps->itemsContainer = w.itemsContainer;
  for (const PowerUpItemData& p : data.powerUps) {
    // The loop variable refers into data.powerUps, but the capture copies the element, so each
    // template keeps its own kind, sprite and radius. The order of the templates follows the data,
    // and the source later picks among them by index.
    w.powerUps->powerUpTemplates.emplace_back("powerup " + PowerUpTypeName(p.powerUpType), [p, order](engine::GameObject& o) -> GameItem* {
      o.SetTag("Item");
      AddSensor(o, p.colliderRadius);
      o.AddComponent<engine::render::SpriteRenderer>(p.sprite, order);
      return AddPowerUpKind(o, p.powerUpType);
    });
  }
  // The manager reaches both sources through these pointers, so they are set once both exist.
  w.manager->tokenItemHandler = w.tokens;
  w.manager->powerUpItemHandler = w.powerUps;

  engine::GameObject* pointers = scene.CreateGameObject("Indicators", root->transform());
  w.indicators = pointers->AddComponent<IndicatorManager>();
  // The pointers' own object serves as their container, which keeps them apart from the items.
  w.indicators->indicatorsContainer = pointers->transform();
  {
    const std::vector<IndicatorTypeSprite> sprites = data.indicatorSprites;
    const float scale = data.indicatorScale;
    const int pointerOrder = data.indicatorSortingOrder;
    w.indicators->indicatorTemplate = engine::Template<Indicator>("indicator", [sprites, scale, pointerOrder](engine::GameObject& o) {
      auto* renderer = o.AddComponent<engine::render::SpriteRenderer>(std::string(), pointerOrder);
      renderer->SetDrawScale({scale, scale});
      auto* indicator = o.AddComponent<Indicator>();
      // Every indicator gets its own copy of the sprite list.
      indicator->indicatorTypeSprites = sprites;
      indicator->spriteRenderer = renderer;
      return indicator;
    });
  }

  if (pools) {
    // The entries are only configuration at this point; they have to be in place before the pools
    // are initialised. The pool id doubles as the template name.
    pools->poolConfig.emplace_back(ItemCollectedParticle::TOKEN_POOL_ID,
                                   ParticleTemplate(data.tokenParticle, data.particleSortingOrder, ItemCollectedParticle::TOKEN_POOL_ID),
                                   data.tokenParticle.poolSize);
    pools->poolConfig.emplace_back(
        ItemCollectedParticle::POWERUP_POOL_ID,
        ParticleTemplate(data.powerUpParticle, data.particleSortingOrder, ItemCollectedParticle::POWERUP_POOL_ID),
        data.powerUpParticle.poolSize);
    const std::string ring = data.empSprite;
    // The ring sorts one step below the particles: with a particle order of 10 it gets 9.
    const int ringOrder = data.particleSortingOrder - 1;
    pools->poolConfig.emplace_back(EmpView::POOL_ID,
                                   engine::Template<PoolableObject>(EmpView::POOL_ID,
                                                                    [ring, ringOrder](engine::GameObject& o) -> PoolableObject* {
                                                                      o.AddComponent<engine::render::SpriteRenderer>(ring, ringOrder);
                                                                      return o.AddComponent<EmpView>();
                                                                    }),
                                   data.empPoolSize);
  }

  // The screen layer over the world: floating texts, then flying icons.
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, "Effects Canvas");
  // One order applies to the whole canvas, so it places the flying icons as well as the texts.
  canvas->SetSortingOrder(data.floatingTextSortingOrder);
  engine::ui::RectTransform* textLayer = StretchedLayer("Floating Texts", canvas->transform());
  w.texts = textLayer->gameObject()->AddComponent<FloatingTextManager>();
  {
    const engine::Vector2 size = data.floatingTextSize;
    const bool outline = data.floatingTextOutline;
    w.texts->floatingTextTemplate = engine::Template<FloatingText>("floating text", [size, outline](engine::GameObject& o) {
      auto* rect = o.AddComponent<engine::ui::RectTransform>();
      rect->SetSizeDelta(size);
      auto* group = o.AddComponent<engine::ui::CanvasGroup>();
      // Neither the group nor the text takes part in raycasts, so a floating text cannot block
      // input to the interface under it.
      group->SetBlocksRaycasts(false);
      auto* text = o.AddComponent<engine::ui::Text>();
      text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
      text->SetWrap(false);
      text->SetBold(true);
      text->SetRaycastTarget(false);
      // The colour channels run from 0 to 1; this dark blue is about 31, 43, 69 on a 0 to 255
      // scale.
      if (outline) text->SetOutline(true, engine::Color{0.1216f, 0.1686f, 0.2706f, 1.0f}, 3.0f);
      auto* floating = o.AddComponent<FloatingText>();
      // FloatingText works through these two pointers, so both components are added before it.
      floating->textField = text;
      floating->canvasGroup = group;
      return floating;
    });
  }
  // Has to follow the assignment above, so that the template is in place when the texts are
  // prepared.
  w.texts->Prewarm(data.floatingTextPoolSize);

  engine::ui::RectTransform* iconLayer = StretchedLayer("Flying Icons", canvas->transform());
  // This manager must sit on a rectangle below the canvas: it creates icons under its own
  // transform, converts points into its own rectangle and looks for the canvas among its parents.
  w.particles = iconLayer->gameObject()->AddComponent<ParticleObjectManager>();
  w.coins = iconLayer->gameObject()->AddComponent<CurrencyParticleObjectManager>();
  w.coins->softCurrencyParticleObjectTemplate = IconTemplate<SoftCurrencyParticleObject>(data.coinIcon, "coin icon");
  // The spacing is kept in the manager because it concerns the whole burst, not a single icon.
  w.coins->delayBetweenParticleObjects = data.coinIcon.delayBetween;
  w.powerUpIcons = iconLayer->gameObject()->AddComponent<PowerUpParticleObjectManager>();
  w.powerUpIcons->powerUpParticleObjectTemplate = IconTemplate<PowerUpParticleObject>(data.powerUpIcon, "power-up icon");
  w.powerUpIcons->delayBetweenParticleObjects = data.powerUpIcon.delayBetween;
  return w;
}

}  // namespace tarvik
