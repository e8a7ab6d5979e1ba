/*
 * Keeps finished runs in a stored queue and feeds them to the web API from a per-frame routine.
 * Submit appends a body, stores the queue and starts the routine; the routine sends the front
 * body, and OnAnswer removes it or sets a wait, depending on the HTTP status. Both work on the one
 * State behind S(), whose outbox Load reads from PlayerPrefs before it is used and StoreOutbox
 * writes back when a body is added or removed. Runs that were taken move to a second stored list,
 * which LatestOn and SentRuns read.
 */
#include "online/RunSubmissions.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "HTTPRequester/JsonReader.h"
#include "HTTPRequester/RoutineRunner.h"
#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/SocialManager.h"
#include "online/WebAPIManager.h"

namespace tarvik {

using engine::PlayerPrefs;
namespace json = Com::Quenlow::Networking::Response;

namespace {

struct State {
  bool loaded = false;
  std::vector<std::string> outbox;  // bodies, oldest first
  bool routine = false;             // a sending routine is alive
  bool inFlight = false;
  float inFlightFor = 0.0f;
  float wait = 0.0f;  // until the next attempt
  float nextBackoff = RunSubmissions::FIRST_RETRY_SECONDS;
  int generation = 0;  // bumped by a reset: answers and routines of before are ignored
};

State& S() {
  static State state;
  return state;
}

// The stored list of strings, or nothing when the stored text is not one (kept aside then).
std::vector<std::string> LoadOutbox() {
  std::vector<std::string> out;
  const std::string text = PlayerPrefs::GetString(RunSubmissions::OUTBOX_KEY, "");
  if (text.empty()) return out;
  const auto parsed = json::ParseJson(text);
  if (!parsed || !parsed->is_array()) {
    // Never thrown away: a damaged list is kept under another key for a look by hand.
    engine::Log::Warning("[RunSubmissions]: the waiting runs could not be read; kept aside as runOutbox.unreadable");
    PlayerPrefs::SetString(std::string(RunSubmissions::OUTBOX_KEY) + ".unreadable", text);
    PlayerPrefs::DeleteKey(RunSubmissions::OUTBOX_KEY);
    return out;
  }
  for (const nlohmann::json& e : *parsed) {
    // An element that is not a string is skipped, and the others keep their order.
    if (e.is_string()) out.push_back(e.get<std::string>());
  }
  return out;
}

void Load() {
  if (S().loaded) return;
  // From here on the list in memory is the one that counts. StoreOutbox rewrites the stored text
  // from it, so adding a run without loading first would overwrite the runs still waiting from an
  // earlier launch.
  S().loaded = true;
  S().outbox = LoadOutbox();
}

void StoreOutbox() {
  if (S().outbox.empty()) {
    // An empty queue is stored as a missing key, which LoadOutbox reads back as an empty list.
    PlayerPrefs::DeleteKey(RunSubmissions::OUTBOX_KEY);
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& body : S().outbox) list.push_back(body);
  // With the replace handler, invalid UTF-8 in a body becomes a replacement character; the default
  // handler would throw here.
  PlayerPrefs::SetString(RunSubmissions::OUTBOX_KEY, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<RunSubmissions::SentRun> LoadSent() {
  std::vector<RunSubmissions::SentRun> out;
  const auto parsed = json::ParseJson(PlayerPrefs::GetString(RunSubmissions::SENT_KEY, ""));
  if (!parsed || !parsed->is_array()) return out;
  for (const nlohmann::json& e : *parsed) {
    const auto id = json::IntMember(e, "runId");
    const auto status = json::StringMember(e, "status");
    const auto score = json::IntMember(e, "score");
    const auto mode = json::IntMember(e, "gameModeId");
    const auto day = json::IntMember(e, "dailyDay");
    // Drops just this row, not the list. The tests ask whether a value is present, so a runId of 0
    // passes, while a negative day is refused because the cast to unsigned would turn it into a
    // huge one.
    if (!id || !status || !score || !mode || !day || *day < 0) continue;
    out.push_back({*id, *status, *score, static_cast<GameModeType>(*mode), static_cast<uint32_t>(*day)});
  }
  return out;
}

// The score, mode and day come from the body that was sent; the id and status come from the reply.
// An unreadable reply still leaves a "pending" row with id 0.
void RememberSent(const std::string& body, const std::string& reply) {
  const auto sent = json::ParseJson(body);
  if (!sent || !sent->is_object()) return;
  const auto answer = json::ParseJson(reply);
  RunSubmissions::SentRun run;
  if (answer && answer->is_object()) {
    run.runId = json::IntMember(*answer, "runId").value_or(0);
    run.status = json::StringMember(*answer, "status").value_or("pending");
  } else {
    run.status = "pending";
  }
  run.score = json::IntMember(*sent, "score").value_or(0);
  run.gameMode = static_cast<GameModeType>(json::IntMember(*sent, "gameModeId").value_or(1));
  run.dailyDay = static_cast<uint32_t>(std::max(0, json::IntMember(*sent, "dailyDay").value_or(0)));
  std::vector<RunSubmissions::SentRun> all = LoadSent();
  all.push_back(run);
  // Drops from the front, where the oldest rows are: with 31 rows, 31 - 30 = 1 is erased.
  if (all.size() > RunSubmissions::MAX_SENT) all.erase(all.begin(), all.end() - RunSubmissions::MAX_SENT);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : all) {
    list.push_back({{"runId", r.runId}, {"status", r.status}, {"score", r.score},
                    {"gameModeId", static_cast<int>(r.gameMode)}, {"dailyDay", r.dailyDay}});
  }
  PlayerPrefs::SetString(RunSubmissions::SENT_KEY, list.dump());
}

bool RefusedForGood(int status) { return status == 400 || status == 413 || status == 422; }

void OnAnswer(int generation, int status, const std::string& reply) {
  State& s = S();
  // An answer from before a reset, or one that finds no request marked as under way, changes
  // nothing.
  if (generation != s.generation || !s.inFlight) return;
  s.inFlight = false;
  if (s.outbox.empty()) return;
  // A copy, since the erase below destroys the front element and RememberSent still needs its
  // text.
  const std::string body = s.outbox.front();
  if (status >= 200 && status <= 299) {
    s.outbox.erase(s.outbox.begin());
    StoreOutbox();
    RememberSent(body, reply);
    s.nextBackoff = RunSubmissions::FIRST_RETRY_SECONDS;
    // No wait after a success, so a backlog goes out without pauses between its runs.
    s.wait = 0.0f;
    return;
  }
  if (RefusedForGood(status)) {
    engine::Log::Warning("[RunSubmissions]: the service refused a run for good (HTTP " + std::to_string(status) +
                         "); it is not sent again");
    s.outbox.erase(s.outbox.begin());
    StoreOutbox();
    // The next run may go at once, but the backoff keeps its value, as a refusal does not restart
    // it.
    s.wait = 0.0f;
    return;
  }
  // Kept: tried again after a wait that doubles up to its cap.
  s.wait = s.nextBackoff;
  // Failures in a row wait 5, 10, 20, 40, 80 and 160 seconds, then 300, since 320 is over the cap.
  s.nextBackoff = std::min(s.nextBackoff * 2.0f, RunSubmissions::MAX_RETRY_SECONDS);
}

// Ends the routine's claim when the routine object goes (done, or its scene destroyed).
struct RoutineClaim {
  int generation;
  ~RoutineClaim() {
    if (S().generation == generation) S().routine = false;
  }
};

void StartRoutine() {
  State& s = S();
  if (s.routine || s.outbox.empty()) return;
  s.routine = true;
  auto claim = std::make_shared<RoutineClaim>(RoutineClaim{s.generation});
  const int id = Com::Quenlow::Networking::RoutineRunner::DoRoutine([claim](float dt) {
    State& st = S();
    // A routine started before a reset ends here without touching the new state.
    if (st.generation != claim->generation) return engine::TaskStatus::Done;
    if (st.inFlight) {
      st.inFlightFor += dt;
      if (st.inFlightFor < RunSubmissions::ANSWER_DEADLINE_SECONDS) return engine::TaskStatus::Running;
      // The body is still at the front of the queue, so the code below can send it again in this
      // same frame.
      st.inFlight = false;  // the answer was lost with its transfer
    }
    if (st.outbox.empty()) {
      st.routine = false;
      return engine::TaskStatus::Done;
    }
    if (st.wait > 0.0f) {
      st.wait -= dt;
      return engine::TaskStatus::Running;
    }
    // Marked before the call, because OnAnswer ignores an answer that finds no request under way.
    st.inFlight = true;
    st.inFlightFor = 0.0f;
    const int generation = st.generation;
    WebAPIManager::SendRunAsync(st.outbox.front(), [generation](int status, const std::string& reply) {
      OnAnswer(generation, status, reply);
    });
    return engine::TaskStatus::Running;
  });
  if (id < 0) s.routine = false;  // no scene: the next Submit or Resume tries again
}

}  // namespace

bool RunSubmissions::SubmitLoggedIn(GameModeType gameMode, uint32_t dailyDay, int score, uint32_t survivalMillis,
                                    const std::string& recordBytes) {
  if (gameMode != GameModeType::SURVIVAL && gameMode != GameModeType::DAILY) return false;
  if (recordBytes.empty() || !SocialManager::IsLoggedIn()) return false;
  // The day is forced to 0 outside the daily mode, so survival runs can be found later under day 0
  // whatever the caller passed.
  Submit(WebAPIManager::GetRunBody(SocialManager::GetPlayerName(), SocialManager::GetPlayerId(),
                                   SocialManager::GetSocialPlatform(), gameMode, score, survivalMillis,
                                   gameMode == GameModeType::DAILY ? dailyDay : 0, recordBytes));
  return true;
}

void RunSubmissions::Submit(const std::string& body) {
  Load();
  State& s = S();
  s.outbox.push_back(body);
  while (s.outbox.size() > MAX_QUEUED) {
    // The oldest gives way; the one under way (if any) is the front and answers into the new front,
    // so it stays.
    s.outbox.erase(s.outbox.begin() + (s.inFlight ? 1 : 0));
  }
  // Stored before the routine starts, so the run is already in the player's store when its first
  // attempt is made.
  StoreOutbox();
  // A fresh run is worth an attempt now, even after failures.
  if (!s.inFlight) s.wait = 0.0f;
  StartRoutine();
}

void RunSubmissions::Resume() {
  Load();
  StartRoutine();
}

size_t RunSubmissions::QueuedCount() {
  Load();
  return S().outbox.size();
}

std::optional<int> RunSubmissions::QueuedScoreOn(GameModeType gameMode, uint32_t dailyDay) {
  Load();
  std::optional<int> best;
  for (const std::string& body : S().outbox) {
    const auto b = json::ParseJson(body);
    if (!b || !b->is_object()) continue;
    if (json::IntMember(*b, "gameModeId").value_or(0) != static_cast<int>(gameMode)) continue;
    // The fallback of -1 keeps a body without a day from matching day 0.
    if (json::IntMember(*b, "dailyDay").value_or(-1) != static_cast<int>(dailyDay)) continue;
    const int score = json::IntMember(*b, "score").value_or(0);
    // The first match is taken whatever its score, so even 0 counts as a result; with 120, 300 and
    // 200 waiting, the answer is 300.
    if (!best || score > *best) best = score;
  }
  return best;
}

void RunSubmissions::RetryNow() {
  Load();
  // Clears just the current wait. If the next backoff stood at 40 seconds and this attempt fails
  // too, the wait after it is 40, not 5.
  S().wait = 0.0f;
  StartRoutine();
}

std::optional<RunSubmissions::SentRun> RunSubmissions::LatestOn(GameModeType gameMode, uint32_t dailyDay) {
  const std::vector<SentRun> all = LoadSent();
  // Rows are appended as runs are taken, so walking backwards meets the newest match first.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->gameMode == gameMode && it->dailyDay == dailyDay) return *it;
  }
  return std::nullopt;
}

std::vector<RunSubmissions::SentRun> RunSubmissions::SentRuns() { return LoadSent(); }

// The routine subtracts whole frame times, so the wait can end slightly below zero and is clamped.
float RunSubmissions::GetRetryWait() { return S().inFlight ? 0.0f : std::max(0.0f, S().wait); }

void RunSubmissions::ResetForTests() {
  // Read before the state is replaced and carried over one higher; a fresh State starts at 0 and
  // could otherwise match an answer of an earlier generation. The stored lists stay, and the next
  // Load reads the outbox again.
  const int generation = S().generation + 1;
  S() = State{};
  S().generation = generation;
}

}  // namespace tarvik
