// The settings panel, the hint-delay cycler, the piggy-bank offer, the share prompt and the
// policy links, in the whole game scene.
//
// MAHJONG_SCREENSHOT_DIR=<folder> also writes the side menu, the settings and the offer there
// as side-menu.png, settings.png and greedy-pig-offer.png (the pictures in docs/ are made this way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardDescription.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/Render/DesktopSharing.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ToggleGroup.h"
#include "GameSupport/ScriptedBackendServer.h"
#include "GameSupport/StandInOpener.h"
#include "GameWorld.h"
#include "RenderedWindow.h"
#include "Services/Haptics.h"
#include "Services/BuildSettings.h"
#include "Services/LocalShareSheet.h"
#include "Source/CircularToggle.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/BurgerButton.h"
#include "Source/UI/LinkOpener.h"
#include "Source/UI/SettingsScreen.h"
#include "Source/UI/TMPHyperlink.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIScreenRelevantAds.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UISocialSharing.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;


// Drives the settings, the offer, the share prompt and the links in a started game, and checks
// what reaches the store, the server and the device. The base fixture swaps the device services
// for recorders before SetUp() loads the scene, so vibrations, opened addresses and clipboard
// texts end up in its members. Requests to the server stay pending in the held backend until a
// test answers them. Derived fixtures add parameters, the real link opener or a rendered window.
class RecordingHaptics : public services::Haptics {
 public:
  void impact(Impact) override { ++impacts; }
  int impacts = 0;
};

class SettingsAndOffersTest : public ::testing::Test {
 protected:
  // The body runs after every member of this class is built, so haptics already exists although it
  // is declared after world. Derived fixtures pass options to have the assets loaded.
  explicit SettingsAndOffersTest(GameWorld::Options options = {}) : world(backend.transport(), options) {
    auto& engine = world.harness.engine();
    engine.provide<services::Haptics>(haptics);
    engine.provide(std::make_shared<engine::Application>("1.0.0", "test.mahjong", [this](const auto& arguments) {
      opened.push_back(arguments.back());
      return true;
    }));
    // The clipboard function reads clipboardWorks when it is called, so a test can still change it
    // after the start. It records the text even when it then reports failure.
    engine.provide<services::ShareSheet>(std::make_shared<services::LocalShareSheet>(services::LocalShareSheet::Options{
        world.folder.path(),
        [this](const std::string& text) {
          clipboard = text;
          return clipboardWorks;
        },
        engine::DesktopSharing::writeJpeg}));
  }

  // Runs after the constructors of the derived fixtures too, so services that they provide are in
  // place before the game starts. A fatal failure here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(game_world::startWithStatus(world, backend, game_world::newGameReply(twoTileBoardText(4))));
    ASSERT_TRUE(world.runUntil([&] { return world.board().playerIsReady; }));
  }

  engine::KeyValueStore& store() { return engine::platform<engine::KeyValueStore>(); }
  SettingsScreen& settings() { return *world.hub().settingsScreen; }
  UIScreenGreedyPig& offer() { return *world.hub().uiScreenGreedyPig; }
  UISocialSharing& sharePrompt() { return *world.hub().uiSocialSharing; }
  // Returns all the names instead of one, so that a test can tell no skin from one skin, and can
  // see two being on at once. The children must all carry a Toggle, as the result is used
  // unchecked.
  std::vector<std::string> skinsOn() {
    std::vector<std::string> on;
    for (std::size_t i = 0; i < settings().tableSkinsGroup->childCount(); ++i) {
      const engine::GameObject& child = settings().tableSkinsGroup->child(i);
      if (child.getComponent<engine::Toggle>()->isOn()) on.push_back(child.name());
    }
    return on;
  }
  // Answers a silent client event and hands back what it carried.
  engine::Json answerEvent(const std::string& functionName) {
    // An EXPECT, because the ASSERT macros can't be used in a function that returns a value. The
    // null result below keeps a missing request from being read.
    EXPECT_TRUE(world.runUntil([&] { return backend.waiting(functionName); }, 2));
    if (!backend.waiting(functionName)) return nullptr;
    // Taken while the request is still pending, before the answer completes it.
    engine::Json parameter = backend.request(functionName).parameter();
    backend.answer(functionName, R"({"gameActions":[]})");
    return parameter;
  }

  HeldBackend backend;
  GameWorld world;
  std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
  std::vector<std::string> opened;
  // Empty until something is copied, which keeps "nothing was copied" apart from a copied empty
  // text.
  std::optional<std::string> clipboard;
  bool clipboardWorks = true;
};

