#pragma once
// A run as its seed and its inputs: enough for the game to play it again step by step and reach
// the same score. Compact and versioned: per fixed step only the changes of the controls (left,
// right), the power-ups used and the continue taken, as step deltas in variable-length integers.
// Decoding is outside input: it is size-capped, checks the format and simulation versions and
// every count, and never throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/GameModeType.h"

namespace tarvik {

struct RunRecord {
  static constexpr uint8_t FORMAT_VERSION = 1;
  // Raised whenever a change to the game's rules makes old inputs play out differently.
  static constexpr uint32_t SIMULATION_VERSION = 1;
  static constexpr size_t MAX_BYTES = 64 * 1024;
  // An hour of fixed steps of 0.02 s: a record asking for more is refused before it is played.
  static constexpr uint32_t MAX_STEPS = 180'000;

  enum class Input : uint8_t {
    CONTROLS = 0,   // value: bit 0 left held, bit 1 right held
    POWER_UP = 1,   // value: the power-up's type
    CONTINUE = 2,   // value: 0 gems, 1 video
  };
  struct Event {
    uint32_t step = 0;  // fixed step of the run, from 0
    Input input = Input::CONTROLS;
    uint8_t value = 0;
    bool operator==(const Event&) const = default;
  };

  uint32_t simulationVersion = SIMULATION_VERSION;
  uint32_t baseSeed = 0;
  uint32_t runNumber = 1;
  GameModeType gameMode = GameModeType::SURVIVAL;
  int32_t aircraftId = 1;
  uint32_t level = 0;  // a difficulty fixed for the run (--level); 0: the score's
  std::vector<Event> events;  // in step order
  uint32_t steps = 0;         // the run's length in fixed steps
  int32_t finalScore = 0;
  uint32_t survivalMillis = 0;

  bool operator==(const RunRecord&) const = default;

  std::string Encode() const;
  // Nothing, with the reason, for bytes that are not a record this game can play.
  static std::optional<RunRecord> Decode(std::string_view bytes, std::string& error);
};

}  // namespace tarvik
