/*
 * Packs a recorded run into a compact byte string, reads it back, and decides whether it can be
 * replayed here. Encode() and Decode() must agree on one field order: magic, format byte, header,
 * events, then the result. Numbers are variable-length, and signed ones are zigzag-mapped first.
 * Decode() checks structure and limits, while IsPlayable() checks the meaning of the fields, so a
 * record can decode well and still be refused for replay, as a campaign run is.
 */
#include "core/RunRecord.h"

#include <algorithm>

#include "items/PowerUpType.h"

namespace tarvik {

namespace {

// Four characters with no terminating zero, so sizeof MAGIC is exactly the number of bytes written
// and compared.
constexpr char MAGIC[4] = {'T', 'R', 'U', 'N'};

// Seven bits per byte, lowest group first, with the top bit set on every byte but the last. 300
// becomes 0xAC 0x02, and 0 still takes one byte.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Interleaves the signs so that small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
// A 32-bit input gives a result that still fits the 32 bits Reader::Varint accepts.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
// The low bit carries the sign: 5 gives 2 ^ -1, which is -3.
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// A cursor over the bytes whose `ok` flag never returns to true once a read has failed. Failed
// reads yield 0, so callers may read several fields in a row and test `ok` once before relying on
// them.
struct Reader {
  std::string_view bytes;
  size_t at = 0;
  bool ok = true;

  uint8_t Byte() {
    if (at >= bytes.size()) {
      ok = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes[at++]);
  }
  // At most 32 bits; longer or truncated numbers fail the read.
  uint32_t Varint() {
    // Wider than the result on purpose: six groups can hold 42 bits, and the comparison with
    // UINT32_MAX needs to see the excess before the cast drops it.
    uint64_t v = 0;
    for (int shift = 0; shift <= 35; shift += 7) {
      const uint8_t b = Byte();
      if (!ok) return 0;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) {
        if (v > UINT32_MAX) ok = false;
        return static_cast<uint32_t>(v);
      }
    }
    // Reached when the sixth byte still announces another one.
    ok = false;
    return 0;
  }
};

}  // namespace

// Writes FORMAT_VERSION whatever the record's own formatVersion says, so a decoded format 1 record
// is written out again in the current layout. Nothing is validated here.
std::string RunRecord::Encode() const {
  std::string out(MAGIC, sizeof MAGIC);
  out.push_back(static_cast<char>(FORMAT_VERSION));
  PutVarint(out, simulationVersion);
  PutVarint(out, baseSeed);
  PutVarint(out, runNumber);
  PutVarint(out, static_cast<uint32_t>(gameMode));
  PutVarint(out, ZigZag(aircraftId));
  PutVarint(out, level);
  PutVarint(out, dailyDay);
  PutVarint(out, powerUps.size());
  for (const Stock& s : powerUps) {
    PutVarint(out, ZigZag(s.type));
    PutVarint(out, s.amount);
  }
  PutVarint(out, steps);
  PutVarint(out, events.size());
  uint32_t last = 0;
  for (const Event& e : events) {
    // Events are stored as distances: steps 10, 10, 25 are written as 10, 0, 15. They must be in
    // ascending step order, equal steps allowed; a step that goes back would wrap to a huge
    // distance, which Decode() refuses.
    PutVarint(out, e.step - last);
    // The input kind takes the top 3 bits and the value the low 5: kind 2 with value 7 gives 0x47.
    // A value above 31 loses its higher bits.
    out.push_back(static_cast<char>(static_cast<uint8_t>(e.input) << 5 | (e.value & 0x1F)));
    last = e.step;
  }
  PutVarint(out, ZigZag(finalScore));
  PutVarint(out, survivalMillis);
  return out;
}

