#pragma once
// The world selection's argument: the worlds to show, in order.
#include <vector>

#include "UIManagement/IUIScreenParameter.h"
#include "modes/campaign/WorldData.h"

namespace tarvik {

class WorldSelectionParameter : public Com::Quenlow::UI::IUIScreenParameter {
 public:
  explicit WorldSelectionParameter(std::vector<WorldData> worldsData) : worldsData(std::move(worldsData)) {}
  const std::vector<WorldData>& GetWorldsData() const { return worldsData; }

 private:
  std::vector<WorldData> worldsData;
};

}  // namespace tarvik
