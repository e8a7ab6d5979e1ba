#include "engine/storage/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace engine {

bool MakePrivateFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.empty()) return false;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (std::filesystem::is_directory(partial, ec)) continue;
    if (::mkdir(partial.c_str(), 0700) == 0) {
      // The umask may have taken the owner's bits away; ours is exactly 0700.
      ::chmod(partial.c_str(), 0700);
    } else if (errno != EEXIST) {
      return false;
    }
  }
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace engine
