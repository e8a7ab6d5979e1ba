#include "engine/SceneLoader.h"

#include <map>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, SceneLoader::Builder> builders;
  std::string active;
};
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void SceneLoader::Register(const std::string& name, Builder builder) { registry().builders[name] = std::move(builder); }

void SceneLoader::Clear() {
  registry().builders.clear();
  registry().active.clear();
}

bool SceneLoader::LoadScene(const std::string& name) {
  auto it = registry().builders.find(name);
  Scene* scene = Scene::CurrentOrNull();
  if (it == registry().builders.end() || !scene) {
    Log::Warning("[SceneLoader]: {LoadScene} no scene named \"" + name + "\"");
    return false;
  }
  Builder builder = it->second;  // a builder may register scenes itself
  scene->DestroyAllObjects();
  if (!builder(*scene)) {
    Log::Error("[SceneLoader]: {LoadScene} the scene \"" + name + "\" could not be built");
    return false;
  }
  registry().active = name;
  return true;
}

const std::string& SceneLoader::GetActiveSceneName() { return registry().active; }

}  // namespace engine
