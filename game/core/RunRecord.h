#pragma once
// A run as its seed, its start and its inputs: enough for the game to play it again frame by frame
// and reach the same score. Compact and versioned: per frame of the run only the changes of the
// controls (left, right), the stocked power-ups used, the pauses and the continue taken, as frame
// deltas in variable-length integers. A run flown with tutorial steps still to do says which.
// Decoding is outside input: it is size-capped, checks the format and every count, and never
// throws. Format 1 (no start state, no daily day) still decodes; a record of another simulation
// version decodes but is not played (see IsPlayable).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/GameModeType.h"

namespace tarvik {

struct RunRecord {
  static constexpr uint8_t FORMAT_VERSION = 2;
  // Raised whenever a change to the game's rules makes old inputs play out differently.
  // 2: the item handler's first wait of a run is drawn from the run's own stream.
  static constexpr uint32_t SIMULATION_VERSION = 2;
  static constexpr size_t MAX_BYTES = 64 * 1024;
  // An hour of frames of 1/60 s: a record asking for more is refused before it is played.
  static constexpr uint32_t MAX_STEPS = 216'000;
  static constexpr size_t MAX_POWER_UP_KINDS = 16;
  static constexpr uint32_t MAX_STOCK = 9999;  // of one kind of stocked power-up

  enum class Input : uint8_t {
    CONTROLS = 0,  // value: bit 0 left held, bit 1 right held, as the aircraft saw them that frame
    POWER_UP = 1,  // value: the stocked power-up's type, used from the run's buttons
    CONTINUE = 2,  // the continue offered: value 0 taken with gems, 1 with the video, 2 declined
    PAUSE = 3,     // value: 1 the pause button, 0 the pause's resume, 2 the window's focus lost
                   // before this frame (format 2), 3 the back key during a countdown or while the
                   // controls grow in (the pause button is off then)
    START = 4,     // the goal panel before a countdown closed (format 2)
    VIDEO = 5,     // the continue's video ended: value 1 rewarded, 0 not (format 2)
    TUTORIAL = 6,  // at step 0: the tutorial's step of this index was still to do when the run
                   // started (format 2; a record without any: every step done)
  };
  static constexpr uint8_t LAST_INPUT = static_cast<uint8_t>(Input::TUTORIAL);
  struct Event {
    uint32_t step = 0;  // frame of the run, from 0 (the frame play was pressed in)
    Input input = Input::CONTROLS;
    uint8_t value = 0;
    bool operator==(const Event&) const = default;
  };
  // A stocked power-up the run started with, and how many.
  struct Stock {
    int32_t type = 0;
    uint32_t amount = 0;
    bool operator==(const Stock&) const = default;
  };

  uint8_t formatVersion = FORMAT_VERSION;  // as decoded; Encode writes the current format
  uint32_t simulationVersion = SIMULATION_VERSION;
  uint32_t baseSeed = 0;
  uint32_t runNumber = 1;
  GameModeType gameMode = GameModeType::SURVIVAL;
  int32_t aircraftId = 1;
  uint32_t level = 0;     // a difficulty fixed for the run (--level); 0: the score's
  uint32_t dailyDay = 0;  // the daily challenge's UTC date as YYYYMMDD; 0: not a daily run
  std::vector<Stock> powerUps;  // the run's start: stocked power-ups (a daily run has none)
  std::vector<Event> events;    // in step order
  uint32_t steps = 0;           // the run's length in frames
  int32_t finalScore = 0;
  uint32_t survivalMillis = 0;

  bool operator==(const RunRecord&) const = default;

  // The record in the current format (whatever format it was decoded from).
  std::string Encode() const;
  // Nothing, with the reason, for bytes that are not a record of a format this game reads.
  static std::optional<RunRecord> Decode(std::string_view bytes, std::string& error);
  // False, with the reason, for a record this game cannot play again as recorded: another
  // simulation version, a mode other than survival or daily, run 0, a daily run without its day
  // or with stocked power-ups.
  bool IsPlayable(std::string& error) const;
};

}  // namespace tarvik
