/*
 * Checks the quiz from its question bank to its closing. The bank is parsed from plain strings,
 * with no scene. The other tests build a small scene by hand, in which a ticket opens an advert
 * and the advert opens the quiz. They drive it by calling show, answering and revealing in that
 * order, and read the outcome from the quiz's own fields and from the full-screen lock. Time
 * passes only as the harness advances it, so delays are checked by stepping to just before and
 * just after them.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CapturedLog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/SceneWidgets.h"
#include "Source/AdvertPopup.h"
#include "Source/QuizDB.h"
#include "Source/QuizManager.h"
#include "Source/TicketStub.h"
#include "Source/UI/FullScreenLock.h"
#include "Support/Harness.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

// The expected first question is compared only when something was read, so the empty bank can
// leave it blank.
struct BankCase {
  std::string name;
  std::string bank;
  std::size_t count;
  Question first;
};

class QuizBankTest : public ::testing::TestWithParam<BankCase> {};

TEST_P(QuizBankTest, ReadsOneQuestionALineUpToTheFirstShortLine) {
  const std::vector<Question> questions = QuizDB::parseQuestionBank(GetParam().bank);
  ASSERT_EQ(questions.size(), GetParam().count);
  // Calling front on an empty vector is undefined, so the empty bank stops at the count.
  if (!questions.empty()) {
    EXPECT_EQ(questions.front(), GetParam().first);
  }
}

const Question sport{"Sport", "Football", "Who won?", "Ann", "Bo", "Cy", "Di"};

// The reader knows no quoting: a comma inside the question makes eight fields, the later ones move
// up by one and the last, Di, is dropped. Lines are split at the newline alone, so the carriage
// return stays with the last answer. A short line ends the reading for good: the valid third line
// is not read and the count stays at 1.
const BankCase bankCases[] = {
    {"SevenFields", "Sport,Football,Who won?,Ann,Bo,Cy,Di", 1, sport},
    {"AnEighthFieldIsIgnored", "Sport,Football,Who won?,Ann,Bo,Cy,Di,Ed", 1, sport},
    {"ACommaInTheQuestionShiftsTheLaterFields", "Sport,Football,Who won, then?,Ann,Bo,Cy,Di", 1,
     {"Sport", "Football", "Who won", " then?", "Ann", "Bo", "Cy"}},
    {"ACarriageReturnStaysOnTheLastField", "Sport,Football,Who won?,Ann,Bo,Cy,Di\r\nSport,x,y,a,b,c,d\r\n", 2,
     {"Sport", "Football", "Who won?", "Ann", "Bo", "Cy", "Di\r"}},
    {"AShortLineEndsTheReading", "Sport,Football,Who won?,Ann,Bo,Cy,Di\nshort,line\nSport,x,y,a,b,c,d", 1, sport},
    {"AFinalEmptyLineLosesNothing", "Sport,Football,Who won?,Ann,Bo,Cy,Di\nSport,x,y,a,b,c,d\n", 2, sport},
    {"AnEmptyBank", "", 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Banks, QuizBankTest, ::testing::ValuesIn(bankCases),
                         [](const auto& info) { return info.param.name; });

// Only the sprite's name matters; the tests tell the buttons' states apart by it. The picture
// itself is a single pixel.
std::shared_ptr<const engine::Sprite> look(const std::string& name) {
  return std::make_shared<engine::Sprite>(engine::Sprite::solid(name, 1, 1, 0, 0, 0));
}

// The ticket, the advert, the quiz with its four buttons, and the full-screen lock above them.
class QuizScene {
 public:
  // The four places from top to bottom. The buttons are created at these heights and shuffled
  // among them.
  static constexpr std::array<float, 4> placeHeights{300, 100, -100, -300};

  // The default bank holds one question, so whatever way show picks one, the texts are known.
  explicit QuizScene(std::string bank = "Sport,Football,Who won?,Ann,Bo,Cy,Di\n") {
    harness.loadScene([&](engine::Scene& scene) {
      GameObject& canvas = ui::createCanvas(scene, "Canvas").gameObject();
      buildTicketAndAdvert(canvas);
      GameObject& quizObject = ui::createRect(canvas, "Quiz").gameObject();
      auto& db = quizObject.addComponent<QuizDB>();
      db.databaseCSV = bank;
      quiz = &quizObject.addComponent<QuizManager>();
      quiz->quizDB = db;
      buildQuiz(quizObject);
      lock = &SceneWidgets::fullScreenLock(canvas);
    });
  }

  bool locked() const { return lock->gameObject().activeSelf(); }
  // The button whose place is at that height.
  int buttonAt(float height) const {
    // Comparing floats exactly works because the buttons are moved among these very heights, not
    // to computed ones. With no button at the height the result is -1.
    for (int i = 0; i < 4; ++i) {
      if (engine::RectTransform::of(quiz->answerButtons[i]->gameObject())->anchoredPosition.y == height) return i;
    }
    return -1;
  }
  // In the order of the buttons, not of their places on the screen, so the shuffle does not affect
  // the expected lists.
  std::vector<std::string> looks() const {
    std::vector<std::string> names;
    for (const auto& button : quiz->answerButtons) names.push_back(button->sprite->name());
    return names;
  }

  testing_support::Harness harness;
  QuizManager* quiz = nullptr;
  FullScreenLock* lock = nullptr;
  TicketStub* ticket = nullptr;
  AdvertPopup* advert = nullptr;

 private:
  void buildTicketAndAdvert(GameObject& canvas) {
    GameObject& ticketObject = ui::createRect(canvas, "Ticket").gameObject();
    ticket = &ticketObject.addComponent<TicketStub>();
    ticket->prizeValueText = ui::createText(ticketObject, "Prize", "");
    ticket->entryFeeText = ui::createText(ticketObject, "Fee", "");
    ticket->playerCountText = ui::createText(ticketObject, "Players", "");
    GameObject& advertObject = ui::createRect(canvas, "Advert").gameObject();
    advert = &advertObject.addComponent<AdvertPopup>();
    advert->closeButton = ui::createRect(advertObject, "Close").gameObject();
  }
  void buildQuiz(GameObject& quizObject) {
    quiz->lowerPanel = ui::createRect(quizObject, "Lower");
    quiz->firstPlace = ui::createRect(quizObject, "First");
    quiz->runnerUp = ui::createRect(quizObject, "RunnerUp");
    quiz->questionText = ui::createText(quizObject, "Question", "");
    // Pointers to the four named text fields let the loop below fill them by index, keeping answer
    // text i on button i.
    std::array<engine::Ref<engine::Text>*, 4> answerTexts{&quiz->answerAText, &quiz->answerBText, &quiz->answerCText,
                                                          &quiz->answerDText};
    for (int i = 0; i < 4; ++i) {
      engine::Image& button = ui::createImage(quizObject, "Answer" + std::to_string(i), nullptr,
                                              engine::Anchors::center(), {600, 150}, {0, placeHeights[i]});
      // The position in this list is the number that answering and revealing use, so button 0
      // carries answer A wherever the shuffle puts it.
      quiz->answerButtons.push_back(button);
      *answerTexts[i] = ui::createText(button.gameObject(), "Label", "");
    }
    quiz->timerImage = ui::createImage(quizObject, "Timer", nullptr);
    quiz->defaultImage = look("default");
    quiz->answerImage = look("chosen");
    quiz->correctImage = look("correct");
    quiz->incorrectImage = look("wrong");
  }
};

TEST(QuizTest, TheTicketOpensTheAdvertWhoseCloseButtonComesLateAndOpensTheQuiz) {
  QuizScene quiz;
  EXPECT_EQ(quiz.ticket->prizeValueText->text, "35");
  EXPECT_EQ(quiz.ticket->entryFeeText->text, "10 Ad");
  EXPECT_EQ(quiz.ticket->playerCountText->text, "5 players");
  EXPECT_FALSE(quiz.advert->gameObject().activeSelf());

  quiz.ticket->onStartPressed();
  EXPECT_TRUE(quiz.advert->gameObject().activeSelf());
  // The button is checked in the same frame as the opening, then again a tenth of a second later,
  // which shows that it does not come with the advert.
  EXPECT_FALSE(quiz.advert->closeButton->activeSelf());
  quiz.harness.advance(0.1);
  EXPECT_TRUE(quiz.advert->closeButton->activeSelf());

  quiz.advert->onDismiss();
  EXPECT_FALSE(quiz.advert->gameObject().activeSelf());
  EXPECT_TRUE(quiz.quiz->gameObject().activeSelf());
  EXPECT_EQ(quiz.quiz->answerDText->text, "Di");
  EXPECT_FLOAT_EQ(quiz.quiz->timeRemaining, 20);
}

// Four places over 2000 rounds give 500 landings for each pair of button and place. The standard
// deviation is the root of 2000 x 1/4 x 3/4, about 19, so a margin of 100 is some five deviations
// and a fair shuffle practically never fails.
TEST(QuizTest, EachAnswerLandsInEachPlaceAboutEquallyOften) {
  QuizScene quiz;
  constexpr int rounds = 2000;
  std::map<std::pair<int, float>, int> landed;
  for (int round = 0; round < rounds; ++round) {
    quiz.quiz->show();
    for (const float height : QuizScene::placeHeights) ++landed[{quiz.buttonAt(height), height}];
  }
  for (int button = 0; button < 4; ++button) {
    for (const float height : QuizScene::placeHeights) {
      EXPECT_NEAR(landed[std::make_pair(button, height)], rounds / 4, 100) << "button " << button << " at " << height;
    }
  }
}

TEST(QuizTest, TheQuestionTypesItselfOutWithoutSplittingACharacterAndStopsWhole) {
  // The emoji takes four bytes in UTF-8, so a cut by bytes could fall inside it. The literal is
  // split in two because c and d are hex digits and would otherwise be read as part of the last
  // escape.
  QuizScene quiz("Fun,Faces,ab\xF0\x9F\x98\x80" "cd,a,b,c,d\n");
  quiz.quiz->show();
  quiz.harness.frames(1, 1.0f);
  EXPECT_EQ(quiz.quiz->questionText->text, "ab");
  // Two more long frames overshoot the end; the progress has to stop at 1 with the whole text
  // shown.
  quiz.harness.frames(2, 1.0f);
  EXPECT_FLOAT_EQ(quiz.quiz->questionAnimTime, 1);
  EXPECT_EQ(quiz.quiz->questionText->text, "ab\xF0\x9F\x98\x80" "cd");
}

TEST(QuizTest, RunningOutOfTimeLocksWithNoButtonChosenAndAnEmptyBar) {
  QuizScene quiz;
  quiz.quiz->show();
  // Just past the 20 seconds a question gets.
  quiz.harness.advance(20.05);
  EXPECT_EQ(quiz.quiz->playerAnswer, QuizManager::noAnswer);
  EXPECT_TRUE(quiz.quiz->blockInput);
  EXPECT_TRUE(quiz.locked());
  EXPECT_FLOAT_EQ(quiz.quiz->timerImage->fillAmount, 0);
  EXPECT_EQ(quiz.looks(), (std::vector<std::string>(4, "default")));
  // Another second must not push the remaining time below zero.
  quiz.harness.advance(1);
  EXPECT_FLOAT_EQ(quiz.quiz->timeRemaining, 0);
}

TEST(QuizTest, ASecondTapIsIgnoredAndTheCountdownStandsStill) {
  QuizScene quiz;
  quiz.quiz->show();
  quiz.harness.advance(3);
  quiz.quiz->answerMultipleChoice(1);
  // Taken after the first answer, so the later comparison shows that neither the ignored tap nor
  // the two seconds moved the clock.
  const float left = quiz.quiz->timeRemaining;
  quiz.quiz->answerMultipleChoice(2);
  quiz.harness.advance(2);
  EXPECT_EQ(quiz.quiz->playerAnswer, 1);
  EXPECT_EQ(quiz.looks(), (std::vector<std::string>{"default", "chosen", "default", "default"}));
  EXPECT_FLOAT_EQ(quiz.quiz->timeRemaining, left);
  EXPECT_TRUE(quiz.locked());
}

// The answer is the one given before answer 0 is revealed as the right one; the looks are those
// expected straight after.
struct RevealCase {
  std::string name;
  int answer;
  std::vector<std::string> looks;
};

class QuizRevealTest : public ::testing::TestWithParam<RevealCase> {};

TEST_P(QuizRevealTest, MarksTheAnswersAndClosesWithTheLockTwoSecondsLater) {
  QuizScene quiz;
  quiz.quiz->show();
  quiz.quiz->answerMultipleChoice(GetParam().answer);
  quiz.quiz->revealCorrectAnswer(0);
  EXPECT_EQ(quiz.looks(), GetParam().looks);
  // 1.9 s and then 0.2 s more bracket the two-second delay. Quiz and lock must go together, since
  // a lock left behind would keep the screen blocked.
  quiz.harness.advance(1.9);
  EXPECT_TRUE(quiz.quiz->gameObject().activeSelf());
  EXPECT_TRUE(quiz.locked());
  quiz.harness.advance(0.2);
  EXPECT_FALSE(quiz.quiz->gameObject().activeSelf());
  EXPECT_FALSE(quiz.locked());
}

// The right answer is marked whatever the player chose. A wrong choice gets its own mark besides,
// and running out of time leaves nothing to mark as wrong.
const RevealCase revealCases[] = {
    {"Right", 0, {"correct", "default", "default", "default"}},
    {"Wrong", 2, {"correct", "default", "wrong", "default"}},
    {"TooLate", QuizManager::noAnswer, {"correct", "default", "default", "default"}},
};

INSTANTIATE_TEST_SUITE_P(Answers, QuizRevealTest, ::testing::ValuesIn(revealCases),
                         [](const auto& info) { return info.param.name; });

TEST(QuizTest, RevealingAnAnswerThatHasNoButtonIsIgnoredWithAnErrorLine) {
  CapturedLog log;
  QuizScene quiz;
  quiz.quiz->show();
  quiz.quiz->answerMultipleChoice(1);
  // 4 and -1 are the nearest numbers outside the valid 0 to 3.
  quiz.quiz->revealCorrectAnswer(4);
  quiz.quiz->revealCorrectAnswer(-1);
  // Longer than the two seconds after which a real reveal closes the quiz, so the lock still being
  // up shows that no closing was started.
  quiz.harness.advance(3);
  EXPECT_EQ(quiz.looks(), (std::vector<std::string>{"default", "chosen", "default", "default"}));
  EXPECT_TRUE(quiz.locked());
  EXPECT_TRUE(log.contains("QuizManager: no answer button 4 to reveal"));
}

TEST(QuizTest, MissingAnswerButtonsAreReportedAndTheOthersStillPlaced) {
  CapturedLog log;
  QuizScene quiz;
  // Leaves three buttons for four answers and four places, the three counts named in the error
  // line.
  quiz.quiz->answerButtons.pop_back();
  quiz.quiz->show();
  EXPECT_TRUE(quiz.quiz->gameObject().activeSelf());
  EXPECT_EQ(quiz.looks(), (std::vector<std::string>(3, "default")));
  EXPECT_TRUE(log.contains("QuizManager: 3 answer buttons and 4 places for 4 answers"));
}

TEST(QuizTest, AQuizDestroyedWhileLockedLowersTheLock) {
  QuizScene quiz;
  quiz.quiz->show();
  quiz.quiz->answerMultipleChoice(3);
  // The lock is an object of its own on the canvas and outlives the quiz, so the quiz has to lower
  // it as it goes. After this the quiz pointer must not be used; only the lock is read.
  engine::GameObject::destroy(&quiz.quiz->gameObject());
  EXPECT_FALSE(quiz.locked());
}

TEST(QuizTest, AnEmptyBankOpensNoQuiz) {
  CapturedLog log;
  // Parsing an empty text gives no questions, so show has nothing to pick and leaves the quiz
  // hidden.
  QuizScene quiz("");
  quiz.quiz->show();
  EXPECT_FALSE(quiz.quiz->gameObject().activeSelf());
  EXPECT_TRUE(log.contains("QuizManager: the question bank is empty"));
}

TEST(QuizTest, ThePrizeIsAShareOfTheAdvertRevenueTruncated) {
  QuizScene quiz;
  EXPECT_EQ(quiz.quiz->calculatePrizeValue(5), 50);
  // 7 x 13 is 91, and half of that is 45.5. The expected 45 shows that the fraction is cut off, as
  // rounding would give 46.
  quiz.quiz->dollarECPM = 13;
  EXPECT_EQ(quiz.quiz->calculatePrizeValue(7), 45);
}

}  // namespace
