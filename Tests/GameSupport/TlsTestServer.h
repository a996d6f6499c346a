#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct ssl_ctx_st;

namespace testing_support {

// A small HTTPS server on 127.0.0.1 for clients of outside web services. It keeps each request
// as it arrived, headers in their order, and answers with what the test's handler returns,
// one connection at a time.
class TlsTestServer {
 public:
  using Header = std::pair<std::string, std::string>;
  struct Request {
    std::string method;
    // Path and query as sent, e.g. "/v1/player/get-id?uniqueId=a%26b".
    std::string target;
    std::vector<Header> headers;
    std::string body;

    std::string path() const;
    // The percent-decoded values of a query parameter, in order.
    std::vector<std::string> queryValues(const std::string& name) const;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<Header> headers;
    // False holds the connection open without a word until the client gives up.
    bool answer = true;
  };
  using Handler = std::function<Reply(const Request&)>;

  // A certificate that the test authority signed for 127.0.0.1, or one that nobody trusts.
  enum class Certificate { trusted, untrusted };

  TlsTestServer(Certificate certificate, Handler handler);
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;
  ~TlsTestServer();

  // "127.0.0.1:<port>".
  std::string host() const;
  std::vector<Request> requests() const;
  // The authority that signed the trusted certificate, for the client's trust store.
  static std::filesystem::path certificateAuthority();

 private:
  void run();
  void serve(int connection);

  struct FreeContext {
    void operator()(ssl_ctx_st* context) const;
  };

  Handler handler_;
  std::unique_ptr<ssl_ctx_st, FreeContext> context_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connection_{-1};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace testing_support
