/*
 * Registers the services of one run with an engine, building them in dependency order: settings
 * first, then device facilities, then the backend client, attestation and its verifier, then the
 * remaining services. The main choice is where requests go: over HTTP when a URL is given,
 * otherwise to one DevBackend that the client's and the verifier's transports can share. That
 * backend and the token issuer must hold the same attestation key, so the key is settled before
 * either is built.
 */
#include "Platform/GamePlatform.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/Device/NetworkReachability.h"
#include "Engine/Device/SafeArea.h"
#include "Engine/Device/WallClock.h"
#include "Engine/Render/DesktopSharing.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/Render/SpriteLoader.h"
#include "Engine/UI/UIInput.h"
#include "Server/AttestationTokens.h"
#include "Server/DevBackend.h"
#include "Services/AttestationVerifier.h"
#include "Services/BackendClient.h"
#include "Services/BuildSettings.h"
#include "Services/DeepLinks.h"
#include "Services/FileAnalytics.h"
#include "Services/ImageDownloader.h"
#include "Services/HttpTransport.h"
#include "Platform/InProcessTransport.h"
#include "Services/LocalAttestation.h"
#include "Services/LocalFraudDetection.h"
#include "Services/LocalHaptics.h"
#include "Services/LocalStoreReview.h"
#include "Services/LocalShareSheet.h"
#include "Services/SimulatedAdMediation.h"
#include "Services/SimulatedAdPresenter.h"
#include "Services/StoredNotifications.h"
#include "Services/WebClient.h"

namespace {

// Over HTTP to `url`, or to the development backend inside the game when there is none.
std::unique_ptr<services::BackendTransport> transportTo(const std::optional<std::string>& url,
                                                        const std::shared_ptr<server::DevBackend>& inProcess,
                                                        const std::optional<std::chrono::milliseconds>& timeout) {
  // inProcess must be set when url is empty. provide keeps to this: it builds the backend exactly
  // when options.backendUrl is empty, and verifyAt starts from that same option.
  if (!url) return std::make_unique<InProcessTransport>(inProcess);
  services::HttpTransport::Options http{*url};
  // Without a timeout the value that HttpTransport::Options starts with stays in force.
  if (timeout) http.timeout = *timeout;
  return std::make_unique<services::HttpTransport>(std::move(http));
}

// Tokens for the player of the client's last login, at the time they are asked for.
services::LocalAttestation::TokenIssuer signedAttestation(std::shared_ptr<server::AttestationTokens> tokens,
                                                          std::weak_ptr<services::BackendClient> client) {
  // The weak pointer keeps the issuer from prolonging the client's life; once the client is gone,
  // tokens are issued for an empty player id.
  return [tokens = std::move(tokens), client = std::move(client)] {
    const auto live = client.lock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // duration_cast drops the fraction: 12.9 seconds past the epoch is issued as 12.
    return tokens->issue(live ? live->playFabId() : std::string(),
                         std::chrono::duration_cast<std::chrono::seconds>(now).count());
  };
}

}  // namespace

void GamePlatform::provide(engine::Engine& engine, const Options& options) {
  // The folder holds what it takes to log in as the player: the owner's alone.
  std::error_code failure;
  // The folder comes first because the stores below are given paths inside it. Both calls report
  // through an error code instead of throwing.
  std::filesystem::create_directories(options.dataDir, failure);
  // owner_all replaces the whole mode, so group and other bits are removed.
  std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all, failure);
  const auto settings = std::make_shared<services::BuildSettings>(services::BuildSettings::fromEnvironment());
  engine.provide(settings);
  engine.provide(std::make_shared<engine::KeyValueStore>(options.dataDir / "prefs.sqlite"));
  const auto notifications = std::make_shared<services::StoredNotifications>(options.dataDir / "notifications.sqlite");
  // One object is registered under two types, so a lookup by the interface and one by
  // StoredNotifications reach the same notifications.
  engine.provide<services::LocalNotifications>(notifications);
  engine.provide(notifications);
  engine.provide(std::make_shared<engine::DeviceInfo>(options.dataDir));
  engine.provide(std::make_shared<engine::Application>(settings->appVersion, settings->appIdentifier));
  engine.provide(std::make_shared<engine::NetworkReachability>(!options.offline));
  engine.provide(std::make_shared<engine::SafeArea>(options.screenWidth, options.screenHeight));
  engine.provide(std::make_shared<engine::WallClock>());
  engine.provide(std::make_shared<engine::UIInput>());
  engine.provide<services::Analytics>(std::make_shared<services::FileAnalytics>(options.dataDir / "analytics.jsonl"));
  // Stays null when a backend URL is given; both transports then go over HTTP.
  std::shared_ptr<server::DevBackend> inProcess;
  // A backend in the process shares a key with the attestation below, random when none is set,
  // so that a token made elsewhere without a key passes nowhere.
  std::string attestationKey = settings->attestationKey;
  if (options.backendUrl) {
    engine::Log::info("backend: " + *options.backendUrl);
  } else {
    if (attestationKey.empty()) attestationKey = server::AttestationTokens::randomKey();
    server::DevBackend::Options backend;
    backend.databaseFile = options.dataDir / "server.sqlite";
    // A copy, because the same key is moved into the token issuer further down.
    backend.attestationKey = attestationKey;
    engine::Log::info("backend: in-process on " + backend.databaseFile.string());
    inProcess = std::make_shared<server::DevBackend>(std::move(backend));
  }
  // Made ahead of the attestation, whose tokens carry this client's player id.
  const auto client = std::make_shared<services::BackendClient>(settings->titleId, transportTo(options.backendUrl, inProcess, options.backendTimeout));
  engine.provide(client);

  // The development backend verifies the tokens signed here, unless a real endpoint is set.
  engine.provide<services::Attestation>(std::make_shared<services::LocalAttestation>(
      signedAttestation(std::make_shared<server::AttestationTokens>(std::move(attestationKey)), client)));
  // Verification follows the game's own backend unless an endpoint is set. With no backend URL but
  // an endpoint, game calls stay in the process while verification goes over HTTP.
  std::optional<std::string> verifyAt = options.backendUrl;
  if (!settings->attestationEndpoint.empty()) {
    engine::Log::info("attestation: verification endpoint " + settings->attestationEndpoint);
    verifyAt = settings->attestationEndpoint;
  }
  engine.provide(std::make_shared<services::AttestationVerifier>(transportTo(verifyAt, inProcess, options.backendTimeout)));
  engine.provide<services::FraudDetection>(std::make_shared<services::LocalFraudDetection>());
  engine.provide<services::Haptics>(std::make_shared<services::LocalHaptics>());
  engine.provide<services::StoreReview>(
      std::make_shared<services::LocalStoreReview>(options.dataDir / "store-review.jsonl"));
  engine.provide<services::AdMediation>(std::make_shared<services::SimulatedAdMediation>(
      services::SimulatedAdMediation::Options{}, std::make_shared<services::SimulatedAdPresenter>(options.headless)));
  engine.provide(std::make_shared<services::DeepLinks>());
  const auto web = std::make_shared<services::WebClient>(services::WebClient::Options{});
  engine.provide(web);
  // Shares the WebClient registered above and takes the decoder as a function.
  engine.provide(std::make_shared<services::ImageDownloader>(web, &engine::SpriteLoader::decode));
  engine.provide<services::ShareSheet>(std::make_shared<services::LocalShareSheet>(services::LocalShareSheet::Options{
      options.dataDir, engine::DesktopSharing::copyText, engine::DesktopSharing::writeJpeg}));
  engine::RenderFacilities::provide(engine);
}
