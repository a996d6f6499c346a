// The cash-out screen in the game scene: its panels for the server's details, the gamertag, the
// cash-out button through each outcome of the request, and what closing the screen offers.
//
// MAHJONG_SCREENSHOT_DIR=<folder> also writes the rendered screens there as cash-out-panel.png,
// cash-out-locked.png, rate-us-popup.png and force-update-screen.png (the pictures in docs/ are
// made this way).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "BoardDescription.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIInput.h"
#include "GameWorld.h"
#include "RenderedWindow.h"
#include "Source/GameWinScreen.h"
#include "Source/PlayerSettings.h"
#include "Source/ReviewController.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/UISocialSharing.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;

// The server function a cash-out calls; the tests wait for it and answer it by this name.
const std::string cashOut = "VKO_sendPaymentToGamertag";

// Below its target the goal keeps the cash-out locked; details(3, 3) therefore stands for an
// unlocked wallet and details(2, 5) for a locked one.
std::string walletGoal(int progress, int target) {
  return R"({"actionName":"update_goal","goalName":"wallet","goalProgress":)" + std::to_string(progress) +
         R"(,"goalTarget":)" + std::to_string(target) + "}";
}

// The reply to "refreshCashOutDetails".
std::string details(int progress, int target, std::uint64_t open = 1000, std::uint64_t limit = 1000) {
  // The balance is fixed at 500 sats. The third argument is what is still open of the limit, not
  // what is used: 250 open of 1000 shows as "750 / 1000".
  return R"({"SA":500,"WL":)" + std::to_string(open) + R"(,"maxSatoshiWithdrawalLimit":)" + std::to_string(limit) +
         R"(,"gameActions":[)" + walletGoal(progress, target) + R"(,{"actionName":"refresh_cashout_details"}]})";
}

// Pays out the whole balance of 500 and leaves half of the limit open. The string has to live as
// long as the program, because the table of outcomes keeps a pointer to its characters.
const std::string paid = R"({"success":true,"satsWithdrawn":500,"SA":0,"WL":500,"maxSatoshiWithdrawalLimit":1000})";

// False for a missing object, and also for an active one inside a hidden parent.
bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Drives the game scene against a backend that holds each request until the test answers it. This
// lets a test close, reopen or wait while a request is out. start() brings the game up to play,
// open() or openWithTag() shows the screen with the details a test chooses, and press() sends the
// cash-out. These steps contain assertions, so tests call them through ASSERT_NO_FATAL_FAILURE,
// which stops the test when a step fails.
class CashOutScreenTest : public ::testing::Test {
 protected:
  explicit CashOutScreenTest(GameWorld::Options options = {}) : world(backend.transport(), options) {}

