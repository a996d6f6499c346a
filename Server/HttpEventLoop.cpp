/*
 * Passes each request in a circle between the loop thread and the handler threads. Epoll events
 * drive a connection until it yields a complete request, which handle posts to the handler
 * threads; their reply goes into answers_ under a mutex, an eventfd wakes the loop, and
 * takeAnswers gives the reply back to the connection. Connections, per-peer counts and the accept
 * pause are touched by the loop thread alone while run is going, so they need no lock. Whatever
 * may change a connection must be followed by update, which brings epoll's event mask in line and
 * forgets a closed connection.
 */
#include "Server/HttpEventLoop.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <exception>
#include <stdexcept>
#include <utility>

#include "Server/WireError.h"

namespace server {
namespace {

constexpr std::uint64_t listeningId = 0;
constexpr std::uint64_t wakeUpId = 1;
// Ids below this belong to the loop's own two descriptors. Connection ids only count up, so a late
// answer for a closed connection finds nothing, even when a new one has got the same descriptor
// number.
constexpr std::uint64_t firstConnectionId = 2;
constexpr std::size_t eventsPerWait = 256;
// How often deadlines are looked at: a deadline passes at most this late.
constexpr auto sweepEvery = std::chrono::milliseconds(50);
// Out of descriptors: accepting waits this long before it tries again.
constexpr auto acceptPause = std::chrono::milliseconds(100);

void watch(int epoll, int operation, int socket, std::uint64_t id, std::uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.u64 = id;
  ::epoll_ctl(epoll, operation, socket, &event);
}

}  // namespace

HttpEventLoop::HttpEventLoop(int listening, const HttpLimits& limits, Handler handler)
    : listening_(listening),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wakeUp_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      limits_(limits),
      handler_(std::move(handler)),
      nextId_(firstConnectionId),
      handlers_(limits.handlerThreads) {
  if (epoll_ < 0 || wakeUp_ < 0) {
    if (epoll_ >= 0) ::close(epoll_);
    if (wakeUp_ >= 0) ::close(wakeUp_);
    ::close(listening_);
    throw std::runtime_error("the HTTP server cannot make its event queue");
  }
  watch(epoll_, EPOLL_CTL_ADD, listening_, listeningId, EPOLLIN);
  watch(epoll_, EPOLL_CTL_ADD, wakeUp_, wakeUpId, EPOLLIN);
}

HttpEventLoop::~HttpEventLoop() {
  // The handler threads end first, because their tasks still write to answers_ and wakeUp_.
  handlers_.stop();
  connections_.clear();
  ::close(listening_);
  ::close(wakeUp_);
  ::close(epoll_);
}

void HttpEventLoop::stop() {
  // The flag is set before the wake-up, so the loop sees it as soon as epoll_wait returns.
  stopping_ = true;
  wake();
}

void HttpEventLoop::wake() {
  // An eventfd adds up what is written, so several wake-ups before the next read merge into one
  // event.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t wrote = ::write(wakeUp_, &one, sizeof one);
}

void HttpEventLoop::run() {
  std::array<epoll_event, eventsPerWait> events{};
  auto lastSweep = Clock::now();
  while (!stopping_) {
    // The timeout keeps the sweeps going when no event comes. An interrupted wait returns -1, and
    // the loop over events then runs zero times.
    const int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                                   static_cast<int>(sweepEvery.count()));
    const auto now = Clock::now();
    for (int i = 0; i < ready; ++i) {
      const std::uint64_t id = events[i].data.u64;
      if (id == listeningId) {
        acceptAll(now);
      } else if (id == wakeUpId) {
        // Reading sets the counter back to zero; otherwise epoll would report it on every wait.
        // Answers are taken after this read, so one that comes later raises a new event.
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(wakeUp_, &count, sizeof count);
      } else {
        onEvents(id, events[i].events, now);
      }
    }
    takeAnswers(now);
    if (now - lastSweep >= sweepEvery) {
      expire(now);
      resumeAccepting(now);
      lastSweep = now;
    }
  }
}

