#pragma once
// One mission as the mission list shows it.
namespace tarvik {

struct MissionData {
  int missionNumber = 0;
  int stars = 0;  // the stored best
};

}  // namespace tarvik