  // The game up to play, with the cash-out screen handed over.
  void start() {
    world.loadGameScene();
    // The login is the request without a function name, hence the empty string.
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting(""); }));
    backend.answerLogin();
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("getConfig"); }));
    // The replies have to follow the order in which the game asks: login, configuration, game
    // status.
    backend.answer("getConfig",
                   R"({"gameActions":[{"actionName":"get_config","whatsappMSG":"Join me","socialShareNagCount":3}]})");
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("refreshGameStatus"); }));
    backend.answer("refreshGameStatus", game_world::newGameReply(twoTileBoardText()));
    // The screen registers itself during the start-up, so screen() may be used only from here on.
    ASSERT_TRUE(world.runUntil([&] { return UIWithdrawScreen::instance && world.boardInPlay(); }));
  }

  UIWithdrawScreen& screen() const { return *UIWithdrawScreen::instance; }

  // Opens the screen from the balance bar and lets the server's details arrive.
  void open(const std::string& detailsReply) {
    world.tap(*world.scene().find("Canvas/BalanceBar/PiggyBank"));
    // The spinner covers the time until the details are in, so its end below means that the reply
    // has been applied.
    ASSERT_TRUE(shown(screen().waitSpinner));
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("refreshCashOutDetails"); }));
    backend.answer("refreshCashOutDetails", detailsReply);
    ASSERT_TRUE(world.runUntil([&] { return !shown(screen().waitSpinner); }));
  }

  void openWithTag(const std::string& detailsReply = details(3, 3)) {
    // Set before opening, because without a gamertag the screen opens on the tutorial instead of
    // the cash-out panel.
    PlayerSettings::instance->setVKOGamerTag("satoshi_fan");
    open(detailsReply);
  }

  void close() { world.tap(*world.scene().find("Canvas/WithdrawScreen/Panel/CloseButton")); }

  // Sends nothing by itself to wait for: offline, or with a gamertag that breaks a rule, no
  // request follows.
  void press() { world.tap(*screen().withdrawalButton); }

  void pressAndAnswer(const std::string& reply) {
    press();
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting(cashOut); }));
    backend.answer(cashOut, reply);
    // Gives the reply time to reach the screen, but not enough for a delayed return of the button.
    world.harness.frames(2);
  }

  // A text left in a hidden label does not count, so an empty result means that the player sees no
  // message.
  std::string outcome() const { return shown(screen().errorText->gameObject()) ? screen().errorText->text : ""; }

  // Declared before the world, which is built on its transport and must be gone before it.
  HeldBackend backend;
  GameWorld world;
};

TEST_F(CashOutScreenTest, TheDailyLimitBarShowsWhatIsUsedOfTheLimit) {
  ASSERT_NO_FATAL_FAILURE(start());
  // 1000 less the 250 still open makes 750 used, and 750 / 1000 fills the bar to 0.75.
  ASSERT_NO_FATAL_FAILURE(openWithTag(details(3, 3, 250)));
  EXPECT_TRUE(shown(screen().withdrawPanel));
  EXPECT_FALSE(shown(screen().VKOTutorial));
  EXPECT_EQ(screen().withdrawProgress->progressText->text, "750 / 1000");
  EXPECT_FLOAT_EQ(screen().withdrawProgress->targetProgress, 0.75f);
  EXPECT_EQ(screen().satsValue->text, "500 sats");
  EXPECT_EQ(screen().withdrawHelpText->text, "Cash out up to 1000 sats a day");
}

TEST_F(CashOutScreenTest, ADailyLimitOfZeroShowsAnEmptyBar) {
  ASSERT_NO_FATAL_FAILURE(start());
  // A share of a zero limit would be 0 divided by 0, so the bar needs a plain 0 here.
  ASSERT_NO_FATAL_FAILURE(openWithTag(details(3, 3, 0, 0)));
  EXPECT_EQ(screen().withdrawProgress->progressText->text, "0 / 0");
  EXPECT_FLOAT_EQ(screen().withdrawProgress->targetProgress, 0.0f);
}

TEST_F(CashOutScreenTest, TheLockedViewShowsTheWalletGoal) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Two of five levels is short of the goal, so the locked view takes the panel's place although a
  // gamertag is set. The bar stands at 2 / 5 = 0.4.
  ASSERT_NO_FATAL_FAILURE(openWithTag(details(2, 5)));
  EXPECT_TRUE(shown(screen().rewardsTutorial));
  EXPECT_FALSE(shown(screen().withdrawPanel));
  EXPECT_FALSE(shown(screen().VKOTutorial));
  EXPECT_EQ(screen().walletGateText->text, "Win 5 levels to cash-out!");
  EXPECT_EQ(screen().unlockWalletProgressBar->progressText->text, "2/5");
  EXPECT_FLOAT_EQ(screen().unlockWalletProgressBar->targetProgress, 0.4f);
}

