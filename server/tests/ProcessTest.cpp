// The service as a process: start-up refusals, the stop on SIGTERM, and durability through
// SIGKILL in the middle of a stream of score posts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "TestSupport.h"

namespace tarvik::server::test {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Hash keys are numbered from 1 in the file, so hashKeys[2] is written as hash_k3. The text ends
// in a newline, which lets callers append further settings straight after it.
std::string ConfigText(const Credentials& c) {
  std::string text = "api_key = " + c.apiKey + "\napi_secret = " + c.apiSecret + "\n";
  for (size_t i = 0; i < c.hashKeys.size(); ++i) text += "hash_k" + std::to_string(i + 1) + " = " + c.hashKeys[i] + "\n";
  return text;
}

// Owns one child process and the read ends of its two output pipes. Leaving the scope kills and
// reaps a child that is still running, so a failed assertion leaves no service behind.
class ServiceProcess {
 public:
  // Runs the service binary with `args` and extra environment; waits for its "listening" line.
  ServiceProcess(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::close(out[0]);
      ::close(err[0]);
      // Credentials exported in the tester's own shell would otherwise reach the child and satisfy
      // the cases that expect a refusal. This must come before the loop that sets `env`, or it
      // would wipe what the test passed in.
      for (const char* v : {"TARVIK_API_KEY", "TARVIK_API_SECRET", "TARVIK_HASH_K1", "TARVIK_HASH_K2", "TARVIK_HASH_K3",
                            "TARVIK_HASH_K4", "TARVIK_HASH_K5"}) {
        ::unsetenv(v);
      }
      for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(TARVIK_SERVER_BINARY)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(TARVIK_SERVER_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // With the write ends closed here, the child holds the last ones, so reads see end of file
    // once it exits instead of blocking for good.
    out_ = out[0];
    err_ = err[0];
    // The first line of standard output names the port; a process that exits first has none.
    std::string line;
    // Reads block until the newline, or until end of file when the child exits first; the line is
    // then short or empty and port_ stays 0.
    char c;
    while (::read(out_, &c, 1) == 1 && c != '\n') line += c;
    // "... listening on http://127.0.0.1:PORT/ ..." (or http://[::1]:PORT/)
    if (const auto scheme = line.find("://"); scheme != std::string::npos) {
      const auto slash = line.find('/', scheme + 3);
      if (const auto colon = line.rfind(':', slash); colon != std::string::npos && colon > scheme) {
        port_ = static_cast<uint16_t>(std::atoi(line.c_str() + colon + 1));
      }
      // The letter before "://" tells "https" (5 letters) from "http" (4), which gives the start
      // of the URL; the cut runs up to and including the slash after the port.
      url_ = line.substr(scheme - (line[scheme - 1] == 's' ? 5 : 4), slash + 1 - (scheme - (line[scheme - 1] == 's' ? 5 : 4)));
    }
  }

  ~ServiceProcess() {
    // A reaped pid may already belong to another process, so it must not be signalled again.
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  uint16_t Port() const { return port_; }
  const std::string& Url() const { return url_; }
  // Needs a started child; the tests assert a non-zero Port() before they call it.
  void Signal(int signal) { ::kill(pid_, signal); }

  // The exit code, or -1 when it is still running after `timeoutMs`.
  int WaitExit(int timeoutMs) {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    while (SteadyClock::now() < deadline) {
      int status = 0;
      // WNOHANG makes this a poll, repeated every 10 ms up to the deadline. A successful call uses
      // up the exit status: calling WaitExit again afterwards runs out its timeout and gives -1.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        // Death by a signal is reported as a shell does, 128 plus its number: SIGKILL gives 137,
        // which can't be mistaken for a normal exit with 0 or 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  // Reads to end of file, so it blocks while the child keeps its standard error open: call it once
  // the process has ended. The text is consumed, and a second call gives an empty string.
  std::string Errors() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(err_, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  // 0 means that no "listening" line with a port was read, which the tests take as a failed start.
  uint16_t port_ = 0;
  std::string url_;
  bool reaped_ = false;
};

TEST(ProcessTest, RefusesToStartWithoutUsableCredentialsAndNeverPrintsSecrets) {
  TempDir dir;
  const auto good = TestCredentials();
  Credentials shortKey = good;
  // Index 2 is hash_k3, hence the "K3" expected in the message.
  shortKey.hashKeys[2] = "tooShort";
  const std::string shortFile = (dir.Path() / "short.conf").string();
  std::ofstream(shortFile) << ConfigText(shortKey);
  const std::string goodFile = (dir.Path() / "good.conf").string();
  std::ofstream(goodFile) << ConfigText(good);
  const std::string typoFile = (dir.Path() / "typo.conf").string();
  // The misspelt name is deliberate: an unknown setting must stop the start, not be ignored.
  std::ofstream(typoFile) << ConfigText(good) << "leaderbord_length = 5\n";
  const std::string verifiersFile = (dir.Path() / "verifiers.conf").string();
  std::ofstream(verifiersFile) << ConfigText(good) << "verifiers = 2\n";

  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* message;
  };
  const Case cases[] = {
      {"none", {}, {}, "TARVIK_API_KEY"},
      {"partial environment", {}, {{"TARVIK_API_KEY", good.apiKey}, {"TARVIK_API_SECRET", good.apiSecret}}, "TARVIK_HASH_K1"},
      {"short constant", {"--config", shortFile}, {}, "K3"},
      {"unknown setting", {"--config", typoFile}, {}, "leaderbord_length"},
      {"plain HTTP off loopback", {"--config", goodFile, "--address", "0.0.0.0"}, {}, "loopback"},
      {"verifier not a program", {"--config", goodFile, "--verifier-command", "/nonexistent/tarvik"}, {}, "verifier_command"},
      {"several verifiers on SQLite", {"--config", verifiersFile, "--verifier-command", "/bin/true"}, {}, "several need PostgreSQL"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    // Port 0 lets the system pick a free port, so runs side by side don't collide.
    args.insert(args.end(), {"--data-dir", dir.Path().string(), "--port", "0"});
    ServiceProcess p(args, c.env);
    // 2 is the service's own refusal; -1 would mean it is still running and 127 that the binary
    // could not be executed.
    EXPECT_EQ(p.WaitExit(5000), 2) << c.what;
    const std::string errors = p.Errors();
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    EXPECT_EQ(errors.find(good.apiSecret), std::string::npos) << c.what;
    EXPECT_EQ(errors.find(good.hashKeys[0]), std::string::npos) << c.what;
  }
}

// The mask keeps the sticky and set-id bits along with the permissions. A path that can't be read
// gives 0, which matches none of the expected modes.
mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(ProcessTest, TheDataFolderKeepsItsModeAndAFolderOthersCanWriteIsRefused) {
  TempDir dir;
  const std::string conf = (dir.Path() / "service.conf").string();
  std::ofstream(conf) << ConfigText(TestCredentials());
  ::chmod(conf.c_str(), 0600);
  const auto shared = dir.Path() / "shared";
  const auto own = dir.Path() / "own";
  std::filesystem::create_directories(shared);
  std::filesystem::create_directories(own);
  ::chmod(shared.c_str(), 01777);  // as the system's temporary folder
  ::chmod(own.c_str(), 0750);
  {
    ServiceProcess p({"--config", conf, "--data-dir", shared.string(), "--port", "0"});
    EXPECT_EQ(p.WaitExit(5000), 2);
    EXPECT_NE(p.Errors().find("can be written by other users (mode 1777)"), std::string::npos);
    // The refusal must come before the folder is touched: its mode is unchanged and no database
    // was created in it.
    EXPECT_EQ(ModeOf(shared), 01777u);
    EXPECT_FALSE(std::filesystem::exists(shared / "leaderboard.db"));
  }
  // Neither level exists yet, so the service has to make both, and both are checked for mode 0700
  // below.
  const auto made = dir.Path() / "new" / "deeper";
  for (const auto& folder : {own, made}) {
    SCOPED_TRACE(folder);
    ServiceProcess p({"--config", conf, "--data-dir", folder.string(), "--port", "0"});
    ASSERT_NE(p.Port(), 0) << p.Errors();
    EXPECT_EQ(p.Url(), "http://127.0.0.1:" + std::to_string(p.Port()) + "/");
    p.Signal(SIGTERM);
    EXPECT_EQ(p.WaitExit(5000), 0);
  }
  EXPECT_EQ(ModeOf(own), 0750u);  // given, not made: left as it was
  EXPECT_EQ(ModeOf(dir.Path() / "new"), 0700u);
  EXPECT_EQ(ModeOf(made), 0700u);
}

TEST(ProcessTest, AnIpv6AddressIsPrintedInBrackets) {
  TempDir dir;
  const std::string conf = (dir.Path() / "service.conf").string();
  std::ofstream(conf) << ConfigText(TestCredentials());
  ServiceProcess p({"--config", conf, "--data-dir", dir.Path().string(), "--port", "0", "--address", "::1"});
  if (p.Port() == 0) GTEST_SKIP() << "no IPv6 loopback here: " << p.Errors();
  EXPECT_EQ(p.Url(), "http://[::1]:" + std::to_string(p.Port()) + "/");
}

TEST(ProcessTest, DevelopmentCredentialsAreMadeOnceAndKeptPrivate) {
  TempDir dir;
  Credentials first, second;
  std::string path, error;
  ASSERT_TRUE(LoadOrCreateDevCredentials(dir.Path().string(), first, path, error)) << error;
  // The second call finds the file the first one wrote; equal keys show that it was read back and
  // not made anew.
  ASSERT_TRUE(LoadOrCreateDevCredentials(dir.Path().string(), second, path, error)) << error;
  EXPECT_EQ(first.apiKey, second.apiKey);
  EXPECT_EQ(first.hashKeys, second.hashKeys);
  EXPECT_EQ(first.apiKey.size(), 40u);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ProcessTest, SigtermClosesIdleConnectionsAndExitsWithinFiveSeconds) {
  TempDir dir;
  const std::string conf = (dir.Path() / "service.conf").string();
  std::ofstream(conf) << ConfigText(TestCredentials());
  ServiceProcess p({"--config", conf, "--data-dir", dir.Path().string(), "--port", "0"});
  ASSERT_NE(p.Port(), 0) << p.Errors();
  Client idle(p.Port());
  // The answered request leaves a kept-alive connection open with nothing under way; the stop must
  // close it and not wait for the client.
  ASSERT_EQ(idle.Request("GET", "/status")->status, 200u);
  const auto start = SteadyClock::now();
  p.Signal(SIGTERM);
  EXPECT_EQ(p.WaitExit(5000), 0);
  EXPECT_LT(std::chrono::duration<double>(SteadyClock::now() - start).count(), 5.0);
  EXPECT_TRUE(idle.ClosedWithin(1000));
}

class SigkillTest : public ::testing::TestWithParam<const char*> {};

// Both SQLite commit modes keep what was acknowledged when only the process dies.
TEST_P(SigkillTest, EveryAcknowledgedScoreSurvives) {
  TempDir dir;
  const std::string conf = (dir.Path() / "service.conf").string();
  // The raised limits keep the rate limiter from turning posts away, and the long list lets a
  // single GET return every stored player.
  std::ofstream(conf) << ConfigText(TestCredentials()) << "leaderboard_length = 100000\n"
                      << "address_rate_per_second = 1000000\naddress_burst = 1000000\n"
                      << "sqlite_synchronous = " << GetParam() << "\n";
  std::map<std::string, int64_t> acknowledged;  // user id -> score
  // Each round reopens the database that the previous kill left behind, so recovery is tested
  // repeatedly. The ids carry the round and never repeat.
  for (int round = 0; round < 3; ++round) {
    ServiceProcess p({"--config", conf, "--data-dir", dir.Path().string(), "--port", "0", "--threads", "4"});
    ASSERT_NE(p.Port(), 0) << p.Errors();
    std::mutex m;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
      posters.emplace_back([&, t] {
        Client c(p.Port());
        for (int i = 0;; ++i) {
          const std::string id = "r" + std::to_string(round) + "t" + std::to_string(t) + "i" + std::to_string(i);
          // Scores run from 1 to 5000 and vary between posts: i = 2 on thread 1 gives 1 + 75 = 76.
          const int64_t score = 1 + (i * 37 + t) % 5000;
          auto r = c.Request("POST", "/leaderboard", ScoreBody("P" + id, id, 1, score, 1));
          if (!r) return;  // the kill
          if (r->status == 200) {
            std::lock_guard lock(m);
            // Noted only after a 200. A post cut off by the kill may or may not have been stored,
            // so the final check goes one way: what was acknowledged must be there.
            acknowledged[id] = score;
          }
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    p.Signal(SIGKILL);
    // The kill breaks the connections, which ends the endless loops. The join must come before
    // `p`, `m` and the vector go out of scope, as the threads use them by reference.
    for (auto& t : posters) t.join();
  }
  // Guards against a pass with next to nothing posted.
  ASSERT_GT(acknowledged.size(), 20u);

  ServiceProcess p({"--config", conf, "--data-dir", dir.Path().string(), "--port", "0"});
  ASSERT_NE(p.Port(), 0) << p.Errors();
  Client c(p.Port());
  auto r = c.Request("GET", "/leaderboard?gameModeId=1");
  ASSERT_TRUE(r);
  std::map<std::string, int64_t> stored;
  const auto board = r->Json();
  // Players were posted as "P" plus their id; dropping the first letter gives the id back.
  for (const auto& row : board["leaderboardItems"]) stored[row["player"]["name"].get<std::string>().substr(1)] = row["score"];
  for (const auto& [id, score] : acknowledged) {
    // Must precede stored[id], which would insert a 0 for a missing id.
    ASSERT_TRUE(stored.count(id)) << id << " was acknowledged and is gone";
    EXPECT_EQ(stored[id], score) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(CommitModes, SigkillTest, ::testing::Values("full", "normal"),
                         [](const auto& info) { return std::string(info.param) == "full" ? "Full" : "Normal"; });

}  // namespace
}  // namespace tarvik::server::test
