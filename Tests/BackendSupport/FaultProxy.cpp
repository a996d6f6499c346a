/*
 * Stands between a client and the backend on loopback and spoils a random share of the calls. A
 * fixed set of worker threads shares one listening socket; each worker takes a connection, reads
 * one HTTP request, draws a fault for it and then forwards, refuses, delays or drops it. A
 * connection carries one call and is then closed. The counts, the random generator and the stop
 * flag are shared between the workers and guarded by one mutex, which is not held while the
 * network is in use. Destruction sets the flag, wakes the held calls and joins the workers.
 */
#include "BackendSupport/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <httplib.h>
#include <stdexcept>
#include <string_view>

#include "Server/WireError.h"

namespace servertest {
namespace {

// Also the most calls that can be under way at once, since a held call keeps its worker for the
// whole hold.
constexpr int workerCount = 16;
// Bounds how long an idle worker takes to notice that the proxy is stopping.
constexpr int pollMilliseconds = 50;
constexpr std::size_t headLimit = 64 * 1024;
constexpr std::size_t bodyLimit = 16 * 1024 * 1024;

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Appends what arrives to `buffer`; false when the peer closed, failed or went quiet too long.
bool receiveMore(int descriptor, std::string& buffer) {
  char chunk[8192];
  const ssize_t received = ::recv(descriptor, chunk, sizeof chunk, 0);
  if (received <= 0) return false;
  buffer.append(chunk, static_cast<std::size_t>(received));
  return true;
}

// On a free port; the workers take turns at it, so it does not block.
SocketHandle listenOnLoopback() {
  SocketHandle listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (!listener || ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.get(), 64) != 0) {
    throw std::runtime_error("the fault proxy cannot listen");
  }
  return listener;
}

// The listener was bound with port 0, so the number the system chose has to be asked for.
int boundPort(const SocketHandle& listener) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the fault proxy cannot tell its port");
  }
  return ntohs(address.sin_port);
}

std::string_view reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Reply";
  }
}

}  // namespace

FaultProxy::FaultProxy(int backendPort, Options options)
    : backendPort_(backendPort), options_(options), random_(options.seed),
      listener_(listenOnLoopback()),
      port_(boundPort(listener_)) {
  // Started last, because the workers use the listener, the options and the generator at once.
  for (int worker = 0; worker < workerCount; ++worker) workers_.emplace_back([this] { serveConnections(); });
}

FaultProxy::~FaultProxy() {
  {
    // Changing the flag under the mutex keeps a worker from missing the wake-up between testing
    // the flag and going to sleep. The lock has to be released before the joins, as the workers
    // need it to finish.
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

FaultProxy::Counts FaultProxy::counts() const {
  const std::lock_guard lock(mutex_);
  return counts_;
}

void FaultProxy::serveConnections() {
  // A wait of 0 seconds only tests the stop flag.
  while (waitUnlessStopping(0)) {
    pollfd listening{listener_.get(), POLLIN, 0};
    if (::poll(&listening, 1, pollMilliseconds) <= 0) continue;
    // Another worker may have taken the connection first.
    const SocketHandle client(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client) continue;
    // A client silent for 5 seconds makes the read fail, which frees the worker.
    const timeval quietLimit{5, 0};
    ::setsockopt(client.get(), SOL_SOCKET, SO_RCVTIMEO, &quietLimit, sizeof quietLimit);
    serve(client);
  }
}

void FaultProxy::serve(const SocketHandle& client) {
  const std::optional<Call> call = readCall(client.get());
  // A request that cannot be read is closed without a reply, draws no fault and is not counted.
  if (!call) return;
  carryOut(client, *call, nextFault());
  // Undoes the increment made by nextFault, once the call has ended in whichever way; a held call
  // counts as under way until then.
  const std::lock_guard lock(mutex_);
  --counts_.underWay;
}

// Leaving without a reply closes the connection unanswered: that is the dropped call.
void FaultProxy::carryOut(const SocketHandle& client, const Call& call, Fault fault) {
  if (fault == Fault::dropUnsent) return;
  if (fault == Fault::refuse) {
    writeReply(client.get(), Reply{503, server::serviceUnavailable.reply("the proxy refused the call").body.dump()});
    return;
  }
  // From here on the backend may have carried out the call. That is the difference between the two
  // drops: after dropUnsent it has seen nothing, after dropAnswered the work may be done although
  // the client hears nothing.
  const Reply reply = forward(call);
  if (fault == Fault::dropAnswered) return;
  // Real time on purpose: the client must give up on a reply the backend did send.
  if (fault == Fault::hold && !waitUnlessStopping(options_.holdSeconds)) return;
  writeReply(client.get(), reply);
}

FaultProxy::Fault FaultProxy::nextFault() {
  // The generator is shared, so draws are made one at a time. The seed fixes their sequence, but
  // which call gets which draw depends on the order in which the workers arrive.
  const std::lock_guard lock(mutex_);
  ++counts_.calls;
  ++counts_.underWay;
  if (!std::bernoulli_distribution(options_.failureShare)(random_)) return Fault::none;
  // The weights follow the order of the cases below. With a failureShare of 0.2 and four equal
  // weights, each kind of fault strikes 5 calls in 100.
  std::discrete_distribution<int> kind(options_.faultWeights.begin(), options_.faultWeights.end());
  switch (kind(random_)) {
    case 0: ++counts_.refused; return Fault::refuse;
    case 1: ++counts_.held; return Fault::hold;
    case 2: ++counts_.droppedUnsent; return Fault::dropUnsent;
    default: ++counts_.droppedAnswered; return Fault::dropAnswered;
  }
}

FaultProxy::Reply FaultProxy::forward(const Call& call) const {
  httplib::Client backend("127.0.0.1", backendPort_);
  backend.set_read_timeout(30, 0);
  httplib::Headers headers;
  // parseHead stored the names in lower case, hence this spelling. No other header of the client
  // is passed on.
  if (const auto ticket = call.headers.find("x-authorization"); ticket != call.headers.end()) {
    headers.emplace("X-Authorization", ticket->second);
  }
  const auto reply = backend.Post(call.path, headers, call.body, "application/json");
  if (!reply) return Reply{};
  return Reply{reply->status, reply->body};
}

bool FaultProxy::waitUnlessStopping(double seconds) {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value, true when stopping, so the result is negated: true
  // means that the full time went by.
  return !stopping_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopped_; });
}

