// TLS against a peer nobody here wrote: Debian's nginx, serving certificates of a certificate
// authority this test makes. Skips, saying why, where nginx or openssl cannot run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "HTTPRequester/HTTPRequester.h"
#include "HTTPRequester/Transfers.h"
#include "support/NetworkFrames.h"
#include "support/ScriptedHttpPeer.h"
#include "support/TestWorld.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::Networking::HTTPRequester;
using Com::Quenlow::Networking::Transfers;
namespace fs = std::filesystem;

// True only for exit status 0. The redirection is appended to the text, so pass a single command:
// in a chain it would silence just the last one.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Tries two fixed paths, not PATH. An empty result makes SetUp skip the test.
std::string FindNginx() {
  for (const char* p : {"/usr/sbin/nginx", "/usr/bin/nginx"}) {
    if (::access(p, X_OK) == 0) return p;
  }
  return {};
}

// Gives each test its own directory, two authorities, four certificates and an nginx process.
// SetUp's order matters: the configuration contains the ports, and nginx reads configuration and
// certificates as it starts. A skip on the way still leads to TearDown, which copes with a server
// that was never started.
class TlsPeerTest : public TestWorld {
 protected:
  // Indexes ports and, in WriteConfig, the list of certificate names, so both must keep this
  // order; PeerCount stays last because it is the array size.
  enum Peer { Valid, WrongHost, Expired, UnknownAuthority, PeerCount };

  void SetUp() override {
    TestWorld::SetUp();
    dir = tempDir() / "tls";
    fs::create_directories(dir / "ca" / "new");
    nginx = FindNginx();
    if (nginx.empty()) GTEST_SKIP() << "nginx is not installed (scripts/install-deps test installs it)";
    if (!MakeCertificates()) GTEST_SKIP() << "openssl could not make the test certificates";
    for (uint16_t& p : ports) p = ScriptedHttpPeer::ClosedPort();
    WriteConfig();
    const std::string prefix = dir.string();
    pid = ::fork();
    if (pid == 0) {
      // Without a daemon or a master process, nginx keeps the pid that fork returned, so the
      // signals and waits in TearDown reach the server itself.
      const std::string globals = "daemon off; master_process off; pid " + prefix + "/nginx.pid;";
      // nginx's own start-up messages go to a file; if it cannot be opened they go to ours.
      if (std::freopen((prefix + "/nginx.out").c_str(), "w", stderr) == nullptr) std::perror("nginx.out");
      ::execl(nginx.c_str(), nginx.c_str(), "-p", prefix.c_str(), "-c", (prefix + "/nginx.conf").c_str(), "-g",
              globals.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _Exit ends the child without running the exit handlers it
      // inherited from the test program.
      std::_Exit(127);
    }
    if (!WaitListening()) {
      std::ifstream err(dir / "error.log");
      std::string why((std::istreambuf_iterator<char>(err)), {});
      GTEST_SKIP() << "nginx did not start: " << why;
    }
  }

  void TearDown() override {
    // The pid is -1 if nothing was started or WaitListening already reaped the child; kill with -1
    // would signal every process this user may signal.
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      // Allows 100 waits of 20 ms, about two seconds, for a normal exit.
      for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // Returns 0 only while the child still runs. If the loop reaped it, this call gives -1 and
      // no SIGKILL follows.
      if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    }
    TestWorld::TearDown();
  }

  bool MakeCertificates() {
    const std::string d = dir.string();
    auto key = [&](const std::string& name) { return "openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " + d + "/" + name + ".key"; };
    // One authority the game is told to trust, one it is not.
    const bool authorities =
        Shell(key("ca")) && Shell("openssl req -x509 -new -key " + d + "/ca.key -days 2 -subj '/CN=Tarvik Test CA' -out " + d + "/ca.pem") &&
        Shell(key("other")) && Shell("openssl req -x509 -new -key " + d + "/other.key -days 2 -subj '/CN=Someone Else' -out " + d + "/other.pem");
    if (!authorities) return false;
    // "openssl ca" insists on an existing database file, though an empty one will do.
    std::ofstream(dir / "ca" / "index.txt");
    std::ofstream(dir / "ca" / "serial") << "1000\n";
    // copy_extensions carries the subjectAltName from the request into the certificate; without it
    // the certificate would name no address or host to match. $dir is expanded by openssl.
    std::ofstream(dir / "ca.cnf") << "[ca]\ndefault_ca = test\n[test]\ndir = " << d << "/ca\ndatabase = $dir/index.txt\n"
                                  << "new_certs_dir = $dir/new\nserial = $dir/serial\ndefault_md = sha256\npolicy = any\n"
                                  << "unique_subject = no\ncopy_extensions = copy\n[any]\ncommonName = supplied\n";
    // Makes a key, then a request, then has the named authority sign it. The dates are passed
    // through as options, since the expired certificate needs an explicit start and end.
    auto leaf = [&](const std::string& name, const std::string& san, const std::string& authority, const std::string& dates) {
      return Shell(key(name)) &&
             Shell("openssl req -new -key " + d + "/" + name + ".key -subj '/CN=" + name + "' -addext 'subjectAltName=" + san +
                 "' -out " + d + "/" + name + ".csr") &&
             Shell("openssl ca -batch -config " + d + "/ca.cnf -cert " + d + "/" + authority + ".pem -keyfile " + d + "/" +
                 authority + ".key " + dates + " -in " + d + "/" + name + ".csr -out " + d + "/" + name + ".pem");
    };
    const std::string now = "-days 1";
    // Each bad certificate differs from the valid one in a single respect, be it host, dates or
    // authority, so a refusal points to that one check.
    return leaf("valid", "IP:127.0.0.1,DNS:localhost", "ca", now) && leaf("wronghost", "DNS:scores.example.org", "ca", now) &&
           leaf("expired", "IP:127.0.0.1,DNS:localhost", "ca", "-startdate 20200101000000Z -enddate 20200102000000Z") &&
           leaf("unknown", "IP:127.0.0.1,DNS:localhost", "other", now);
  }