void HttpEventLoop::acceptAll(Clock::time_point now) {
  for (;;) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const int socket =
        ::accept4(listening_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // The connection that could not be accepted stays in the backlog, so epoll would report the
      // listening socket again at once and the loop would spin.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) pauseAccepting(now);
      return;
    }
    const std::uint32_t peer = address.sin_addr.s_addr;
    const auto held = perPeer_.find(peer);
    // Refused at once: a connection over the caps is closed before anything is read.
    if (connections_.size() >= limits_.connections ||
        (held != perPeer_.end() && held->second >= limits_.connectionsPerPeer)) {
      ::close(socket);
      continue;
    }
    const int noDelay = 1;
    // Without it each small reply waits for the peer's delayed acknowledgement (~40 ms).
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const std::uint64_t id = nextId_++;
    auto connection = std::make_unique<HttpConnection>(socket, peer, limits_, now);
    const std::uint32_t events = connection->events();
    // The entry keeps the mask given to epoll, which update compares with later.
    connections_.emplace(id, Entry{std::move(connection), events});
    ++perPeer_[peer];
    watch(epoll_, EPOLL_CTL_ADD, socket, id, events);
  }
}

void HttpEventLoop::pauseAccepting(Clock::time_point now) {
  // An empty mask mutes the socket but leaves it registered, so resuming is one more
  // EPOLL_CTL_MOD.
  watch(epoll_, EPOLL_CTL_MOD, listening_, listeningId, 0);
  acceptResumesAt_ = now + acceptPause;
}

// Called from the sweep, so accepting resumes at the first sweep after the pause is over, not at
// its exact end.
void HttpEventLoop::resumeAccepting(Clock::time_point now) {
  if (!acceptResumesAt_ || now < *acceptResumesAt_) return;
  acceptResumesAt_.reset();
  watch(epoll_, EPOLL_CTL_MOD, listening_, listeningId, EPOLLIN);
}

void HttpEventLoop::onEvents(std::uint64_t id, std::uint32_t events, Clock::time_point now) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  HttpConnection& connection = *found->second.connection;
  std::optional<HttpRequest> request;
  if (events & (EPOLLERR | EPOLLHUP)) {
    connection.close();
  } else {
    // Sending goes first: a reply that is finished may free the next request, already received.
    // Reading is then skipped, as one request is handled at a time, and unread bytes wait in the
    // socket.
    if (events & EPOLLOUT) request = connection.send(now);
    if (!request && (events & EPOLLIN)) request = connection.receive(now);
  }
  handle(id, std::move(request));
  update(id);
}

void HttpEventLoop::takeAnswers(Clock::time_point now) {
  std::vector<Answer> answers;
  {
    const std::lock_guard lock(answersMutex_);
    // The swap keeps the lock short, so handler threads never wait while replies are written to
    // sockets.
    answers.swap(answers_);
  }
  for (Answer& answer : answers) {
    const auto found = connections_.find(answer.connection);
    // The peer went while its request was answered.
    if (found == connections_.end()) continue;
    // Answering can itself give the next request when the peer sent it early, and that is posted
    // straight away.
    handle(answer.connection, found->second.connection->answer(answer.reply, now));
    update(answer.connection);
  }
}

void HttpEventLoop::expire(Clock::time_point now) {
  // Ids are gathered first because update erases from connections_, which would break the
  // iteration over it.
  std::vector<std::uint64_t> expired;
  for (auto& [id, entry] : connections_) {
    entry.connection->expire(now);
    if (entry.connection->closed()) expired.push_back(id);
  }
  for (const std::uint64_t id : expired) update(id);
}

void HttpEventLoop::handle(std::uint64_t id, std::optional<HttpRequest> request) {
  if (!request) return;
  // The task carries the id and no pointer, since the connection may be closed and destroyed
  // before the handler returns.
  handlers_.post([this, id, request = std::move(*request)] {
    WireReply reply;
    try {
      reply = handler_(request);
    } catch (const std::exception& fault) {
      reply = internalServerError.reply(fault.what());
    }
    {
      const std::lock_guard lock(answersMutex_);
      // The answer is stored before the wake-up; the other way round the loop could wake, find
      // nothing and sleep again.
      answers_.push_back({id, std::move(reply)});
    }
    wake();
  });
}

void HttpEventLoop::update(std::uint64_t id) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Entry& entry = found->second;
  if (entry.connection->closed()) {
    const auto held = perPeer_.find(entry.connection->peer());
    // A peer's count is dropped at zero, so the map holds only addresses with an open connection.
    if (held != perPeer_.end() && --held->second == 0) perPeer_.erase(held);
    // Closing the socket took it out of the epoll set.
    connections_.erase(found);
    return;
  }
  const std::uint32_t events = entry.connection->events();
  if (events == entry.events) return;
  entry.events = events;
  watch(epoll_, EPOLL_CTL_MOD, entry.connection->socket(), id, events);
}

}  // namespace server
