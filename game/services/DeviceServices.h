#pragma once
// The scene objects the device services live on, made while the game scene is built. The services
// themselves are started by the game manager, in its start-up order (LifecycleServices).
namespace engine {
class Scene;
}

namespace tarvik {

class DeviceServices {
 public:
  // The objects of the scene: the services' frame driver, ADManager, NotificationManager and
  // RateManager (each only when the scene has none yet).
  static void CreateSceneObjects(engine::Scene& scene);
};

}  // namespace tarvik
