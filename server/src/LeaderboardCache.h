#pragma once
// GET leaderboard's replies kept in memory between the scores that change them. A reply is made
// once (and compressed once) for as long as no accepted score, rename or aircraft change of this
// instance could alter its lists; entries are also dropped after `maxAge`, the staleness another
// instance's writes to a shared database may show.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "server/src/Store.h"

namespace tarvik::server {

class LeaderboardCache {
 public:
  struct Reply {
    std::string body;     // JSON
    std::string gzipped;  // the same, gzip-compressed (empty when compression failed)
  };

  // maxAgeMicros <= 0: nothing is kept.
  explicit LeaderboardCache(int64_t maxAgeMicros) : maxAge_(maxAgeMicros) {}

  // Read before the store is: a reply made from a read that began before the last change is not kept.
  uint64_t Generation() const;
  std::shared_ptr<const Reply> Find(int64_t mode, int64_t weekStartDay, int64_t nowMicros) const;
  // Keeps the reply made from `board` (read while Generation() was `generation`), unless a change
  // came in meanwhile; returns it either way.
  std::shared_ptr<const Reply> Put(int64_t mode, int64_t weekStartDay, int64_t nowMicros, uint64_t generation,
                                   const Leaderboard& board, int64_t limit, std::string body);

  // An accepted score: drops the lists it may enter or change (the player on them: a new name).
  void OnScore(int64_t mode, int64_t weekStartDay, int64_t playerId, int64_t score);
  // A player's aircraft changed: drops the lists that show them.
  void OnPlayerChanged(int64_t playerId);

 private:
  struct Entry {
    std::shared_ptr<const Reply> reply;
    int64_t madeAt = 0;
    std::unordered_set<int64_t> players;  // on either list
    bool globalFull = false, weeklyFull = false;
    int64_t lowestGlobal = 0, lowestWeekly = 0;
  };
  const int64_t maxAge_;
  mutable std::mutex mutex_;
  uint64_t generation_ = 0;
  std::map<std::pair<int64_t, int64_t>, Entry> entries_;  // by (mode, week start day)
};

// `text` gzip-compressed; empty when zlib fails.
std::string Gzip(const std::string& text);
// Whether an Accept-Encoding header's value takes gzip.
bool AcceptsGzip(std::string_view acceptEncoding);

}  // namespace tarvik::server
