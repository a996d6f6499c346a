#pragma once

#include <filesystem>
#include <memory>

#include "Engine/Core/Engine.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/KeyValueStore.h"
#include "Services/AttestationVerifier.h"
#include "Services/LocalAttestation.h"
#include "Services/LocalFraudDetection.h"
#include "Services/LocalHaptics.h"
#include "Services/LocalStoreReview.h"
#include "Support/GameTimeWallClock.h"

namespace testing_support {

// Provides the device a game scene runs on: the preferences store and the device files in the
// folder, and the local attestation, fraud detection and haptics. No verification endpoint is
// set, so the test stays on this machine. Store reviews are recorded in the folder; the wall clock
// follows game time. Returns the device information it provided.
inline std::shared_ptr<engine::DeviceInfo> provideLocalDevice(engine::Engine& engine,
                                                              const std::filesystem::path& folder) {
  engine.provide(std::make_shared<engine::KeyValueStore>(folder / "prefs.sqlite"));
  auto device = std::make_shared<engine::DeviceInfo>(folder);
  engine.provide(device);
  engine.provide<services::Attestation>(std::make_shared<services::LocalAttestation>());
  engine.provide(std::make_shared<services::AttestationVerifier>(nullptr));
  engine.provide<services::FraudDetection>(std::make_shared<services::LocalFraudDetection>());
  engine.provide<services::Haptics>(std::make_shared<services::LocalHaptics>());
  engine.provide<services::StoreReview>(std::make_shared<services::LocalStoreReview>(folder / "store-review.jsonl"));
  engine.provide<engine::WallClock>(std::make_shared<GameTimeWallClock>());
  return device;
}

}  // namespace testing_support
