/*
 * Gives senders and listeners one shared set of keys for EventManager's listener table. That table
 * compares text, not addresses, so a listener registered under a std::string copy of a constant is
 * still found when Dispatch receives the constant itself. Two constants with equal text would
 * share one listener list, so each value has to stay unique.
 */
#pragma once
// The names of the gameplay events; each string is exactly its constant's name.
namespace tarvik {

// Serves only as a scope, so no instance is needed. The values are string literals, which live as
// long as the program and end in a null character, as Dispatch needs to measure the name.
struct CustomEvent {
  static constexpr const char* PLAY = "PLAY";
  static constexpr const char* PLAYER_DEFEAT = "PLAYER_DEFEAT";
  static constexpr const char* TURN_LEFT_START = "TURN_LEFT_START";
  static constexpr const char* TURN_LEFT_END = "TURN_LEFT_END";
  static constexpr const char* TURN_RIGHT_START = "TURN_RIGHT_START";
  static constexpr const char* TURN_RIGHT_END = "TURN_RIGHT_END";
  static constexpr const char* SOFT_CURRENCY_COLLECTED = "SOFT_CURRENCY_COLLECTED";
  static constexpr const char* HARD_CURRENCY_COLLECTED = "HARD_CURRENCY_COLLECTED";
  static constexpr const char* TOKEN_COLLECTED = "TOKEN_COLLECTED";
  static constexpr const char* POWERUP_COLLECTED = "POWERUP_COLLECTED";
  static constexpr const char* TOKEN_CREATED = "TOKEN_CREATED";
  static constexpr const char* MISSILE_CREATED = "MISSILE_CREATED";
  static constexpr const char* MISSILE_EXPLODED = "MISSILE_EXPLODED";
  static constexpr const char* MISSILE_DEACTIVATED = "MISSILE_DEACTIVATED";
  static constexpr const char* MISSILE_COLLISION = "MISSILE_COLLISION";
  static constexpr const char* POWERUP_USED = "POWERUP_USED";
  static constexpr const char* EXPLOSIVE_POWERUP_USED = "EXPLOSIVE_POWERUP_USED";
  static constexpr const char* SHIELD_POWERUP_USED = "SHIELD_POWERUP_USED";
  static constexpr const char* SHIELD_DESTROYED = "SHIELD_DESTROYED";
  static constexpr const char* CONTINUE_PLAYING = "CONTINUE_PLAYING";
  static constexpr const char* TUTORIAL_TURN_LEFT_STEP_COMPLETE = "TUTORIAL_TURN_LEFT_STEP_COMPLETE";
  static constexpr const char* TUTORIAL_TURN_RIGHT_STEP_COMPLETE = "TUTORIAL_TURN_RIGHT_STEP_COMPLETE";
  static constexpr const char* TUTORIAL_TOKEN_STEP_COMPLETE = "TUTORIAL_TOKEN_STEP_COMPLETE";
  static constexpr const char* TUTORIAL_MISSILE_STEP_COMPLETE = "TUTORIAL_MISSILE_STEP_COMPLETE";
};

}  // namespace tarvik