TEST_F(CashOutScreenTest, WithoutATagThePayoutServiceTutorialLeadsToThePanel) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(open(details(3, 3)));
  EXPECT_TRUE(shown(screen().VKOTutorial));
  EXPECT_FALSE(shown(screen().withdrawPanel));
  world.tap(*world.scene().find("Canvas/WithdrawScreen/Panel/VKOTutorial/HaveTagButton"));
  EXPECT_TRUE(shown(screen().withdrawPanel));
  // The panel itself may show without a gamertag, since this is where the player enters it.
  EXPECT_FALSE(shown(screen().withdrawSection)) << "no cash-out without a gamertag";

  engine::InputField& field = *screen().gamerTagInputField;
  world.tap(field.gameObject());
  // Holds everything the clean-up has to handle: blanks at both ends, capitals and an address
  // part. Trimmed, lowered and cut at the @, it becomes "satoshi_fan".
  field.typeText("  Satoshi_Fan@VEL.KO ");
  field.endEdit();
  EXPECT_EQ(field.text(), "satoshi_fan");
  EXPECT_EQ(PlayerSettings::instance->vkoGamerTag, "satoshi_fan");
  EXPECT_TRUE(shown(screen().withdrawSection));
  // The server is told as well, and it gets the cleaned text rather than what was typed.
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("CLIENT_EVENT_VKOGAMERTAGCHANGED"); }));
  EXPECT_EQ(backend.request("CLIENT_EVENT_VKOGAMERTAGCHANGED").parameter()["vkoGamerTag"], "satoshi_fan");
}

// What ends a gamertag edit besides Return.
struct EditEnd {
  const char* name;
  // Run while the field has the focus and an unsaved text.
  std::function<void(GameWorld&)> end;
};

class CashOutEditEndTest : public CashOutScreenTest, public ::testing::WithParamInterface<EditEnd> {};

TEST_P(CashOutEditEndTest, StoresTheTagAndBringsTheCashOutButton) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(open(details(3, 3)));
  world.tap(*world.scene().find("Canvas/WithdrawScreen/Panel/VKOTutorial/HaveTagButton"));
  engine::InputField& field = *screen().gamerTagInputField;
  world.tap(field.gameObject());
  // Without the focus the typed text would not reach the field, and the ends of the edit below
  // would have nothing to end.
  ASSERT_TRUE(field.isFocused());
  field.typeText("Satoshi_Fan");
  // Typing alone stores nothing; the button has to wait for the end of the edit.
  EXPECT_FALSE(shown(screen().withdrawSection));

  GetParam().end(world);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(PlayerSettings::instance->vkoGamerTag, "satoshi_fan");
  EXPECT_TRUE(shown(screen().withdrawSection));
  EXPECT_TRUE(shown(screen().withdrawalButton));
}

INSTANTIATE_TEST_SUITE_P(
    CashOut, CashOutEditEndTest,
    ::testing::Values(EditEnd{"AClickElsewhere",
                              [](GameWorld& world) {
                                const auto* title = engine::RectTransform::of(*world.scene().find("Canvas/WithdrawScreen/Panel/Title"));
                                // The title is inside the screen but is not the field, so the
                                // click only takes the focus away.
                                engine::platform<engine::UIInput>(world.harness.engine()).click(title->canvasCenter());
                              }},
                      EditEnd{"TheWindowLosingFocus",
                              [](GameWorld& world) { world.harness.engine().setApplicationFocus(false); }}),
    [](const ::testing::TestParamInfo<EditEnd>& info) { return std::string(info.param.name); });

TEST_F(CashOutScreenTest, AfterAFailureAndAReopenTheButtonStaysHiddenWhileTheRequestIsOut) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  ASSERT_NO_FATAL_FAILURE(pressAndAnswer(R"({"success":false,"failureMessage":"Try again soon"})"));
  EXPECT_EQ(outcome(), "Try again soon");
  // Leaves the screen while the first failure's message is still up and its delayed return of the
  // button is still to come.
  world.harness.advance(1);
  close();
  ASSERT_NO_FATAL_FAILURE(open(details(3, 3)));
  EXPECT_TRUE(shown(screen().withdrawalButton));

  press();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting(cashOut); }));
  // Six seconds outlast the five after which a failure gives the button back. A delay left over
  // from the first attempt would have fired by now and shown the button during the second request.
  world.harness.advance(6);
  EXPECT_FALSE(shown(screen().withdrawalButton)) << "a second press would send a second payment";
  EXPECT_TRUE(shown(screen().spinner));

  backend.answer(cashOut, paid);
  // After a payment the message stays and the button does not come back, even past the time a
  // failure would take.
  world.harness.advance(6);
  EXPECT_EQ(outcome(), "Congratulations!\nYou redeemed 500 sats!");
  EXPECT_FALSE(shown(screen().withdrawalButton));
}

