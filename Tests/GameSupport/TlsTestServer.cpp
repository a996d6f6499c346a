/*
 * Serves HTTPS from a single thread that accepts a connection, completes the TLS handshake, reads
 * one request, records it and sends what the handler returns. Each connection carries one request
 * and is then closed. The recordings are guarded by mutex_, while the atomics stopping_ and
 * connection_ let the destructor interrupt a thread blocked on the network.
 */
#include "GameSupport/TlsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "Services/WebResponse.h"

namespace testing_support {
namespace {

const std::filesystem::path tlsFolder = MAHJONG_TEST_TLS_DIR;

struct FreeSsl {
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};
using SslPtr = std::unique_ptr<SSL, FreeSsl>;

std::string decoded(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Decodes "a%26b+c" to "a&b c". A '%' without two characters after it is kept as it is, so
    // "a%2" stays "a%2".
    if (text[i] == '%' && i + 2 < text.size()) {
      plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      plain += text[i] == '+' ? ' ' : text[i];
    }
  }
  return plain;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \r") - first + 1);
}

// Reads up to the end of the headers and then the body the headers announce; false when the
// peer left first.
bool readRequest(SSL* ssl, TlsTestServer::Request& request) {
  std::string received;
  char buffer[4096];
  std::size_t headerEnd = std::string::npos;
  // The terminator may arrive split over two reads, so the whole text is searched again after each
  // one. A read may also bring the start of the body, which is picked up after the headers.
  while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
    const int count = SSL_read(ssl, buffer, sizeof buffer);
    if (count <= 0) return false;
    received.append(buffer, static_cast<std::size_t>(count));
  }
  std::size_t lineStart = received.find("\r\n") + 2;
  const std::string requestLine = received.substr(0, lineStart - 2);
  request.method = requestLine.substr(0, requestLine.find(' '));
  // For "GET /a?b=1 HTTP/1.1" the method has 3 characters and the last space is at index 10, so
  // this takes 6 characters from index 4: "/a?b=1".
  request.target = requestLine.substr(request.method.size() + 1, requestLine.rfind(' ') - request.method.size() - 1);
  std::size_t contentLength = 0;
  // headerEnd is where the last header line ends, so stepping past that line's "\r\n" puts
  // lineStart beyond it and ends the loop. A request without headers starts beyond it already.
  while (lineStart < headerEnd) {
    const std::size_t lineEnd = received.find("\r\n", lineStart);
    const std::string line = received.substr(lineStart, lineEnd - lineStart);
    const std::size_t colon = line.find(':');
    request.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
    if (services::WebResponse::sameHeaderName(request.headers.back().first, "Content-Length")) {
      contentLength = std::stoul(request.headers.back().second);
    }
    lineStart = lineEnd + 2;
  }
  request.body = received.substr(headerEnd + 4);
  // Without a Content-Length the expected size stays 0, and the body is whatever came along with
  // the headers.
  while (request.body.size() < contentLength) {
    const int count = SSL_read(ssl, buffer, sizeof buffer);
    if (count <= 0) return false;
    request.body.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

void writeReply(SSL* ssl, const TlsTestServer::Reply& reply) {
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Test") + "\r\n";
  // The client is told the connection closes because serve() never reads a second request from it.
  text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
  for (const auto& [name, value] : reply.headers) text += name + ": " + value + "\r\n";
  text += "\r\n" + reply.body;
  SSL_write(ssl, text.data(), static_cast<int>(text.size()));
}

}  // namespace

std::string TlsTestServer::Request::path() const { return target.substr(0, target.find('?')); }

std::vector<std::string> TlsTestServer::Request::queryValues(const std::string& name) const {
  std::vector<std::string> values;
  const std::size_t question = target.find('?');
  if (question == std::string::npos) return values;
  std::size_t start = question + 1;
  // The bound includes the end of the target, so a trailing '&' yields one last empty pair; substr
  // allows a start equal to the size.
  while (start <= target.size()) {
    std::size_t end = target.find('&', start);
    if (end == std::string::npos) end = target.size();
    const std::string pair = target.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    // Pairs are split before decoding, so an encoded '&' stays inside its value: "uniqueId=a%26b"
    // gives "a&b". A name without '=' counts as an empty value.
    if (decoded(pair.substr(0, equals)) == name) {
      values.push_back(equals == std::string::npos ? "" : decoded(pair.substr(equals + 1)));
    }
    start = end + 1;
  }
  return values;
}

void TlsTestServer::FreeContext::operator()(ssl_ctx_st* context) const { SSL_CTX_free(context); }

std::filesystem::path TlsTestServer::certificateAuthority() { return tlsFolder / "test-ca.pem"; }

TlsTestServer::TlsTestServer(Certificate certificate, Handler handler)
    : handler_(std::move(handler)), context_(SSL_CTX_new(TLS_server_method())) {
  // A client that gives up mid-answer must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string name = certificate == Certificate::trusted ? "trusted" : "untrusted";
  if (!context_ ||
      SSL_CTX_use_certificate_file(context_.get(), (tlsFolder / (name + "-cert.pem")).c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(context_.get(), (tlsFolder / (name + "-key.pem")).c_str(), SSL_FILETYPE_PEM) != 1) {
    throw std::runtime_error("the test certificate " + name + " did not load");
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which makes the kernel choose a free one; getsockname
  // then reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("the HTTPS test server could not listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because run() uses the listener and the context, and a constructor that throws
  // earlier then has no thread to join.
  thread_ = std::thread([this] { run(); });
}

TlsTestServer::~TlsTestServer() {
  // The flag is set before the sockets are shut down, so when accept() fails in run() the loop
  // sees it and ends instead of accepting again.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  // Wakes a thread blocked in a read, for instance on a client being held without an answer;
  // otherwise the join could wait for that client.
  if (const int connection = connection_.load(); connection >= 0) ::shutdown(connection, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

std::string TlsTestServer::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<TlsTestServer::Request> TlsTestServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void TlsTestServer::run() {
  while (!stopping_) {
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    connection_ = connection;
    // The connection is published before the flag is checked, and the destructor sets the flag
    // before reading the connection. Whichever comes first, either serve() is skipped or its
    // socket is shut down.
    if (!stopping_) serve(connection);
    connection_ = -1;
    ::close(connection);
  }
}

void TlsTestServer::serve(int connection) {
  const SslPtr ssl(SSL_new(context_.get()));
  SSL_set_fd(ssl.get(), connection);
  // A client that refuses the certificate fails the handshake, so it leaves nothing in requests().
  // A request cut off midway is not recorded either.
  if (SSL_accept(ssl.get()) != 1) return;
  Request request;
  if (!readRequest(ssl.get(), request)) return;
  {
    const std::lock_guard lock(mutex_);
    // Recorded before the reply is sent, so a client that has its answer can count on finding the
    // request here. The lock ends before the handler runs, so the handler may call requests()
    // itself.
    requests_.push_back(request);
  }
  const Reply reply = handler_(request);
  if (!reply.answer) {
    char ignored[256];
    // Discards input until the client closes or the destructor shuts the socket down.
    while (SSL_read(ssl.get(), ignored, sizeof ignored) > 0) {
    }
    return;
  }
  writeReply(ssl.get(), reply);
  // Sends the TLS close notice, which lets the client tell a finished reply from a cut connection.
  SSL_shutdown(ssl.get());
}

}  // namespace testing_support