// Returns a record only if every check passes; otherwise nothing is returned and `error` holds the
// reason. On success `error` is left as it was.
std::optional<RunRecord> RunRecord::Decode(std::string_view bytes, std::string& error) {
  if (bytes.size() > MAX_BYTES) {
    error = "the record is over " + std::to_string(MAX_BYTES) + " bytes";
    return std::nullopt;
  }
  if (bytes.size() < sizeof MAGIC + 1 || bytes.substr(0, sizeof MAGIC) != std::string_view(MAGIC, sizeof MAGIC)) {
    error = "not a run record";
    return std::nullopt;
  }
  Reader r{bytes, sizeof MAGIC};
  const uint8_t format = r.Byte();
  if (format != 1 && format != FORMAT_VERSION) {
    error = "record format " + std::to_string(format) + " (this game reads 1 and " + std::to_string(FORMAT_VERSION) + ")";
    return std::nullopt;
  }
  RunRecord rec;
  rec.formatVersion = format;
  rec.simulationVersion = r.Varint();
  rec.baseSeed = r.Varint();
  rec.runNumber = r.Varint();
  // Kept as a plain number until it has been compared with the known modes, and only then cast to
  // the enum.
  const uint32_t mode = r.Varint();
  rec.aircraftId = static_cast<int32_t>(UnZigZag(r.Varint()));
  rec.level = r.Varint();
  // Format 1 has neither the day nor the stock, so for it both fields keep their initial values.
  if (format >= 2) {
    rec.dailyDay = r.Varint();
    const uint32_t kinds = r.Varint();
    if (r.ok && kinds > MAX_POWER_UP_KINDS) {
      error = "the record claims " + std::to_string(kinds) + " kinds of stocked power-ups";
      return std::nullopt;
    }
    for (uint32_t i = 0; i < kinds && r.ok; ++i) {
      Stock s;
      s.type = static_cast<int32_t>(UnZigZag(r.Varint()));
      s.amount = r.Varint();
      rec.powerUps.push_back(s);
    }
  }
  rec.steps = r.Varint();
  const uint32_t count = r.Varint();
  // One test covers all header fields, since a failure in any of them sticks. It has to precede
  // the checks below, which would otherwise judge zeros from failed reads.
  if (!r.ok) {
    error = "the record is cut short";
    return std::nullopt;
  }
  if (mode != static_cast<uint32_t>(GameModeType::SURVIVAL) && mode != static_cast<uint32_t>(GameModeType::CAMPAIGN) &&
      !(format >= 2 && mode == static_cast<uint32_t>(GameModeType::DAILY))) {
    error = "unknown game mode " + std::to_string(mode);
    return std::nullopt;
  }
  rec.gameMode = static_cast<GameModeType>(mode);
  if (rec.steps > MAX_STEPS) {
    error = "the run is longer than " + std::to_string(MAX_STEPS) + " steps";
    return std::nullopt;
  }
  // Every event takes two bytes at least: a count beyond what is left is a lie.
  if (count > (bytes.size() - r.at) / 2) {
    error = "the record claims more inputs than it holds";
    return std::nullopt;
  }
  // Format 1 packs the input kind in the top 2 bits of the event byte, format 2 in the top 3.
  const int kindShift = format == 1 ? 6 : 5;
  // The same byte reads differently by format: 0x47 is kind 2, value 7 in format 2, but kind 1,
  // value 7 in format 1.
  const uint8_t valueMask = format == 1 ? 0x3F : 0x1F;
  const uint8_t lastKind = format == 1 ? static_cast<uint8_t>(Input::CONTINUE) : LAST_INPUT;
  // The count is already bounded by the bytes left, so a false count cannot request a large
  // allocation.
  rec.events.reserve(count);
  uint32_t step = 0;
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    const uint32_t delta = r.Varint();
    const uint8_t packed = r.Byte();
    if (!r.ok) break;
    // Added in 64 bits so the sum cannot wrap past the test. An input on the last step itself is
    // accepted: with 100 steps and the cursor at 90, a distance of 10 passes and 11 fails.
    if (static_cast<uint64_t>(step) + delta > rec.steps) {
      error = "an input after the run's end";
      return std::nullopt;
    }
    step += delta;
    const uint8_t kind = static_cast<uint8_t>(packed >> kindShift);
    if (kind > lastKind) {
      error = "unknown input kind " + std::to_string(kind);
      return std::nullopt;
    }
    rec.events.push_back({step, static_cast<Input>(kind), static_cast<uint8_t>(packed & valueMask)});
  }
  rec.finalScore = static_cast<int32_t>(UnZigZag(r.Varint()));
  rec.survivalMillis = r.Varint();
  // Catches a cut inside the events, where the loop just stops, as well as one in the two closing
  // fields.
  if (!r.ok) {
    error = "the record is cut short";
    return std::nullopt;
  }
  if (r.at != bytes.size()) {
    error = "bytes after the record's end";
    return std::nullopt;
  }
  return rec;
}

// Stops at the first rule broken and explains it in `error`. The simulation version must match
// exactly.
bool RunRecord::IsPlayable(std::string& error) const {
  if (simulationVersion != SIMULATION_VERSION) {
    error = "recorded by simulation version " + std::to_string(simulationVersion) + ", this game plays version " +
            std::to_string(SIMULATION_VERSION);
    return false;
  }
  if (gameMode != GameModeType::SURVIVAL && gameMode != GameModeType::DAILY) {
    error = "only survival and daily runs are replayed";
    return false;
  }
  if (runNumber == 0) {
    error = "the record's run number is 0 (runs count from 1)";
    return false;
  }
  // Compares two truths: a daily run must have a day, and a survival run must have 0 there.
  if ((gameMode == GameModeType::DAILY) != (dailyDay != 0)) {
    error = gameMode == GameModeType::DAILY ? "a daily run without its day" : "a daily day on a run that is not daily";
    return false;
  }
  if (dailyDay != 0) {
    // The day is a decimal number of the form year, month, day: 20240315 splits into 2024, 3 and
    // 15.
    const uint32_t year = dailyDay / 10000, month = dailyDay / 100 % 100, day = dailyDay % 100;
    if (year < 2000 || year > 2999 || month < 1 || month > 12 || day < 1 || day > 31) {
      error = "the daily day " + std::to_string(dailyDay) + " is not a date";
      return false;
    }
    for (const Stock& s : powerUps) {
      // Entries with amount 0 are allowed on a daily run; only actual stock is refused.
      if (s.amount != 0) {
        error = "a daily run flies without stocked power-ups";
        return false;
      }
    }
  }
  for (size_t i = 0; i < powerUps.size(); ++i) {
    const bool known = std::any_of(kPowerUpTypes.begin(), kPowerUpTypes.end(),
                                   [&](PowerUpType t) { return static_cast<int32_t>(t) == powerUps[i].type; });
    if (!known || powerUps[i].amount > MAX_STOCK) {
      error = "the record's stock of power-up " + std::to_string(powerUps[i].type) + " is not one the game has";
      return false;
    }
    // Looks back at the entries already passed, so a type listed twice is refused even when both
    // amounts are equal.
    for (size_t j = 0; j < i; ++j) {
      if (powerUps[j].type == powerUps[i].type) {
        error = "the record lists stocked power-up " + std::to_string(powerUps[i].type) + " twice";
        return false;
      }
    }
  }
  return true;
}

}  // namespace tarvik