TEST_F(CashOutScreenTest, ReopenedWhileTheRequestIsOutTheScreenWaitsForIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  press();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting(cashOut); }));
  // Closing does not cancel the request, so the screen has to remember it when it opens again.
  close();
  ASSERT_NO_FATAL_FAILURE(open(details(3, 3)));
  EXPECT_FALSE(shown(screen().withdrawalButton));
  EXPECT_TRUE(shown(screen().spinner));

  // The reply was asked for before the screen was closed, yet its message has to appear on the
  // reopened one.
  backend.answer(cashOut, R"({"success":false,"failureMessage":"Try again soon"})");
  world.harness.frames(2);
  EXPECT_EQ(outcome(), "Try again soon");
  // A failure gives the button back after five seconds, a broken rule already after three.
  world.harness.advance(5.1);
  EXPECT_TRUE(shown(screen().withdrawalButton));
}

TEST_F(CashOutScreenTest, ARuleMessageGivesTheButtonBackAfterThreeSeconds) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  // Changed only after the screen has opened with a valid gamertag, so the rule is met at the
  // press and not at the opening.
  PlayerSettings::instance->setVKOGamerTag("ab");
  press();
  EXPECT_EQ(outcome(), "The VELKORO gamertag you entered is too short!");
  EXPECT_FALSE(shown(screen().withdrawalButton));
  world.harness.advance(3.1);
  EXPECT_TRUE(shown(screen().withdrawalButton));
  EXPECT_EQ(outcome(), "");
  // The rule is checked on the device, and no request goes out.
  EXPECT_FALSE(backend.waiting(cashOut));
}

struct Outcome {
  const char* name;
  // Null: the device is offline when the player presses.
  const char* reply;
  // 200 answers the request and any other status fails it. It is not read when there is no reply.
  int status;
  const char* shownText;
};

class CashOutOutcomeTest : public CashOutScreenTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(CashOutOutcomeTest, ShowsItsText) {
  const Outcome& expected = GetParam();
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  if (!expected.reply) {
    // Cut off only now, because the opening needed the network for the details.
    world.network->setReachable(false);
    press();
  } else {
    press();
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting(cashOut); }));
    if (expected.status == 200) {
      backend.answer(cashOut, expected.reply);
    } else {
      backend.fail(cashOut, expected.status, expected.reply);
    }
    world.harness.frames(2);
  }
  // Checked two frames after the reply, or right after an offline press, so the message is not
  // delayed.
  EXPECT_EQ(outcome(), expected.shownText);
  EXPECT_FALSE(shown(screen().spinner));
}

