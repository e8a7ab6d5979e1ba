// Feeds arbitrary bytes to the decoders of the leaderboard service's replies: the "erros" list of
// any reply, the leaderboard lists and the verified boards (with the player's own run). Whatever the bytes, nothing may throw or crash, and what
// decodes must hold up: positions 1..n in order, or no rows at all when the body did not decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "online/GameDataResponse.h"
#include "online/LeaderboardResponse.h"
#include "online/VerifiedLeaderboardResponse.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

namespace {
void CheckRanks(const std::vector<tarvik::LeaderboardItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].GetRankPosition() != static_cast<int>(i + 1)) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Com::Quenlow::Networking::Response::HTTPResponse;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const HTTPResponse response(text);
  if (response.GetRawData() != text) std::abort();
  const tarvik::LeaderboardResponse board(response);
  if (!board.IsDecoded() && (!board.GetGlobalItems().empty() || !board.GetWeeklyItems().empty())) std::abort();
  CheckRanks(board.GetGlobalItems());
  CheckRanks(board.GetWeeklyItems());
  const tarvik::VerifiedLeaderboardResponse verified(response);
  if (!verified.IsDecoded() && (!verified.GetItems().empty() || verified.GetPlayerRun())) std::abort();
  CheckRanks(verified.GetItems());
  const tarvik::GameDataResponse player(response);
  if (player.IsDecoded() != player.GetPlayerData().has_value()) std::abort();
  return 0;
}