TEST_F(SettingsAndOffersTest, OpeningTheSettingsShowsWhatIsStoredAndPlaysBuzzesAndWritesNothing) {
  store().setInt("soundEnabled", 0);
  store().setString("tableSkin", "ocean");
  store().save();
  // The store was changed behind the back of the settings object, which had loaded its values at
  // the start, so they are read again.
  PlayerSettings::instance->loadPlayerPrefs();
  // The panel's switches as a player might have left them, all the other way round.
  settings().soundEnabledToggle->setIsOnWithoutNotify(true);
  settings().vibrateEnabledToggle->setIsOnWithoutNotify(false);
  settings().notificationsToggle->setIsOnWithoutNotify(false);
  // The start of the game may have played sounds already, so the test compares with this count
  // instead of expecting zero.
  const std::size_t soundsBefore = world.audio->played.size();

  settings().show();
  EXPECT_TRUE(settings().gameObject().activeSelf());
  EXPECT_FALSE(settings().soundEnabledToggle->isOn());
  EXPECT_TRUE(settings().vibrateEnabledToggle->isOn());
  EXPECT_TRUE(settings().notificationsToggle->isOn());
  EXPECT_EQ(settings().hintTimeToggle->label->text, "7 s");
  EXPECT_EQ(skinsOn(), std::vector<std::string>{"ocean"});
  EXPECT_EQ(settings().versionText->text, "V1.0.0");
  EXPECT_EQ(settings().playfabID->text, "P1");
  EXPECT_FALSE(settings().discordPanel->activeSelf()) << "no community link came with the configuration";
  EXPECT_EQ(world.audio->played.size(), soundsBefore);
  EXPECT_EQ(haptics->impacts, 0);
  // These keys were never stored, so finding one would mean that setting a switch for display had
  // also run its change handler. soundEnabled and tableSkin are left out because the test wrote
  // them itself.
  for (const char* key : {"vibrateEnabled", "notificationsEnabled", "adTargetingEnabled", "hintTime"}) {
    EXPECT_FALSE(store().hasKey(key)) << key;
  }
}

TEST_F(SettingsAndOffersTest, EachSwitchIsStoredAndTheSoundAndVibrationAnswerWhenSwitchedOn) {
  settings().show();
  // Sound starts switched on, so the first tap stores 0 and the second switches it on again. The
  // default of -1 used when reading tells a missing key from a stored 0.
  world.tap(settings().soundEnabledToggle->gameObject());
  EXPECT_EQ(store().getInt("soundEnabled", -1), 0);
  EXPECT_FALSE(world.audio->first("uiButton")) << "switching sound off plays nothing";
  world.tap(settings().soundEnabledToggle->gameObject());
  EXPECT_TRUE(world.audio->first("uiButton"));
  world.tap(settings().vibrateEnabledToggle->gameObject());
  // The first of the two taps switches vibration off and the second switches it on. A single
  // impact therefore shows that switching off doesn't buzz.
  world.tap(settings().vibrateEnabledToggle->gameObject());
  EXPECT_EQ(haptics->impacts, 1);
  world.tap(settings().notificationsToggle->gameObject());
  EXPECT_EQ(store().getInt("notificationsEnabled", -1), 0);
  // One tap moves the cycler from its default of 7 seconds to 15, both in the store and in the
  // loaded settings.
  world.tap(settings().hintTimeToggle->gameObject());
  EXPECT_EQ(store().getInt("hintTime", -1), 15);
  EXPECT_EQ(PlayerSettings::instance->hintTime, 15);
}