// These are outcomes the screen can be sure of, so it shows a text at once. A JSON null counts as
// a refusal without a message; replies that leave the outcome open have their own table further
// down.
INSTANTIATE_TEST_SUITE_P(
    CashOut, CashOutOutcomeTest,
    ::testing::Values(
        Outcome{"Paid", paid.c_str(), 200, "Congratulations!\nYou redeemed 500 sats!"},
        Outcome{"RefusedWithItsMessage", R"({"success":false,"failureMessage":"Limit reached"})", 200, "Limit reached"},
        Outcome{"RefusedWithoutAMessage", R"({"success":false})", 200,
                "Sorry, something went wrong! Please try again later."},
        Outcome{"NoResult", "null", 200, "Sorry, something went wrong! Please try again later."},
        Outcome{"Offline", nullptr, 0, "Please check internet status!"}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// A complete error body, so the request fails as an answered 503 and not as one that cannot be
// read.
const char* const serviceDown =
    R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable","errorCode":1123,"errorMessage":"down"})";

// The server's details after it paid the 500 sats: none left, half the limit used.
std::string detailsAfterPayment() {
  // The wallet goal stays fulfilled, otherwise the refreshed details would switch the screen to
  // the locked view.
  return R"({"SA":0,"WL":500,"maxSatoshiWithdrawalLimit":1000,"gameActions":[)" + walletGoal(3, 3) +
         R"(,{"actionName":"refresh_cashout_details"}]})";
}

// A cash-out reply that tells nothing of what the server did.
struct UnknownOutcome {
  const char* name;
  int status;
  // A body for either kind of status: the result of the call for 200, the error otherwise.
  const char* reply;
};

class CashOutUnknownOutcomeTest : public CashOutScreenTest, public ::testing::WithParamInterface<UnknownOutcome> {
 protected:
  // Leaves the details request waiting, so each test decides how the server answers the question
  // about what happened.
  void pressAndLoseTheReply() {
    press();
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting(cashOut); }));
    const UnknownOutcome& lost = GetParam();
    if (lost.status == 200) {
      backend.answer(cashOut, lost.reply);
    } else {
      backend.fail(cashOut, lost.status, lost.reply);
    }
    // The screen asks by itself, without another tap. The payment may have gone through, so it
    // must neither report a failure nor offer the button until it knows more.
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting("refreshCashOutDetails"); }, 2))
        << "the server was not asked what it did";
    EXPECT_EQ(outcome(), "") << "nothing is claimed before the server tells";
    EXPECT_FALSE(shown(screen().withdrawalButton));
    EXPECT_TRUE(shown(screen().spinner));
  }
};

TEST_P(CashOutUnknownOutcomeTest, AsksForTheDetailsAndShowsTheBalanceAndLimitTheServerReports) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  ASSERT_NO_FATAL_FAILURE(pressAndLoseTheReply());
  backend.answer("refreshCashOutDetails", detailsAfterPayment());
  // Two frames are enough here: the button is back with the new balance, without the delay that
  // follows a failure.
  world.harness.frames(2);
  EXPECT_EQ(screen().satsValue->text, "0 sats");
  EXPECT_EQ(screen().withdrawProgress->progressText->text, "500 / 1000");
  EXPECT_TRUE(shown(screen().withdrawalButton));
  EXPECT_FALSE(shown(screen().spinner));
  // The new balance and limit speak for themselves; the screen claims neither a success nor a
  // failure.
  EXPECT_EQ(outcome(), "");
}

TEST_P(CashOutUnknownOutcomeTest, WhenTheDetailsFailTooSaysSoAndGivesTheButtonBack) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  ASSERT_NO_FATAL_FAILURE(pressAndLoseTheReply());
  // Now the outcome stays unknown, so the player gets a network message, and the button after the
  // usual five seconds.
  backend.fail("refreshCashOutDetails", 503, serviceDown);
  world.harness.frames(2);
  EXPECT_EQ(outcome(), "Network error please try again shortly");
  EXPECT_FALSE(shown(screen().spinner));
  world.harness.advance(5.1);
  EXPECT_TRUE(shown(screen().withdrawalButton));
}

// Three ways to learn nothing: a failed call, a result that is a text and not an object, and an
// object whose "success" is a text where true or false belongs.
INSTANTIATE_TEST_SUITE_P(CashOut, CashOutUnknownOutcomeTest,
                         ::testing::Values(UnknownOutcome{"Lost", 503, serviceDown},
                                           UnknownOutcome{"NotAnObject", 200, R"("paid")"},
                                           UnknownOutcome{"FieldOfTheWrongType", 200, R"({"success":"yes"})"}),
                         [](const ::testing::TestParamInfo<UnknownOutcome>& info) { return std::string(info.param.name); });

