/*
 * Makes folders and files through POSIX calls and then sets their modes explicitly, since the
 * umask can strip bits from the mode given at creation. WritePrivateFile first uses
 * MakePrivateFolder for the parent, then fills a temporary sibling and swaps it in.
 * MakePrivateFile works alone and leaves a file's content untouched. Nothing is kept between
 * calls.
 */
#include "engine/storage/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

bool MakePrivateFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.empty()) return false;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::path partial;
  // Parents come first: for a/b/c this tries a, then a/b, then a/b/c.
  for (const auto& part : dir) {
    partial /= part;
    if (std::filesystem::is_directory(partial, ec)) continue;
    if (::mkdir(partial.c_str(), 0700) == 0) {
      // The umask may have taken the owner's bits away; ours is exactly 0700.
      ::chmod(partial.c_str(), 0700);
    } else if (errno != EEXIST) {
      // EEXIST is let through because someone else may have made the folder since the check; the
      // final is_directory catches a non-folder of that name.
      return false;
    }
  }
  return std::filesystem::is_directory(dir, ec);
}

bool MakePrivateFile(const std::filesystem::path& file) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a reader; fstat then rejects whatever
  // is not a regular file.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ((st.st_mode & 0777) == 0600 || ::fchmod(fd, 0600) == 0);
  ::close(fd);
  return ok;
}

std::string WritePrivateFile(const std::filesystem::path& file, const std::string& bytes) {
  if (file.has_parent_path() && !MakePrivateFolder(file.parent_path())) {
    return "cannot make the folder " + file.parent_path().string();
  }
  std::filesystem::path tmp = file;
  // Staying in the same folder keeps the rename within one file system.
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return "cannot write " + tmp.string() + ": " + std::strerror(errno);
  std::string error;
  if (::fchmod(fd, 0600) != 0) error = std::strerror(errno);
  // write may take only part of the bytes, so each round continues from done.
  for (size_t done = 0; error.empty() && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so EIO stands in and the loop ends.
      error = std::strerror(n < 0 ? errno : EIO);
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Synced before the rename, or a crash could leave the final name on incomplete data.
  if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) {
    ::unlink(tmp.c_str());
    return "cannot write " + file.string() + ": " + error;
  }
  // The rename itself is only durable once the folder is synced.
  int dirFd = ::open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return "";
}

}  // namespace engine
