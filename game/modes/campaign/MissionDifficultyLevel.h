/*
 * Holds the difficulty levels, a list of them in ascending order and their names as text. A new
 * level has to be added in all three places, since neither the list nor the switch follows from
 * the enum.
 */
#pragma once
// How hard a mission is: the value is the difficulty level handed to the missile manager.
#include <cstdint>
#include <string>

namespace tarvik {

// The values have gaps, so they are no index into the list: MEDIUM is 5 but stands at position 2.
enum class MissionDifficultyLevel : int32_t {
  BEGINNER = 1,
  EASY = 3,
  MEDIUM = 5,
  HARD = 10,
  PROFESSIONAL = 18,
  MASTER = 20,
  MADNESS = 25,
};

inline constexpr MissionDifficultyLevel kMissionDifficultyLevels[] = {
    MissionDifficultyLevel::BEGINNER, MissionDifficultyLevel::EASY,   MissionDifficultyLevel::MEDIUM,
    MissionDifficultyLevel::HARD,     MissionDifficultyLevel::PROFESSIONAL, MissionDifficultyLevel::MASTER,
    MissionDifficultyLevel::MADNESS};

inline const char* MissionDifficultyLevelName(MissionDifficultyLevel level) {
  switch (level) {
    case MissionDifficultyLevel::BEGINNER: return "BEGINNER";
    case MissionDifficultyLevel::EASY: return "EASY";
    case MissionDifficultyLevel::MEDIUM: return "MEDIUM";
    case MissionDifficultyLevel::HARD: return "HARD";
    case MissionDifficultyLevel::PROFESSIONAL: return "PROFESSIONAL";
    case MissionDifficultyLevel::MASTER: return "MASTER";
    case MissionDifficultyLevel::MADNESS: return "MADNESS";
  }
  // Reached by a number cast to the enum that matches no level, such as 4.
  return "";
}

}  // namespace tarvik
