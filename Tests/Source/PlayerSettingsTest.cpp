/*
 * Checks the player's preferences against a real store file: defaults, stored values that make no
 * sense, immediate saving, and date-times kept in local time. The fixture gives the engine a store
 * in a temporary folder, and startSettings then creates the component under test on top of it.
 * Tests plant raw values through the shared store and read results through a second connection,
 * which sees what has reached the file. The fields stay off or zero until loadPlayerPrefs runs, so
 * a test of loaded values has to call it first. The date-time tests repeat under several time
 * zones, which they set for the whole process and put back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Device/KeyValueStore.h"
#include "Source/PlayerSettings.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::KeyValueStore;
using namespace std::chrono;

class PlayerSettingsTest : public ::testing::Test {
 protected:
  // The store is provided before any scene is loaded, so the settings component finds this one
  // when it starts.
  void SetUp() override {
    store = std::make_shared<KeyValueStore>(folder.path() / "prefs.db");
    harness.engine().provide<KeyValueStore>(store);
  }

  // Creates the component but does not load the preferences. The pointer is filled by the scene
  // callback, so the reference is valid only because loadScene has run the callback by the time it
  // returns.
  PlayerSettings& startSettings() {
    PlayerSettings* added = nullptr;
    harness.loadScene([&](engine::Scene& scene) { added = &scene.createObject("settings").addComponent<PlayerSettings>(); });
    return *added;
  }
  // A second connection sees only what was saved to the file.
  KeyValueStore onDisk() const { return KeyValueStore(folder.path() / "prefs.db"); }

  // Outlives the engine, whose store saves into it when it goes.
  const testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  std::shared_ptr<KeyValueStore> store;
};

TEST_F(PlayerSettingsTest, StartsAsInstanceWithFieldsOffUntilLoaded) {
  PlayerSettings& settings = startSettings();
  EXPECT_EQ(PlayerSettings::instance.get(), &settings);
  EXPECT_FALSE(settings.soundEnabled);
  EXPECT_EQ(settings.hintTime, 0);

  // Loading an empty store turns the fields from off and zero to their defaults: the four switches
  // on, a hint time of 7 and no gamer tag.
  settings.loadPlayerPrefs();
  EXPECT_EQ(settings.vkoGamerTag, std::nullopt);
  EXPECT_TRUE(settings.soundEnabled && settings.vibrateEnabled && settings.notificationsEnabled &&
              settings.adTargetingEnabled);
  EXPECT_EQ(settings.hintTime, 7);
  EXPECT_EQ(settings.getServerGameID(), 0);
  EXPECT_EQ(settings.getPolicyVersion(), 0);
  EXPECT_EQ(settings.getGamePairs(), "");
}

TEST_F(PlayerSettingsTest, TheStoredOfferReadsAsNoneWhenAbsentOrUnknown) {
  using Offer = PlayerSettings::GreedyPigOffer;
  PlayerSettings& settings = startSettings();
  EXPECT_EQ(settings.getGreedyPigOffer(), Offer::none) << "data of a build that kept no offer";
  settings.setGreedyPigOffer(Offer::taken);
  // Pins the number kept on disk for a taken offer. Renumbering the enum would change the meaning
  // of data already saved.
  EXPECT_EQ(onDisk().getInt("greedyPigOffer"), 2);
  EXPECT_EQ(settings.getGreedyPigOffer(), Offer::taken);
  // 7 stands for no known offer, so it must read as none instead of being cast to the enum as it
  // is.
  store->setInt("greedyPigOffer", 7);
  EXPECT_EQ(settings.getGreedyPigOffer(), Offer::none);
}

// A switch is not a test for non-zero: 2 and -1 both read as off, although a missing key reads as
// on.
TEST_F(PlayerSettingsTest, SwitchIsOnOnlyForExactlyOne) {
  store->setInt("soundEnabled", 2);
  store->setInt("vibrateEnabled", -1);
  store->setInt("notificationsEnabled", 0);
  store->setInt("adTargetingEnabled", 1);
  // A stored 0 must stay 0 and not fall back to the default of 7.
  store->setInt("hintTime", 0);
  // A stored empty tag loads as a present but empty value, which differs from the nullopt of a
  // missing key.
  store->setString("vkoGamerTag", "");
  PlayerSettings& settings = startSettings();
  settings.loadPlayerPrefs();
  EXPECT_FALSE(settings.soundEnabled);
  EXPECT_FALSE(settings.vibrateEnabled);
  EXPECT_FALSE(settings.notificationsEnabled);
  EXPECT_TRUE(settings.adTargetingEnabled);
  EXPECT_EQ(settings.hintTime, 0);
  EXPECT_EQ(settings.vkoGamerTag, std::optional<std::string>(""));
}

TEST_F(PlayerSettingsTest, EveryWriteIsOnDiskAtOnce) {
  PlayerSettings& settings = startSettings();
  settings.setVKOGamerTag("satoshi");
  settings.setSoundEnabled(false);
  settings.setVibrateEnabled(true);
  settings.setNotificationsEnabled(false);
  settings.setAdTargetingEnabled(false);
  settings.setHintTime(0);
  settings.setServerGameID(123456);
  settings.setPolicyVersion(3);
  settings.setGamePairs("4,9,1,2");
  // The second write empties the pairs. The key must stay on disk with an empty value and not be
  // removed.
  settings.setGamePairs("");

  EXPECT_EQ(settings.vkoGamerTag, std::optional<std::string>("satoshi"));
  EXPECT_FALSE(settings.soundEnabled);
  EXPECT_TRUE(settings.vibrateEnabled);
  EXPECT_EQ(settings.hintTime, 0);

  // Opened while the engine is still running, so nothing it would save on shutdown can help the
  // checks pass.
  const KeyValueStore saved = onDisk();
  EXPECT_EQ(saved.getString("vkoGamerTag"), "satoshi");
  // The default of -7 is a value no setter wrote here, so a missing key cannot pass for a stored 0
  // or 1.
  EXPECT_EQ(saved.getInt("soundEnabled", -7), 0);
  EXPECT_EQ(saved.getInt("vibrateEnabled", -7), 1);
  EXPECT_EQ(saved.getInt("notificationsEnabled", -7), 0);
  EXPECT_EQ(saved.getInt("adTargetingEnabled", -7), 0);
  EXPECT_EQ(saved.getInt("hintTime", -7), 0);
  EXPECT_EQ(saved.getInt("serverGameID"), 123456);
  EXPECT_EQ(saved.getInt("policyVersion"), 3);
  EXPECT_TRUE(saved.hasKey("pairs"));
  EXPECT_EQ(saved.getString("pairs", "absent"), "");
  EXPECT_EQ(settings.getGamePairs(), "");
}

// Runs a test body with the process's local time zone set to a POSIX rule.
class LocalZone {
 public:
  // The old value is copied into a string because the pointer from getenv may not survive setenv.
  // The tzset call makes the C library take up the new rule, which localtime_r is not required to
  // do by itself.
  explicit LocalZone(const char* rule) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", rule, 1);
    tzset();
  }
  // An absent previous value means TZ was not set at all, so it is unset again and not set to an
  // empty string, which is a different state.
  ~LocalZone() {
    if (previous_) setenv("TZ", previous_->c_str(), 1); else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

struct Zone {
  const char* name;
  const char* rule;
};

class PlayerSettingsDateTimeTest : public PlayerSettingsTest, public ::testing::WithParamInterface<Zone> {};

TEST_P(PlayerSettingsDateTimeTest, KeepsLocalTimeToWholeSecondsAndReadsItBack) {
  // Set before the settings start and restored when the body ends, even after a failed check, so
  // the zone does not leak into later tests.
  const LocalZone zone(GetParam().rule);
  PlayerSettings& settings = startSettings();
  // Around both daylight-saving changes of 2024 in Europe and in North America.
  const sys_seconds instants[] = {sys_days{2024y / March / 31} + 1h + 30min, sys_days{2024y / October / 27} + 59min,
                                  sys_days{2024y / November / 3} + 6h + 30min, sys_days{1999y / December / 31} + 23h};
  for (const sys_seconds instant : instants) {
    // The extra 700 ms must be dropped: the value read back equals the instant in whole seconds.
    settings.setDateTime("firstLaunch", instant + 700ms);
    // In New York 06:30 UTC on 3 November is 01:30 local, an hour that occurs twice that night, so
    // the stored text has to tell the two apart to read back correctly.
    EXPECT_EQ(settings.getDateTime("firstLaunch"), instant);

    const std::time_t whole = system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&whole, &local);
    const std::string text = onDisk().getString("firstLaunch");
    // Characters 11 and 12 are the hour, after a date and separator like "2024-03-31T". In Berlin
    // 01:30 UTC on that day is just past the change, so the text must say 03 and not 02.
    EXPECT_EQ(std::stoi(text.substr(11, 2)), local.tm_hour) << text;
  }
}

// POSIX rules count offsets westwards, so the -5:30 of Kolkata lies five and a half hours ahead of
// UTC. UTC and Kolkata have no daylight saving and serve as the plain cases.
INSTANTIATE_TEST_SUITE_P(Zones, PlayerSettingsDateTimeTest,
                         ::testing::Values(Zone{"Utc", "UTC0"}, Zone{"Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"},
                                           Zone{"NewYork", "EST5EDT,M3.2.0,M11.1.0"}, Zone{"Kolkata", "<+0530>-5:30"}),
                         [](const ::testing::TestParamInfo<Zone>& info) { return std::string(info.param.name); });

TEST_F(PlayerSettingsTest, MissingEmptyOrUnreadableDateTimeReadsAsNow) {
  store->setString("empty", "");
  store->setString("localeText", "31/12/2024 10:00:00");
  // Well-formed text for a day that does not exist. It must be rejected like malformed text and
  // not roll over into March.
  store->setString("noSuchDay", "2024-02-30T10:00:00+00:00");
  PlayerSettings& settings = startSettings();

  struct Case {
    const char* key;
    bool logsError;
  };
  // A missing key and an empty text are ordinary and stay silent, while text that cannot be read
  // is also reported in the log.
  for (const Case c : {Case{"firstLaunch", false}, Case{"empty", false}, Case{"localeText", true},
                       Case{"noSuchDay", true}}) {
    ::testing::internal::CaptureStderr();
    // The clock is read on both sides of the call, so "now" is checked as a range and needs no
    // tolerance.
    const auto before = system_clock::now();
    const auto read = settings.getDateTime(c.key);
    const auto after = system_clock::now();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(read >= before && read <= after) << c.key;
    // Compares both ways: the error line must name the key when one is expected and must be absent
    // when not.
    EXPECT_EQ(log.find("ERROR preference \"" + std::string(c.key) + "\"") != std::string::npos, c.logsError)
        << c.key << ": " << log;
  }
}

}  // namespace