  void WriteConfig() {
    const char* names[] = {"valid", "wronghost", "expired", "unknown"};
    const std::string d = dir.string();
    // The stream closes on return, so the whole text is written before SetUp starts nginx.
    std::ofstream c(dir / "nginx.conf");
    // The temporary paths lie in the test's directory because nginx creates them at start, and its
    // default places may not be writable for an ordinary user.
    c << "error_log " << d << "/error.log;\nevents { worker_connections 64; }\nhttp {\n  access_log off;\n"
      << "  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d << "/proxy;\n  fastcgi_temp_path " << d
      << "/fastcgi;\n  uwsgi_temp_path " << d << "/uwsgi;\n  scgi_temp_path " << d << "/scgi;\n";
    // All servers give the same 200 reply, so only the TLS handshake can make their results
    // differ.
    for (int i = 0; i < PeerCount; ++i) {
      c << "  server {\n    listen 127.0.0.1:" << ports[i] << " ssl;\n    ssl_certificate " << d << "/" << names[i]
        << ".pem;\n    ssl_certificate_key " << d << "/" << names[i] << ".key;\n"
        << "    location / { default_type application/json; return 200 '{\"status\":\"ok\"}'; }\n  }\n";
    }
    c << "}\n";
  }

  bool WaitListening() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      // The child has exited and is now reaped, so its number may be reused; resetting pid keeps
      // TearDown from signalling a stranger.
      if (::waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = -1;
        return false;
      }
      // Bash opens a TCP connection through /dev/tcp. One port stands for all, since nginx gives
      // up at start if it cannot bind one of them.
      if (Shell("bash -c 'exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(ports[UnknownAuthority]) + "'")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The child may still be running here; pid stays set so that TearDown stops it.
    return false;
  }

  // Whether the GET completed (true) or failed (false); the longest frame's work meanwhile.
  bool Get(const std::string& url, double* longestMs = nullptr) {
    int completes = 0, fails = 0;
    HTTPRequester::DoGet(url, {}, [&](const auto&) { ++completes; }, [&] { ++fails; }, 5);
    // Six seconds outlast the request's five, so its timeout calls back while the counters
    // captured by reference still exist.
    const FramesResult r = RunFramesUntil(scene(), [&] { return completes + fails > 0; }, 6);
    EXPECT_TRUE(r.reached) << url;
    if (longestMs) *longestMs = r.longestWorkMs;
    return completes == 1;
  }
  std::string Url(Peer p, const char* host = "127.0.0.1") {
    return std::string("https://") + host + ":" + std::to_string(ports[p]) + "/status";
  }

  fs::path dir;
  std::string nginx;
  pid_t pid = -1;
  uint16_t ports[PeerCount] = {};
};

TEST_F(TlsPeerTest, OnlyACertificateOfATrustedAuthorityForTheHostPasses) {
  // The system's authorities do not know the test's.
  EXPECT_FALSE(Get(Url(Valid)));
  // From here on the test authority is trusted, so the refusals below come from the certificates
  // themselves.
  Transfers::SetCertificateAuthorityFile((dir / "ca.pem").string());
  double longest = 0;
  EXPECT_TRUE(Get(Url(Valid), &longest));
  // Matches the DNS entry of the same certificate, where the call before matched its IP entry.
  EXPECT_TRUE(Get(Url(Valid, "localhost")));
  std::printf("[ TLS      ] longest frame of the first verified handshake: %.2f ms of work\n", longest);
  EXPECT_FALSE(Get(Url(WrongHost), &longest)) << "a certificate for another host";
  std::printf("[ TLS      ] longest frame with a certificate for the wrong host: %.2f ms of work\n", longest);
  EXPECT_FALSE(Get(Url(Expired))) << "an expired certificate";
  EXPECT_FALSE(Get(Url(UnknownAuthority))) << "an authority nobody trusts";
  // Plain http to the TLS port is a request nginx answers with an error status: a failure too.
  EXPECT_FALSE(Get("http://127.0.0.1:" + std::to_string(ports[Valid]) + "/status"));
}

}  // namespace
}  // namespace tarvik::test
