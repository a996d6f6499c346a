/*
 * Stores the player's preferences under fixed keys, funnelling the setters through a few private
 * helpers that write a value and then save the store. The tag, the four switches and the hint time
 * are also held in fields, which keep their initial values until loadPlayerPrefs or a setter fills
 * them. The other values have no field, so their getters read the store on each call. Date-times
 * pass through a pair of text functions that must agree on one fixed layout, since the reader
 * rejects any other.
 */
#include "Source/PlayerSettings.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/KeyValueStore.h"

namespace {

using namespace std::chrono;

// These strings name values already saved on devices: changing one makes the old value
// unreachable, and its reader falls back to the default.
const std::string vkoGamerTagKey = "vkoGamerTag";
const std::string soundEnabledKey = "soundEnabled";
const std::string vibrateEnabledKey = "vibrateEnabled";
const std::string notificationsEnabledKey = "notificationsEnabled";
const std::string adTargetingEnabledKey = "adTargetingEnabled";
const std::string hintTimeKey = "hintTime";
const std::string serverGameIDKey = "serverGameID";
const std::string policyVersionKey = "policyVersion";
const std::string pairsKey = "pairs";
const std::string greedyPigOfferKey = "greedyPigOffer";
constexpr std::int32_t defaultHintTime = 7;

std::string dateTimeText(PlayerSettings::DateTime dt) {
  // Fractions of a second are dropped downwards, so 07.9 seconds is stored as 07.
  const std::time_t whole = system_clock::to_time_t(floor<seconds>(dt));
  std::tm local{};
  localtime_r(&whole, &local);
  const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  // The sign is printed separately, so hours and minutes must come from the magnitude: -210
  // minutes becomes "-03:30", while dividing the negative number would put a minus into both
  // parts.
  const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  std::array<char, 96> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text.data();
}

// The digits of text[at, at + width) as a number; none for anything but digits.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t width) {
  // Callers must have checked the text's length first: substr throws when the start lies past the
  // end.
  const std::string_view field = text.substr(at, width);
  int value = 0;
  // Every character is checked beforehand because from_chars alone would accept a leading minus
  // and would stop quietly at the first non-digit.
  for (const char c : field) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

std::optional<PlayerSettings::DateTime> parseDateTime(std::string_view text) {
  // A zero marks a digit's place; every other character must match literally, except that index 19
  // may hold either sign. The loop skips the digit places and leaves them to digitsAt.
  constexpr std::string_view shape = "0000-00-00T00:00:00+00:00";
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool sign = i == 19 && (text[i] == '+' || text[i] == '-');
    if (shape[i] != '0' && text[i] != shape[i] && !sign) return std::nullopt;
  }
  const auto y = digitsAt(text, 0, 4), mo = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
  const auto h = digitsAt(text, 11, 2), mi = digitsAt(text, 14, 2), s = digitsAt(text, 17, 2);
  const auto offH = digitsAt(text, 20, 2), offM = digitsAt(text, 23, 2);
  if (!y || !mo || !d || !h || !mi || !s || !offH || !offM) return std::nullopt;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // date.ok() refuses days the calendar lacks, such as 30 February. A seconds value of 60 is
  // refused too.
  if (!date.ok() || *h > 23 || *mi > 59 || *s > 59 || *offH > 18 || *offM > 59) return std::nullopt;
  // The sign applies to hours and minutes together, so "-03:30" means -210 minutes and not -150.
  const minutes offset = (text[19] == '-' ? -1 : 1) * (hours{*offH} + minutes{*offM});
  // Local time is UTC plus the offset, so the offset is subtracted: 13:45:07+02:00 becomes
  // 11:45:07 UTC.
  return sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s} - offset;
}

}  // namespace

void PlayerSettings::start() { instance = this; }

engine::KeyValueStore& PlayerSettings::store() const {
  return engine::platform<engine::KeyValueStore>();
}

