#pragma once
// The player's data is the player's alone: every folder this creates is 0700 and every file 0600,
// whatever the umask says. Folders that already exist are left as they are; files of ours that
// already exist are made private when they are written again.
#include <filesystem>
#include <string>

namespace engine {

// Creates `dir` and any missing parents. True when `dir` is a folder afterwards.
bool MakePrivateFolder(const std::filesystem::path& dir);

// Creates `file` (empty) when it is missing and makes it readable and writable by its owner only.
// Never follows a symbolic link. True when the file exists with mode 0600 afterwards.
bool MakePrivateFile(const std::filesystem::path& file);

// Replaces `file` with `bytes` all at once: written beside it (mode 0600), synced, then renamed over
// it, so a reader or a crash sees the old content or the new, never a part. The folder is created
// private when missing. Empty on success, else what went wrong.
std::string WritePrivateFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine
