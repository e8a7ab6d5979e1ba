#include "engine/platform/Device.h"

#include <SDL.h>

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrivateFolder.h"

namespace engine {

namespace {

constexpr const char* kIdFileName = "device-id";

std::atomic<bool>& quitFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

bool IsValidId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string MakeId() {
  std::random_device rd;
  std::ostringstream out;
  static const char* digits = "0123456789abcdef";
  // Each digit takes the low 4 bits of a draw, so 32 digits carry 128 bits; a draw ending in 0xb
  // gives 'b'.
  for (int i = 0; i < 32; ++i) out << digits[rd() & 0xf];
  return out.str();
}

}  // namespace

std::string Device::GetUniqueIdentifier() {
  static std::string cached;
  auto dir = PlayerPrefs::DataDir();
  static std::filesystem::path cachedDir;
  if (!cached.empty() && cachedDir == dir) return cached;
  // No data folder: an id for this session only, never a file in whatever the working folder is.
  if (dir.empty()) {
    cached = MakeId();
    cachedDir = dir;
    return cached;
  }

  auto file = dir / kIdFileName;
  std::string id;
  {
    std::ifstream in(file);
    if (in) std::getline(in, id);
  }
  if (!IsValidId(id)) {
    if (!id.empty()) Log::Warning("[Device] the stored device id is unreadable; making a new one");
    id = MakeId();
    // Written beside and renamed, so a crash never leaves half an id behind.
    const std::string error = WritePrivateFile(file, id + "\n");
    if (!error.empty()) Log::Error("[Device] cannot keep the device id: " + error);
  } else {
    MakePrivateFile(file);  // an id kept by an older version may be world-readable
  }
  cached = id;
  cachedDir = dir;
  return id;
}

bool Device::OpenURL(const std::string& url) {
  if (url.empty()) return false;
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("[Device] cannot open a link: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Device::Quit() { quitFlag() = true; }
bool Device::IsQuitRequested() { return quitFlag(); }
void Device::ClearQuitRequest() { quitFlag() = false; }

}  // namespace engine
