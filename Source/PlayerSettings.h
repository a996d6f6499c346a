#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class KeyValueStore;
}

// The player's persisted preferences over the device's key-value store. The six fields mirror
// their keys once loadPlayerPrefs has run; every write is saved at once. A switch is stored as
// 1 (on) or 0 (off) and reads as on only for exactly 1.
class PlayerSettings : public engine::Component {
 public:
  using DateTime = std::chrono::system_clock::time_point;
  // The stored board's piggy-bank offer, kept with its pairs so that a restart neither loses a
  // taken offer nor skips an unanswered one. Absent (as in older data) reads as none.
  enum class GreedyPigOffer : std::int32_t { none = 0, unanswered = 1, taken = 2 };

  // Set when the component starts, not when it wakes.
  static inline engine::Ref<PlayerSettings> instance;

  std::optional<std::string> vkoGamerTag;
  bool soundEnabled = false;
  bool vibrateEnabled = false;
  bool notificationsEnabled = false;
  bool adTargetingEnabled = false;
  std::int32_t hintTime = 0;

  void start() override;

  void loadPlayerPrefs();
  void setVKOGamerTag(const std::string& tag);
  void setSoundEnabled(bool enabled);
  void setVibrateEnabled(bool enabled);
  void setNotificationsEnabled(bool enabled);
  void setAdTargetingEnabled(bool enabled);
  void setHintTime(std::int32_t seconds);
  void setServerGameID(std::int32_t gameID);
  std::int32_t getServerGameID() const;
  // The pair progress text; the empty text clears it.
  void setGamePairs(const std::string& pairs);
  std::string getGamePairs() const;
  void setGreedyPigOffer(GreedyPigOffer offer);
  GreedyPigOffer getGreedyPigOffer() const;
  void setPolicyVersion(std::int32_t version);
  std::int32_t getPolicyVersion() const;
  // Stored as local time to whole seconds with its UTC offset, "2024-05-01T13:45:07+02:00".
  void setDateTime(const std::string& key, DateTime dt);
  // Now when the key is absent or empty, and when its text cannot be read (with an error line).
  DateTime getDateTime(const std::string& key) const;

 private:
  bool playerPrefsGetBool(const std::string& key, std::int32_t defaultValue) const;
  void playerPrefsSetBool(const std::string& key, bool value);
  void setSwitch(const std::string& key, bool& field, bool enabled);
  void setInteger(const std::string& key, std::int32_t value);
  void setText(const std::string& key, const std::string& value);
  engine::KeyValueStore& store() const;
};
