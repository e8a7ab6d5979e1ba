// Feeds arbitrary bytes to the save-record reader. Whatever it makes of them must not crash, and
// what it then writes must read back complete and write out the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "persistence/TarvikSaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tarvik::TarvikSaveData record;
  record.FromJSON(text);
  const std::string written = record.ToJSON();
  tarvik::TarvikSaveData again;
  if (again.FromJSON(written) != tarvik::SaveReadResult::Complete) std::abort();
  if (again.ToJSON() != written) std::abort();
  return 0;
}