TEST_F(SettingsAndOffersTest, TheTableSkinIsARadioChoiceAndAStoredSkinOfNoChildTurnsNoneOn) {
  store().setString("tableSkin", "lava");
  settings().show();
  EXPECT_TRUE(skinsOn().empty());
  // With nothing switched on, the tap on wood selects it; the tap on dusk must then switch wood
  // off as well, which leaves one name in the list.
  world.tap(*settings().tableSkinsGroup->findChild("wood"));
  world.tap(*settings().tableSkinsGroup->findChild("dusk"));
  EXPECT_EQ(skinsOn(), std::vector<std::string>{"dusk"});
  EXPECT_EQ(store().getString("tableSkin"), "dusk");
}

TEST_F(SettingsAndOffersTest, TheConsentSwitchStaysHiddenUntilThePlayerAnswered) {
  settings().show();
  EXPECT_FALSE(settings().adTargetingToggle->gameObject().activeSelf());
  settings().hide();
  world.hub().uiScreenRelevantAds->show();
  // A refusal counts as an answer too: the switch appears the next time the settings open, but it
  // is off.
  world.hub().uiScreenRelevantAds->onDeny();
  EXPECT_FALSE(world.hub().uiScreenRelevantAds->gameObject().activeSelf());
  settings().show();
  EXPECT_TRUE(settings().adTargetingToggle->gameObject().activeSelf());
  EXPECT_FALSE(settings().adTargetingToggle->isOn());
}

TEST_F(SettingsAndOffersTest, DeclinesInARowReachTheServerInTheEventAndTheNextNewGameRequest) {
  // Three declines count up to 1, 2 and 3, and accepting in the fourth round sets the count back
  // to 0. The expected value therefore also picks the button.
  for (const int expected : {1, 2, 3, 0}) {
    SCOPED_TRACE(expected);
    offer().show();
    if (expected == 0) {
      offer().onAccept();
    } else {
      offer().onDeny();
    }
    // The event is sent on accepting itself, before any advertisement has been watched, so the
    // last round needs no call for the reward.
    const engine::Json event = answerEvent("CLIENT_EVENT");
    EXPECT_EQ(event["eventName"], "GREEDYPIG_CLOSE");
    EXPECT_EQ(event["accepted"], expected == 0);
    EXPECT_EQ(event["noInARow"], expected);
    EXPECT_EQ(store().getInt("gpNoInARow", -1), expected);
    world.hub().beginNewGame();
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("newGame"); }, 2));
    EXPECT_EQ(backend.request("newGame").parameter()["gpNoInARow"], expected);
    // Completes the request, so that the next round waits for a new one instead of finding this
    // one still pending.
    backend.answer("newGame", "{}");
  }
}

TEST_F(SettingsAndOffersTest, AnAdWithoutItsRewardClosesTheOfferAndOneWithItTriplesTheBoard) {
  offer().show();
  offer().onAccept();
  // The result of the advertisement is passed in directly, so none has to be played. False means
  // that it ended without a reward.
  offer().onRewardedAdWatched(false);
  EXPECT_FALSE(offer().gameObject().activeSelf());
  EXPECT_FALSE(world.board().greedyPigMode);

  offer().show();
  offer().onAccept();
  EXPECT_TRUE(offer().gameObject().activeSelf()) << "the offer waits for the ad";
  offer().onRewardedAdWatched(true);
  EXPECT_TRUE(offer().rewardGrantedPanel->activeSelf());
  EXPECT_FALSE(offer().rewardOfferPanel->activeSelf());
  EXPECT_TRUE(world.board().greedyPigMode);
  // The granted reward has a panel of its own, so the offer stays open until the player dismisses
  // it. The board's mode is already set by then.
  offer().acceptRewardAndDismiss();
  EXPECT_FALSE(offer().gameObject().activeSelf());
}

// One row of the nag test: the share text and the limit that the server sends, and how many of
// four attempts should open the prompt.
struct NagCase {
  std::string name;
  std::string message;
  int limit;
  int prompts;
};

class SharePromptNagTest : public SettingsAndOffersTest, public ::testing::WithParamInterface<NagCase> {};

