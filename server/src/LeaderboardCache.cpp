/*
 * Keeps finished leaderboard replies, plain and gzipped, for each mode and week, and drops them
 * when a score or a player change could alter them. A caller takes the Generation, reads the
 * lists, and passes that number to Put, which stores the reply only if nothing has changed since.
 * One mutex guards the entries and the generation. The two free functions compress a text and
 * decide whether a client accepts it compressed.
 */
#include "server/src/LeaderboardCache.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace tarvik::server {

// Must be called before the lists are read. If it gives 7 and a score then makes it 8, Put with 7
// returns its reply without keeping it.
uint64_t LeaderboardCache::Generation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return generation_;
}

std::shared_ptr<const LeaderboardCache::Reply> LeaderboardCache::Find(int64_t mode, int64_t weekStartDay, int64_t nowMicros) const {
  if (maxAge_ <= 0) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = entries_.find({mode, weekStartDay});
  // An entry made at 5000 with a maximum age of 1000 serves up to 5999. One that seems to come
  // from the future, after the clock was set back, is not used either.
  if (it == entries_.end() || nowMicros - it->second.madeAt >= maxAge_ || nowMicros < it->second.madeAt) return nullptr;
  return it->second.reply;
}

std::shared_ptr<const LeaderboardCache::Reply> LeaderboardCache::Put(int64_t mode, int64_t weekStartDay, int64_t nowMicros,
                                                                     uint64_t generation, const Leaderboard& board, int64_t limit,
                                                                     std::string body) {
  auto reply = std::make_shared<Reply>();
  // Compressed before the lock is taken, so other callers do not wait for it, and before body is
  // moved away.
  reply->gzipped = Gzip(body);
  reply->body = std::move(body);
  if (maxAge_ <= 0) return reply;
  Entry e;
  e.reply = reply;
  e.madeAt = nowMicros;
  for (const auto& r : board.global) e.players.insert(r.player.id);
  for (const auto& r : board.weekly) e.players.insert(r.player.id);
  // A list shorter than the limit has room, so any score could enter it; OnScore relies on this.
  e.globalFull = int64_t(board.global.size()) >= limit;
  e.weeklyFull = int64_t(board.weekly.size()) >= limit;
  // Relies on the lists being ordered from highest to lowest.
  e.lowestGlobal = board.global.empty() ? 0 : board.global.back().score;
  e.lowestWeekly = board.weekly.empty() ? 0 : board.weekly.back().score;
  std::lock_guard<std::mutex> lock(mutex_);
  if (generation != generation_) return reply;  // a change arrived while it was read
  // Last week's lists are not asked for again.
  std::erase_if(entries_, [&](const auto& kv) { return kv.first.second != weekStartDay; });
  entries_[{mode, weekStartDay}] = std::move(e);
  return reply;
}

void LeaderboardCache::OnScore(int64_t mode, int64_t weekStartDay, int64_t playerId, int64_t score) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Raised even when no entry exists, because a caller may be reading the lists at this moment.
  ++generation_;
  const auto it = entries_.find({mode, weekStartDay});
  if (it == entries_.end()) return;
  // With full lists whose lowest scores are 500 and 300, an unlisted player's 299 keeps the entry
  // and 300 drops it.
  const Entry& e = it->second;
  // A score at the lowest shown enters only when reached earlier, which a new one never is; kept
  // simple and on the safe side: it drops the lists all the same.
  const bool changes = e.players.count(playerId) || !e.globalFull || !e.weeklyFull || score >= e.lowestGlobal ||
                       score >= e.lowestWeekly;
  if (changes) entries_.erase(it);
}

void LeaderboardCache::OnPlayerChanged(int64_t playerId) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++generation_;
  // Goes through all modes, as the player may be shown in several.
  std::erase_if(entries_, [&](const auto& kv) { return kv.second.players.count(playerId) != 0; });
}

std::string Gzip(const std::string& text) {
  z_stream z{};
  // 15 + 16: a gzip wrapper. Level 1: most of the gain for a fraction of the time.
  if (deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the largest possible output, so a single deflate call can finish; the
  // string is cut to the real length afterwards.
  std::string out(deflateBound(&z, uLong(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = uInt(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // An empty string means that compression failed, since even empty input yields a gzip header.
  return rc == Z_STREAM_END ? out : std::string();
}

bool AcceptsGzip(std::string_view header) {
  // "gzip", "x-gzip" or "*", each optionally with ";q=..." (q=0 refuses it).
  while (!header.empty()) {
    const size_t comma = header.find(',');
    std::string_view item = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    std::string token, params;
    const size_t semi = item.find(';');
    for (char c : item.substr(0, semi)) {
      if (c != ' ' && c != '\t') token += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (semi != std::string_view::npos) {
      for (char c : item.substr(semi + 1)) {
        if (c != ' ' && c != '\t') params += char(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    if (token != "gzip" && token != "x-gzip" && token != "*") continue;
    // "q=0" and "q=0.000" contain nothing but these characters and refuse; "q=0.5" has a 5 and
    // accepts.
    const bool refused = params.rfind("q=0", 0) == 0 && params.find_first_not_of("q=0.", 0) == std::string::npos;
    return !refused;
  }
  return false;
}

}  // namespace tarvik::server