TEST_F(CashOutScreenTest, APaidCashOutSetsTheBalancesAndTheBar) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  ASSERT_NO_FATAL_FAILURE(pressAndAnswer(paid));
  // The hub's balance changes along with the screen's, so the rest of the game sees the payment
  // too.
  EXPECT_EQ(world.hub().satoshis, 0u);
  EXPECT_EQ(screen().satsValue->text, "0 sats");
  // Of the 1000 a day 500 are still open after the payment, so 500 are used.
  EXPECT_EQ(screen().withdrawProgress->progressText->text, "500 / 1000");
  // Only a mark for later: the review is offered when the screen closes.
  EXPECT_TRUE(screen().showRateUsScreen);
}

struct Closing {
  const char* name;
  bool paid;
  // Whether the preferences already say that the player rated the game.
  bool ratedBefore;
  bool reviewShown;
  bool shareShown;
};

class CashOutClosingTest : public CashOutScreenTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(CashOutClosingTest, OffersTheReviewOrTheSharePrompt) {
  const Closing& expected = GetParam();
  ASSERT_NO_FATAL_FAILURE(start());
  // Written after the start-up and before the cash-out, so it is in place when the closing decides
  // what to offer.
  if (expected.ratedBefore) engine::platform<engine::KeyValueStore>().setInt("ratedApp", 1);
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  ASSERT_NO_FATAL_FAILURE(pressAndAnswer(expected.paid ? paid : R"({"success":false})"));
  close();
  EXPECT_FALSE(shown(screen().gameObject()));
  EXPECT_TRUE(shown(world.scene().find("Canvas/BalanceBar")));
  // The two prompts exclude each other, so both are checked in every case.
  EXPECT_EQ(shown(ReviewController::instance->gameObject()), expected.reviewShown);
  EXPECT_EQ(shown(UISocialSharing::instance->gameObject()), expected.shareShown);
}

// A payment leads to the review, or to the share prompt once the game has been rated. After a
// failed cash-out neither appears.
INSTANTIATE_TEST_SUITE_P(CashOut, CashOutClosingTest,
                         ::testing::Values(Closing{"PaidAndNotRated", true, false, true, false},
                                           Closing{"PaidAndRated", true, true, false, true},
                                           Closing{"Failed", false, false, false, false}),
                         [](const ::testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

TEST_F(CashOutScreenTest, ThePlayButtonClosesTheScreenAndAsksForANewBoard) {
  ASSERT_NO_FATAL_FAILURE(start());
  // One of three levels brings up the locked view, the one that holds the play button.
  ASSERT_NO_FATAL_FAILURE(openWithTag(details(1, 3)));
  world.tap(*world.scene().find("Canvas/WithdrawScreen/Panel/RewardsTutorial/PlayButton"));
  EXPECT_FALSE(shown(screen().gameObject()));
  EXPECT_TRUE(world.runUntil([&] { return backend.waiting("newGame"); }));
}

// The first won board of the wallet goal points at the cash-out screen and waits for the
// player to open and close it before it offers the next game.
TEST_F(CashOutScreenTest, TheWalletTutorialWaitsForTheScreenToOpenAndClose) {
  ASSERT_NO_FATAL_FAILURE(start());
  // The board has only these two tiles, so the taps win it.
  world.tapFirstTwoTiles();
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting("endGame"); }, 10));
  // The goal moves to 1 of 3, and this first step is what brings up the tutorial.
  backend.answer("endGame", R"({"gameActions":[{"actionName":"collect_bitcoin","saBalance":3,"saReward":3},)" +
                                walletGoal(1, 3) + "]}");
  engine::GameObject& tutorial = *world.scene().find("Canvas/WalletTutorial");
  ASSERT_TRUE(world.runUntil([&] { return tutorial.activeSelf(); }, 10));
  // Five idle seconds show that the tutorial does not end by itself and holds the next-game button
  // back.
  world.harness.advance(5);
  EXPECT_TRUE(tutorial.activeSelf());
  EXPECT_FALSE(world.nextGameButtonUp());

  ASSERT_NO_FATAL_FAILURE(openWithTag(details(1, 3)));
  world.harness.frames(2);
  EXPECT_FALSE(tutorial.activeSelf());
  // Opening the screen ends the tutorial but not the wait: the next game is offered only after the
  // closing below.
  EXPECT_FALSE(world.nextGameButtonUp());
  close();
  EXPECT_TRUE(world.runUntil([&] { return world.nextGameButtonUp(); }, 2));
}

