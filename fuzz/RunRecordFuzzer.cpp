// Feeds arbitrary bytes to the run record's decoder. It must never crash or read past the bytes,
// and a record it accepts must keep the limits a replay relies on and encode back to itself (a
// record of the older format encodes to one the decoder reads again).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/RunRecord.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto record = tarvik::RunRecord::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!record) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (record->steps > tarvik::RunRecord::MAX_STEPS) std::abort();
  uint32_t last = 0;
  for (const auto& e : record->events) {
    if (e.step < last || e.step > record->steps) std::abort();
    last = e.step;
  }
  if (record->powerUps.size() > tarvik::RunRecord::MAX_POWER_UP_KINDS) std::abort();
  std::string why;
  record->IsPlayable(why);
  const auto again = tarvik::RunRecord::Decode(record->Encode(), error);
  if (!again) std::abort();
  if (record->formatVersion == tarvik::RunRecord::FORMAT_VERSION && !(*again == *record)) std::abort();
  return 0;
}
