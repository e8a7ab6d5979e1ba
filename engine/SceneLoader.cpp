/*
 * Maps scene names to builder functions and refills the running Scene by name, all through one
 * process-wide registry. A name must be registered before LoadScene can find it. Loading clears
 * the current scene except for the kept roots, then the builder fills that same Scene object.
 */
#include "engine/SceneLoader.h"

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, SceneLoader::Builder> builders;
  std::vector<Handle<GameObject>> kept;
  std::string active;
};
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// Registering a name again replaces its earlier builder.
void SceneLoader::Register(const std::string& name, Builder builder) { registry().builders[name] = std::move(builder); }

void SceneLoader::KeepAcrossLoads(GameObject* root) {
  if (root) registry().kept.emplace_back(root);
}

void SceneLoader::Clear() {
  registry().builders.clear();
  registry().kept.clear();
  registry().active.clear();
}

bool SceneLoader::LoadScene(const std::string& name) {
  auto it = registry().builders.find(name);
  Scene* scene = Scene::CurrentOrNull();
  // Both failures return here before any object is destroyed.
  if (it == registry().builders.end() || !scene) {
    Log::Warning("[SceneLoader]: {LoadScene} no scene named \"" + name + "\"");
    return false;
  }
  Builder builder = it->second;  // a builder may register scenes itself
  std::vector<GameObject*> keep;
  for (const Handle<GameObject>& k : registry().kept) {
    // A handle whose object is gone yields null and is skipped.
    if (GameObject* o = k.Get()) keep.push_back(o);
  }
  scene->DestroyAllObjects(keep);
  if (!builder(*scene)) {
    Log::Error("[SceneLoader]: {LoadScene} the scene \"" + name + "\" could not be built");
    return false;
  }
  // Recorded only after the builder returned true.
  registry().active = name;
  return true;
}

const std::string& SceneLoader::GetActiveSceneName() { return registry().active; }

}  // namespace engine