TEST_P(SharePromptNagTest, ThePromptOpensAsOftenAsTheServerAllowsOnThisDevice) {
  sharePrompt().setWhatsappMSG(GetParam().message);
  sharePrompt().setSocialShareNagCount(GetParam().limit);
  int prompts = 0;
  // With a limit of 2 the first two rounds open the prompt and the other two don't. Hiding it
  // after each round keeps an earlier opening from being counted again.
  for (int i = 0; i < 4; ++i) {
    sharePrompt().show();
    if (sharePrompt().gameObject().activeSelf()) ++prompts;
    sharePrompt().hide();
  }
  EXPECT_EQ(prompts, GetParam().prompts);
  // The stored count grows with the prompts that were really opened, not with the four attempts.
  EXPECT_EQ(store().getInt("socialShareNagCount"), GetParam().prompts);
  // Sharing on request isn't bound by the limit: the case with limit 0 still opens the sheet,
  // because it has a text.
  sharePrompt().shareInstallLink();
  world.harness.frames(1);
  EXPECT_EQ(world.scene().find("ShareSheet") != nullptr, !GetParam().message.empty())
      << "an empty share text opens no share sheet";
}

INSTANTIATE_TEST_SUITE_P(Share, SharePromptNagTest,
                         ::testing::Values(NagCase{"TwoPrompts", "Join me!", 2, 2}, NagCase{"NoPrompt", "Join me!", 0, 0},
                                           NagCase{"EmptyTextNeverAsks", "", 2, 0}),
                         [](const auto& info) { return info.param.name; });

// One row of the result test: the button pressed on the share sheet, whether the clipboard accepts
// the text, and the status the server should be told.
struct ShareCase {
  std::string name;
  const char* button;
  bool clipboardWorks;
  std::string status;
};

class ShareResultTest : public SettingsAndOffersTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareResultTest, TheShareSheetsResultReachesTheServerWithTheStoredCount) {
  clipboardWorks = GetParam().clipboardWorks;
  sharePrompt().whatsappShareThumbnail =
      std::make_shared<const engine::Sprite>(engine::Sprite::solid("thumbnail", 8, 8, 240, 160, 20));
  sharePrompt().setWhatsappMSG("Join me!");
  sharePrompt().setSocialShareNagCount(3);
  sharePrompt().show();
  // Shown twice on purpose, without hiding in between, so the stored count is 2. The event must
  // carry that count and not the limit of 3.
  sharePrompt().show();
  world.tap(*sharePrompt().gameObject().findChild("Card/ShareButton"));
  engine::GameObject* dialog = world.scene().find("ShareSheet");
  ASSERT_NE(dialog, nullptr);
  world.tap(*dialog->findChild(std::string("Card/") + GetParam().button));

  const engine::Json event = answerEvent("CLIENT_EVENT_SOCIAL_SHARE");
  EXPECT_EQ(event["status"], GetParam().status);
  EXPECT_EQ(event["nagCount"], 2);
  EXPECT_FALSE(sharePrompt().gameObject().activeSelf());
  EXPECT_EQ(world.scene().find("ShareSheet"), nullptr);
  const bool shared = GetParam().status == "done";
  // The recorder keeps the text even in the failing case, so this depends on the button alone: the
  // sheet must try the clipboard when sharing and leave it alone when cancelled.
  EXPECT_EQ(clipboard == std::optional<std::string>("Join me!"), std::string(GetParam().button) == "ShareButton");
  // The picture is left behind for a completed share only. With a failing clipboard the text was
  // offered, but no file may exist.
  EXPECT_EQ(std::filesystem::exists(world.folder.path() / services::LocalShareSheet::pictureFileName), shared);
}

INSTANTIATE_TEST_SUITE_P(Share, ShareResultTest,
                         ::testing::Values(ShareCase{"Cancelled", "CancelButton", true, "cancelled"},
                                           ShareCase{"Done", "ShareButton", true, "done"},
                                           ShareCase{"ClipboardFailed", "ShareButton", false, "unknown"}),
                         [](const auto& info) { return info.param.name; });

// One row of the link test: the id of the link to click, and the addresses that should be opened,
// none for an id that the game doesn't handle.
struct LinkCase {
  std::string name;
  std::string link;
  std::vector<std::string> opened;
};

