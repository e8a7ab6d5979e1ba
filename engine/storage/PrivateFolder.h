#pragma once
// Folders for the player's data are the player's alone: every folder this creates is 0700,
// whatever the umask says. Folders that already exist are left as they are.
#include <filesystem>

namespace engine {

// Creates `dir` and any missing parents. True when `dir` is a folder afterwards.
bool MakePrivateFolder(const std::filesystem::path& dir);

}  // namespace engine
