#pragma once
// Pictures of the daily challenge on a fixed clock (2026-12-31 20:47:13 UTC), so they come out the
// same on every run: "GameModeSelection:daily" (the mode selection with today's entry and its
// countdown) and "GameOver:daily" (a daily run's end that beat the day's best).
#include <cstdint>
#include <string>

namespace tarvik {

class DailyGallery {
 public:
  static constexpr uint32_t SAMPLE_DAY = 20261231;
  static constexpr int SAMPLE_SCORE = 1302;

  static bool Handles(const std::string& name);
  static const char* const* Names(int* count);
  // Puts the view on; false (with a message) when its screen is not built.
  static bool Show(const std::string& name, std::string* error);
};

}  // namespace tarvik