class PolicyLinkTest : public SettingsAndOffersTest, public ::testing::WithParamInterface<LinkCase> {};

// Clicks the policy text on the link of that id, or off every link for an id that it lacks.
void clickPolicyLink(GameWorld& world, const std::string& id) {
  auto* links = world.scene().find("OverlayCanvas")->findChild("PolicyScreen/Panel/Body")->getComponent<TMPHyperlink>();
  ASSERT_NE(links, nullptr);
  auto& text = *links->gameObject().getComponent<engine::Text>();
  // The body gets a text of the test's own, so that it holds both known ids and one that has no
  // page.
  text.text = R"(Read <link="privacy">privacy</link> or <link="terms">terms</link> or <link="other">other</link>)";
  const engine::TextLayout& layout = text.layout();
  // Starts on the "R" of "Read", which lies outside the links. If the loop finds no link with the
  // id, the click lands there.
  engine::Vector2 point = text.layout().glyphs().front().box.center();
  for (const auto& glyph : layout.glyphs()) {
    // A negative index marks a glyph without a link. It has to be ruled out first, because the
    // cast would turn it into a huge index.
    if (glyph.link >= 0 && layout.links()[static_cast<std::size_t>(glyph.link)] == id) {
      point = glyph.box.center();
      break;
    }
  }
  // Glyph boxes are in the text's local space while a click arrives in canvas space, so the point
  // is converted first.
  links->onPointerClick({engine::RectTransform::of(text.gameObject())->localToCanvasPoint(point)});
}

