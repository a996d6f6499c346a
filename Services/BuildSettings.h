#pragma once

#include <functional>
#include <string>

namespace services {

// The settings of this build: links, hosts, identifiers and service keys, with their defaults.
// Keys and tokens are never written here: they come from the environment, default to empty,
// and are never logged (log them through SecretFingerprint).
struct BuildSettings {
  static constexpr const char* adSdkKeyVariable = "MAHJONG_AD_SDK_KEY";
  static constexpr const char* fraudDetectionAppTokenVariable = "MAHJONG_FRAUD_DETECTION_APP_TOKEN";
  static constexpr const char* tokenServiceApiKeyVariable = "MAHJONG_TOKEN_SERVICE_API_KEY";
  static constexpr const char* attestationKeyVariable = "MAHJONG_ATTESTATION_KEY";

  std::string appVersion = "1.0.0";
  std::string appIdentifier = "invalid.example.mahjong";

  // The backend title this build logs in to; any other than production shows the dev label.
  std::string productionTitleId = "MJPRD";
  std::string developmentTitleId = "MJDEV";
  std::string titleId = developmentTitleId;

  // The update link is the payout wallet's store page.
  std::string payoutAppDownloadURL = "https://store.example.invalid/apps/velkoro-wallet";
  std::string appUpdateURL = payoutAppDownloadURL;
  // Lower case with one dot; gamertags typed with it are cleaned of it.
  std::string payoutServiceDomain = "vel.ko";
  std::string privacyURL = "https://mahjong.example.invalid/privacy";
  std::string termsURL = "https://mahjong.example.invalid/terms";

  // Scheme and host of the attestation verification endpoint; empty: the development backend
  // the game plays against, which verifies the local attestation's tokens itself.
  std::string attestationEndpoint;
  // Host of the token service; requests go to "https://" + host + "/v1/".
  std::string tokenServiceHost = "tokens.example.invalid";
  std::string tokenServicePlayerId = "00000000-0000-0000-0000-000000000000";

  std::string adSdkKey;
  std::string fraudDetectionAppToken;
  std::string tokenServiceApiKey;
  // Signs the local attestation's tokens; mahjong-backend must hold the same to accept them.
  std::string attestationKey;

  // The defaults with the keys read from the environment.
  static BuildSettings fromEnvironment();
  // The same with the environment read through `lookup` (null or empty: not set).
  static BuildSettings fromEnvironment(const std::function<const char*(const char*)>& lookup);
};

}  // namespace services
