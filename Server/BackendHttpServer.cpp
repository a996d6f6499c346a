#include "Server/BackendHttpServer.h"

#include <httplib.h>

#include <chrono>

#include "Server/DevBackend.h"
#include "Server/WireError.h"

namespace server {
namespace {

constexpr const char* host = "127.0.0.1";
constexpr std::size_t maxBodyBytes = 1 << 20;
constexpr auto ioTimeout = std::chrono::seconds(10);
constexpr auto startWait = std::chrono::seconds(5);

void send(httplib::Response& response, const WireReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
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
  server->Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
      send(response, invalidParams.reply("the request body is not JSON"));
      return;
    }
    send(response, backend_.handle(request.path, request.get_header_value("X-Authorization"), body));
  });

  const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
  if (bound <= 0) return false;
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
