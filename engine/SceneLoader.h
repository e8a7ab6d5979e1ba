#pragma once
// Scenes by name, as the engine's scene loading gives them: loading one replaces every object of
// the running scene (removed at the end of the frame) with the named scene's objects. The app
// registers how each scene is built; the game only names them.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

class SceneLoader {
 public:
  // Builds the scene's objects into `scene`; false when it could not (the reasons are the
  // builder's to report).
  using Builder = std::function<bool(Scene& scene)>;

  static void Register(const std::string& name, Builder builder);
  // `root` (a root object) stays when later scenes are loaded: a manager made once for the whole
  // session, such as the sounds.
  static void KeepAcrossLoads(GameObject* root);
  static void Clear();
  // False, with a warning, for a name nobody registered or a builder that failed; the running
  // scene then stays as it is.
  static bool LoadScene(const std::string& name);
  // The name of the scene loaded last ("" before any).
  static const std::string& GetActiveSceneName();
};

}  // namespace engine