std::optional<FaultProxy::Call> FaultProxy::readCall(int descriptor) {
  std::string buffer;
  std::size_t headEnd = std::string::npos;
  while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
    // The size is tested before each read, so the buffer can pass the limit by up to one chunk of
    // 8192 bytes.
    if (buffer.size() > headLimit || !receiveMore(descriptor, buffer)) return std::nullopt;
  }
  std::optional<Call> call = parseHead(std::string_view(buffer).substr(0, headEnd));
  // An unreadable head and an unusable length both end as no value; a missing length header gives
  // 0 and an empty body.
  const std::optional<std::size_t> length = call ? bodyLength(call->headers) : std::nullopt;
  if (!length) return std::nullopt;
  // Skips the 4 bytes of the blank line; body bytes that arrived together with the head are
  // already in the buffer.
  const std::size_t bodyStart = headEnd + 4;
  while (buffer.size() < bodyStart + *length) {
    if (!receiveMore(descriptor, buffer)) return std::nullopt;
  }
  call->body = buffer.substr(bodyStart, *length);
  return call;
}

// The path of the request line and the headers, names in lower case; no body yet.
std::optional<FaultProxy::Call> FaultProxy::parseHead(std::string_view head) {
  // The head was cut before its final line break, so the last line has none; find then gives npos
  // and the minimum turns that into the end of the head.
  const std::size_t requestLineEnd = std::min(head.find("\r\n"), head.size());
  const std::string_view requestLine = head.substr(0, requestLineEnd);
  const std::size_t pathStart = requestLine.find(' ');
  const std::size_t pathEnd = requestLine.find(' ', pathStart + 1);
  if (pathStart == std::string_view::npos || pathEnd == std::string_view::npos) return std::nullopt;
  Call call;
  // In "POST /a HTTP/1.1" the spaces are at 4 and 7, so 2 characters from position 5 give "/a".
  call.path = std::string(requestLine.substr(pathStart + 1, pathEnd - pathStart - 1));
  std::size_t lineStart = requestLineEnd + 2;
  while (lineStart < head.size()) {
    const std::size_t lineEnd = std::min(head.find("\r\n", lineStart), head.size());
    const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      // A header that is repeated keeps its last value.
      call.headers[lowerCase(std::string(trimmed(line.substr(0, colon))))] = std::string(trimmed(line.substr(colon + 1)));
    }
    lineStart = lineEnd + 2;
  }
  return call;
}

std::optional<std::size_t> FaultProxy::bodyLength(const std::map<std::string, std::string>& headers) {
  const auto declared = headers.find("content-length");
  if (declared == headers.end()) return 0;
  try {
    // Throws on text without a leading number or on one too large. "-1" does not throw but wraps
    // to a huge value, which the limit then rejects.
    const std::size_t length = std::stoul(declared->second);
    return length <= bodyLimit ? std::optional(length) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void FaultProxy::writeReply(int descriptor, const Reply& reply) {
  std::string message = "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(reasonOf(reply.status)) +
                        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + reply.body;
  std::string_view rest = message;
  // One send may take only part of the message, so the loop goes on with what is left.
  while (!rest.empty()) {
    // A client that gave up has closed its end: no SIGPIPE, the reply is just lost.
    const ssize_t sent = ::send(descriptor, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
}

}  // namespace servertest