TEST_P(PolicyLinkTest, AClickOpensOnlyThePrivacyAndTermsPages) {
  ASSERT_NO_FATAL_FAILURE(clickPolicyLink(world, GetParam().link));
  EXPECT_EQ(opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Policy, PolicyLinkTest,
    ::testing::Values(LinkCase{"OutsideAnyLink", "", {}},
                      LinkCase{"Privacy", "privacy", {"https://mahjong.example.invalid/privacy"}},
                      LinkCase{"Terms", "terms", {"https://mahjong.example.invalid/terms"}},
                      LinkCase{"AnotherId", "other", {}}),
    [](const auto& info) { return info.param.name; });

// Each link of the game with the real opener, which either is missing or finds no browser.
struct UnopenedLinkCase {
  std::string name;
  // The stand-in xdg-open's exit status; none when there is no xdg-open.
  std::optional<int> openerStatus;
  std::string url;
  std::function<void(GameWorld&)> follow;
};

class UnopenedLinkTest : public SettingsAndOffersTest, public ::testing::WithParamInterface<UnopenedLinkCase> {
 protected:
  // Replaces the recording Application of the base fixture with one that has no function of its
  // own, so links go through the system's opener. The base constructor has already run and SetUp()
  // hasn't, so this one is in force when the game starts.
  UnopenedLinkTest() {
    world.harness.engine().provide(std::make_shared<engine::Application>("1.0.0", "test.mahjong"));
  }

  testing_support::StandInOpener opener{GetParam().openerStatus};
};

TEST_P(UnopenedLinkTest, ThePlayerIsToldWithTheAddress) {
  UIServerMessage& popup = *UIServerMessage::instance;
  ASSERT_FALSE(popup.isShowing());
  ASSERT_NO_FATAL_FAILURE(GetParam().follow(world));
  // The failure needn't be known when the link is followed, so frames run until the popup appears.
  ASSERT_TRUE(testing_support::ScriptedBackendServer::runFramesUntil(world.harness, [&] { return popup.isShowing(); }))
      << "no popup came";
  EXPECT_EQ(popup.titleText->text, LinkOpener::failureTitle);
  // The player must be able to read the address and open it by hand, so the popup has to contain
  // it in full; the rest of the wording is left free.
  EXPECT_NE(popup.messageText->text.find(GetParam().url), std::string::npos) << popup.messageText->text;
  EXPECT_TRUE(popup.acceptButton->activeSelf());
  world.tap(*popup.acceptButton);
  EXPECT_FALSE(popup.isShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Links, UnopenedLinkTest,
    ::testing::Values(
        UnopenedLinkCase{"JoinOurCommunityWithoutAnOpener", std::nullopt, "https://discord.example.invalid",
                         [](GameWorld& world) {
                           // The panel with the button stays hidden without a link, so the address
                           // is set before the settings open.
                           world.hub().settingsScreen->setDiscordURL("https://discord.example.invalid");
                           world.hub().settingsScreen->show();
                           // Lets the settings slide in, so that the tap hits the button at its
                           // final place.
                           world.harness.advance(0.5);
                           world.tap(*world.hub().settingsScreen->discordPanel->findChild("JoinButton"));
                         }},
        UnopenedLinkCase{"JoinOurCommunityWithoutABrowser", 3, "https://discord.example.invalid",
                         [](GameWorld& world) {
                           world.hub().settingsScreen->setDiscordURL("https://discord.example.invalid");
                           // Calls the handler directly: the way through the button is covered by
                           // the case above, and this one is about the opener failing.
                           world.hub().settingsScreen->joinDiscord();
                         }},
        UnopenedLinkCase{"PrivacyPolicy", 3, "https://mahjong.example.invalid/privacy",
                         [](GameWorld& world) { clickPolicyLink(world, "privacy"); }},
        UnopenedLinkCase{"PayoutAppDownload", 3, services::BuildSettings{}.payoutAppDownloadURL,
                         [](GameWorld&) { UIWithdrawScreen::instance->downloadVKO(); }},
        UnopenedLinkCase{"AppUpdate", 3, services::BuildSettings{}.appUpdateURL,
                         [](GameWorld& world) { world.hub().getUpdatedAppFromStore(); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

class RenderedShellTest : public SettingsAndOffersTest {
 protected:
  RenderedShellTest() : SettingsAndOffersTest({.assets = true}) {}

  // Renders the frame half a second on, once the panels have slid in.
  void render(const std::string& fileName) {
    // A picture taken at once would catch a panel on its way in, and the fixed sample points of
    // the tests would miss it.
    world.harness.advance(0.5);
    window.render(fileName);
  }

  // Declared in the derived class, so it is built after the base's world and destroyed before it.
  game_world::RenderedWindow window{world};
};

TEST_F(RenderedShellTest, TheMenuButtonOpensTheServersEntriesOnALightPanel) {
  // The menu entries arrive through the same handler as the game actions, so the test needs no
  // pending request for them.
  world.hub().OnGameActionSuccess(engine::Json::parse(
      R"({"menuItems":[{"title":"New Game","action":"newGame"},{"title":"Prize Wheel","action":"showPrizeWheel"},)"
      R"({"title":"Refresh Balance","action":"refreshIconStatus"}]})"));
  world.tap(BurgerButton::instance->gameObject());
  ASSERT_TRUE(BurgerButton::instance->burgerMenuScreen->activeSelf());
  render("side-menu.png");
  EXPECT_GT(window.brightness(window.at(760, 1500)), 2.4f) << "the panel is light";
  // Taken beside the panel: the upper bound checks that the board behind is darkened, which a
  // light panel alone wouldn't show.
  EXPECT_LT(window.brightness(window.at(100, 960)), 1.0f) << "the board is dimmed";
}

TEST_F(RenderedShellTest, TheSettingsShowTheirSwitchesAndTheTableChoice) {
  // Without an address the community panel stays hidden, and both the picture and the check below
  // would lack it.
  settings().setDiscordURL("https://discord.example.invalid");
  settings().show();
  render("settings.png");
  EXPECT_TRUE(settings().discordPanel->activeSelf());
  EXPECT_GT(window.brightness(window.at(150, 1500)), 2.4f) << "the card is light";
}

TEST_F(RenderedShellTest, TheOfferShowsItsChoiceOverTheBoard) {
  offer().show();
  render("greedy-pig-offer.png");
  EXPECT_GT(window.brightness(window.at(200, 960)), 2.4f) << "the card is light";
  // Samples the pixel (335, 1310). The margin of 0.15 over red keeps the light card itself from
  // passing as the button.
  const engine::Color accept = window.at(540 - 205, 960 + 350);
  EXPECT_GT(accept.g, accept.r + 0.15f) << "the accept button is green";
}

}  // namespace
