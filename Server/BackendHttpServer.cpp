#include "Server/BackendHttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <string>

#include "Server/DevBackend.h"
#include "Server/WireError.h"

namespace server {
namespace {

constexpr const char* host = "127.0.0.1";
constexpr std::size_t maxBodyBytes = 1 << 20;
constexpr auto ioTimeout = std::chrono::seconds(10);
constexpr auto startWait = std::chrono::seconds(5);
// The library listens with a backlog of 5, so a burst of new connections waits for SYN retries.
constexpr int listenBacklog = 128;
// A kept-alive connection holds its thread until it closes, so fewer threads than callers
// leave callers queued behind idle connections.
constexpr std::size_t connectionThreads = 64;

void send(httplib::Response& response, const WireReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// The library answers some failures itself with an empty body; they get the error JSON too.
httplib::Server::HandlerResponse answerLibraryError(const httplib::Request&, httplib::Response& response) {
  if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
  if (response.status == 404) {
    send(response, apiNotFound.reply("no such API"));
  } else if (response.status == 413) {
    send(response, payloadTooLarge.reply("the request body is larger than " + std::to_string(maxBodyBytes) + " bytes"));
  } else {
    return httplib::Server::HandlerResponse::Unhandled;
  }
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

BackendHttpServer::BackendHttpServer(DevBackend& backend) : backend_(backend) {}

BackendHttpServer::~BackendHttpServer() { stop(); }

bool BackendHttpServer::start(int port) {
  if (server_) return false;
  auto server = std::make_unique<httplib::Server>();
  server->set_payload_max_length(maxBodyBytes);
  server->set_read_timeout(ioTimeout);
  server->set_write_timeout(ioTimeout);
  // Without no-delay each small reply waits for the client's delayed acknowledgement (~40 ms).
  server->set_tcp_nodelay(true);
  // A kept-alive idle connection would otherwise hold stop() for the library's default 5 s.
  server->set_keep_alive_timeout(1);
  // The library takes ownership of the queue it is handed.
  server->new_task_queue = [] { return new httplib::ThreadPool(connectionThreads); };
  server->set_error_handler(httplib::Server::HandlerWithResponse(answerLibraryError));
  server->Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    send(response, backend_.handleText(request.path, request.get_header_value("X-Authorization"), request.body));
  });
  int listening = -1;
  server->set_socket_options([&listening](socket_t socket) {
    httplib::default_socket_options(socket);
    listening = socket;
  });

  const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
  server->set_socket_options(httplib::default_socket_options);
  if (bound <= 0) return false;
  // Listening again on a listening socket only changes its backlog.
  ::listen(listening, listenBacklog);
  server_ = std::move(server);
  port_ = bound;
  thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + startWait;
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (server_->is_running()) return true;
  stop();
  return false;
}

void BackendHttpServer::stop() {
  if (!server_) return;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = 0;
}

}  // namespace server
