/*
 * Carries the sky's cloud group entries as plain values, a sprite string and a scale for each, and
 * declares the calls that load them and turn them into CloudGroup templates.
 */
#pragma once
// The sky's scene values from assets/scene/background.json: the cloud group templates.
#include <string>
#include <vector>

#include "background/CloudGroup.h"
#include "engine/DataFile.h"
#include "engine/Template.h"

namespace tarvik {

struct CloudGroupData {
  std::string sprite;
  float scale = 1.0f;
};

struct BackgroundSceneData {
  std::vector<CloudGroupData> cloudGroups;
  int sortingOrder = 0;

  static bool Load(BackgroundSceneData& out, std::vector<std::string>& errors);
  static bool Read(engine::DataFile& file, BackgroundSceneData& out, std::vector<std::string>& errors);

  std::vector<engine::Template<CloudGroup>> MakeTemplates() const;
};

}  // namespace tarvik
