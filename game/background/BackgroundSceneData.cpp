/*
 * Reads the cloud tile settings from background.json and turns each entry into a template that can
 * build a tile. Load opens the file and leaves the checking to Read; MakeTemplates works from the
 * accepted values.
 */
#include "background/BackgroundSceneData.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tarvik {

bool BackgroundSceneData::Load(BackgroundSceneData& out, std::vector<std::string>& errors) {
  engine::DataFile file = engine::DataFile::Load("background.json");
  return Read(file, out, errors);
}

// Fills a local copy and moves it to out only when the file has no errors, so a refused file
// leaves out unchanged. Errors are appended to those already in the list.
bool BackgroundSceneData::Read(engine::DataFile& file, BackgroundSceneData& out, std::vector<std::string>& errors) {
  BackgroundSceneData d;
  if (file.ok()) {
    engine::DataReader root = file.Root();
    d.sortingOrder = root.Int("sortingOrder", -1000, 1000);
    const size_t n = root.ArraySize("cloudGroups");
    // The second ok() check avoids a further message when reading the array has already failed.
    if (n == 0 && file.ok()) root.Error("cloudGroups", "needs at least one cloud group");
    for (size_t i = 0; i < n; ++i) {
      engine::DataReader g = root.At("cloudGroups", i);
      CloudGroupData c;
      c.sprite = g.String("sprite");
      c.scale = g.Float("scale", 0.1f, 10.0f);
      d.cloudGroups.push_back(std::move(c));
    }
  }
  errors.insert(errors.end(), file.errors().begin(), file.errors().end());
  if (!file.ok()) return false;
  out = std::move(d);
  return true;
}

std::vector<engine::Template<CloudGroup>> BackgroundSceneData::MakeTemplates() const {
  std::vector<engine::Template<CloudGroup>> templates;
  for (const CloudGroupData& c : cloudGroups) {
    const int order = sortingOrder;
    // Captures copies of the entry and the order, so a template does not depend on this object
    // staying alive.
    templates.emplace_back("CloudGroup", [c, order](engine::GameObject& root) -> CloudGroup* {
      engine::GameObject* art = root.scene().CreateGameObject("Clouds", root.transform());
      // The scale goes on the child holding the sprite, leaving the root's own scale alone.
      art->transform()->SetLocalScale(c.scale);
      art->AddComponent<engine::render::SpriteRenderer>(c.sprite, order);
      return root.AddComponent<CloudGroup>();
    });
  }
  return templates;
}

}  // namespace tarvik