void PlayerSettings::loadPlayerPrefs() {
  const engine::KeyValueStore& prefs = store();
  // An absent tag stays distinct from a stored empty one, which is why the key is tested before it
  // is read.
  vkoGamerTag = prefs.hasKey(vkoGamerTagKey) ? std::optional(prefs.getString(vkoGamerTagKey)) : std::nullopt;
  // The switches default to on when nothing is stored, although the fields themselves start as
  // false.
  soundEnabled = playerPrefsGetBool(soundEnabledKey, 1);
  vibrateEnabled = playerPrefsGetBool(vibrateEnabledKey, 1);
  notificationsEnabled = playerPrefsGetBool(notificationsEnabledKey, 1);
  adTargetingEnabled = playerPrefsGetBool(adTargetingEnabledKey, 1);
  hintTime = prefs.getInt(hintTimeKey, defaultHintTime);
}

void PlayerSettings::setVKOGamerTag(const std::string& tag) {
  vkoGamerTag = tag;
  setText(vkoGamerTagKey, tag);
}

void PlayerSettings::setSoundEnabled(bool enabled) { setSwitch(soundEnabledKey, soundEnabled, enabled); }

void PlayerSettings::setVibrateEnabled(bool enabled) { setSwitch(vibrateEnabledKey, vibrateEnabled, enabled); }

void PlayerSettings::setNotificationsEnabled(bool enabled) {
  setSwitch(notificationsEnabledKey, notificationsEnabled, enabled);
}

void PlayerSettings::setAdTargetingEnabled(bool enabled) {
  setSwitch(adTargetingEnabledKey, adTargetingEnabled, enabled);
}

void PlayerSettings::setHintTime(std::int32_t seconds) {
  hintTime = seconds;
  setInteger(hintTimeKey, seconds);
}

void PlayerSettings::setServerGameID(std::int32_t gameID) { setInteger(serverGameIDKey, gameID); }

std::int32_t PlayerSettings::getServerGameID() const { return store().getInt(serverGameIDKey, 0); }

void PlayerSettings::setGamePairs(const std::string& pairs) { setText(pairsKey, pairs); }

std::string PlayerSettings::getGamePairs() const { return store().getString(pairsKey); }

void PlayerSettings::setGreedyPigOffer(GreedyPigOffer offer) {
  setInteger(greedyPigOfferKey, static_cast<std::int32_t>(offer));
}

PlayerSettings::GreedyPigOffer PlayerSettings::getGreedyPigOffer() const {
  const std::int32_t stored = store().getInt(greedyPigOfferKey, 0);
  // The stored number is checked before the cast, so that a value outside the enum, say 7, reads
  // as none and callers see only the named cases.
  const bool known = stored == static_cast<std::int32_t>(GreedyPigOffer::unanswered) ||
                     stored == static_cast<std::int32_t>(GreedyPigOffer::taken);
  return known ? static_cast<GreedyPigOffer>(stored) : GreedyPigOffer::none;
}

void PlayerSettings::setPolicyVersion(std::int32_t version) { setInteger(policyVersionKey, version); }

std::int32_t PlayerSettings::getPolicyVersion() const { return store().getInt(policyVersionKey, 0); }

void PlayerSettings::setDateTime(const std::string& key, DateTime dt) { setText(key, dateTimeText(dt)); }

PlayerSettings::DateTime PlayerSettings::getDateTime(const std::string& key) const {
  const std::string text = store().getString(key);
  if (text.empty()) return system_clock::now();
  if (const auto parsed = parseDateTime(text)) return *parsed;
  // The bad text is left in the store, so each later read logs again until setDateTime overwrites
  // the key.
  engine::Log::error("preference \"" + key + "\" holds an unreadable date-time \"" + text + "\"; read as now");
  return system_clock::now();
}

bool PlayerSettings::playerPrefsGetBool(const std::string& key, std::int32_t defaultValue) const {
  return store().getInt(key, defaultValue) == 1;
}

// Writes without saving; setSwitch does the save afterwards.
void PlayerSettings::playerPrefsSetBool(const std::string& key, bool value) { store().setInt(key, value ? 1 : 0); }

// The field is passed by reference and changed together with its key, so the two agree without
// another loadPlayerPrefs.
void PlayerSettings::setSwitch(const std::string& key, bool& field, bool enabled) {
  field = enabled;
  playerPrefsSetBool(key, enabled);
  store().save();
}

void PlayerSettings::setInteger(const std::string& key, std::int32_t value) {
  store().setInt(key, value);
  store().save();
}

void PlayerSettings::setText(const std::string& key, const std::string& value) {
  store().setString(key, value);
  store().save();
}
