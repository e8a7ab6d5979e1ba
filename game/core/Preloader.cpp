/*
 * Loads the scene named in `sceneName` when Start runs.
 */
#include "core/Preloader.h"

#include "engine/SceneLoader.h"

namespace tarvik {

void Preloader::Start() { LoadScene(); }

void Preloader::LoadScene() { engine::SceneLoader::LoadScene(sceneName); }

}  // namespace tarvik