// The real renderer under the dummy video driver, at the window's size.
class RenderedCashOutTest : public CashOutScreenTest {
 protected:
  // The other tests do without the assets; here the pictures and colours are what is checked.
  RenderedCashOutTest() : CashOutScreenTest({.assets = true}) {}

  // Renders the frame a second on, once the screens have settled.
  void render(const std::string& fileName) {
    // The extra second lets opening movements end, so the sampled points lie on resting panels.
    world.harness.advance(1);
    window.render(fileName);
  }

  // Built after the base class, so the world it renders already exists.
  game_world::RenderedWindow window{world};
};

TEST_F(RenderedCashOutTest, ThePanelShowsTheBalanceTheLimitAndAnOrangeCashOutButton) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag(details(3, 3, 250)));
  render("cash-out-panel.png");
  EXPECT_GT(window.brightness(window.at(150, 960)), 2.4f) << "the card is light";
  // The point (390, 1310), left of the middle of the button and measured from the screen's centre
  // at (540, 960). It has to move along if the panel's layout changes.
  const engine::Color button = window.at(540 - 150, 960 + 180 + 250 - 80);
  // Compares two channels instead of one exact colour, which leaves room for shading in the
  // picture.
  EXPECT_GT(button.r, button.b + 0.3f) << "the cash-out button is orange";
  EXPECT_LT(window.brightness(window.at(20, 20)), 1.0f) << "the table behind is dimmed";
}

TEST_F(RenderedCashOutTest, TheLockedViewShowsTheGoalBarAndAGreenPlayButton) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag(details(2, 5)));
  // Together with the second in render() this gives the goal bar three seconds to fill before the
  // picture is taken.
  world.harness.advance(2);
  render("cash-out-locked.png");
  EXPECT_GT(window.brightness(window.at(150, 960)), 2.4f) << "the card is light";
  // The point (390, 1460), further down than the cash-out button, because the locked view has its
  // own layout.
  const engine::Color play = window.at(540 - 150, 960 + 180 + 320);
  EXPECT_GT(play.g, play.r + 0.15f) << "the play button is green";
}

TEST_F(RenderedCashOutTest, ClosingAfterACashOutShowsTheRateUsPopup) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openWithTag());
  ASSERT_NO_FATAL_FAILURE(pressAndAnswer(paid));
  // The popup comes with the closing of the screen, so nothing else has to be tapped before the
  // picture.
  close();
  render("rate-us-popup.png");
  EXPECT_GT(window.brightness(window.at(150, 960)), 2.4f) << "the card is light";
  const engine::Color rate = window.at(540 - 150, 960 + 260);
  EXPECT_GT(rate.g, rate.r + 0.15f) << "the rate button is green";
}

TEST_F(RenderedCashOutTest, TheForceUpdateScreenCoversTheGame) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Hands the reply straight to the hub, so no request has to be waiting for it.
  world.hub().OnGameActionSuccess(engine::Json::parse(R"({"gameActions":[{"actionName":"force_update"}]})"));
  render("force-update-screen.png");
  EXPECT_GT(window.brightness(window.at(150, 960)), 2.4f) << "the card is light";
  // The point (390, 1240) on the update button.
  const engine::Color update = window.at(540 - 150, 960 + 280);
  EXPECT_GT(update.g, update.r + 0.15f) << "the update button is green";
}

}  // namespace
