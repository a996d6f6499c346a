/*
 * Runs one quiz round from opening to dismissal. Opening draws a question, shuffles the answer
 * buttons' places and refills the countdown; each update then types out more text and, until an
 * answer is given, takes time off the clock. An answer, or the clock running out, sets blockInput
 * and raises the full-screen lock. The round then waits for revealCorrectAnswer, which colours the
 * buttons and schedules the dismissal that lowers the lock.
 */
#include "Source/QuizManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Utf8.h"
#include "Source/UI/FullScreenLock.h"

// The name must match the one revealCorrectAnswer passes to invoke.
QuizManager::QuizManager() { defineMethod("onDismiss", &QuizManager::onDismiss); }

void QuizManager::awake() {
  instance = this;
  originalButtonPositions.clear();
  for (const auto& button : answerButtons) {
    // The places are recorded before any shuffle moves a button, so every deal starts from the
    // original layout.
    originalButtonPositions.push_back(engine::RectTransform::of(button->gameObject())->anchoredPosition);
  }
  gameObject().setActive(false);
  lowerPanel->gameObject().setActive(true);
  firstPlace->gameObject().setActive(false);
  runnerUp->gameObject().setActive(false);
  blockInput = false;
}

void QuizManager::update() {
  typeQuestion();
  if (!blockInput) countDown();
}

void QuizManager::onDestroy() {
  // A quiz destroyed between answer and dismissal would otherwise leave the screen locked;
  // holdsLock_ keeps it from lowering a lock it did not raise.
  if (holdsLock_) FullScreenLock::instance.ifAlive(&FullScreenLock::hide);
}

void QuizManager::show() {
  // pickRandomQuestion dereferences the drawn question unchecked, so an empty bank has to stop
  // here.
  if (quizDB->questions.empty()) {
    engine::Log::error("QuizManager: the question bank is empty");
    return;
  }
  gameObject().setActive(true);
  lowerPanel->gameObject().setActive(true);
  firstPlace->gameObject().setActive(false);
  runnerUp->gameObject().setActive(false);
  pickRandomQuestion();
}

void QuizManager::answerMultipleChoice(int choice) {
  if (blockInput) return;
  if (choice < 0) {
    engine::Log::error("QuizManager: no answer " + std::to_string(choice));
    return;
  }
  blockInput = true;
  holdsLock_ = FullScreenLock::instance.ifAlive(&FullScreenLock::show, false);
  playerAnswer = choice;
  // noAnswer is 5, past the last index of four buttons, so a timeout marks no button.
  if (isAnswerButton(choice)) answerButtons[choice]->sprite = answerImage;
}

void QuizManager::revealCorrectAnswer(int correctAnswer) {
  if (correctAnswer >= answerCount || !isAnswerButton(correctAnswer)) {
    engine::Log::error("QuizManager: no answer button " + std::to_string(correctAnswer) + " to reveal");
    return;
  }
  // The wrong pick is marked only when it differs from the right answer and has a button; after a
  // timeout just the right one changes.
  if (playerAnswer != correctAnswer && isAnswerButton(playerAnswer)) answerButtons[playerAnswer]->sprite = incorrectImage;
  answerButtons[correctAnswer]->sprite = correctImage;
  invoke("onDismiss", dismissDelay);
}

void QuizManager::onDismiss() {
  gameObject().setActive(false);
  FullScreenLock::instance.ifAlive(&FullScreenLock::hide);
  holdsLock_ = false;
}

void QuizManager::refillTimer() {
  timeRemaining = questionTime;
  timerImage->fillAmount = 1;
}

int QuizManager::calculatePrizeValue(int playerCount) const {
  // The defaults give 20 / 1000 * 0.1 * 5000, about 10 for each player; the cast drops any
  // fraction.
  return static_cast<int>(dollarECPM / 1000 * ecpmPrizePercentage * 5000 * static_cast<float>(playerCount));
}

void QuizManager::pickRandomQuestion() {
  blockInput = false;
  questionAnimTime = 0;
  showQuestion(*quizDB->getRandomQuestion());
  dealPlaces();
  refillTimer();
}

void QuizManager::showQuestion(const Question& q) {
  question_ = q.question;
  questionText->text = q.question;
  answerAText->text = q.answerA;
  answerBText->text = q.answerB;
  answerCText->text = q.answerC;
  answerDText->text = q.answerD;
}

void QuizManager::dealPlaces() {
  std::vector<engine::Vector3> remaining = originalButtonPositions;
  std::vector<engine::Vector3> order;
  // Draws without putting back, so no two buttons share a place: from places 0 1 2 3, drawing
  // index 2 takes place 2 and leaves 0 1 3. Buttons keep their index, so choice 0 stays answer A
  // wherever it lands.
  while (!remaining.empty()) {
    const int drawn = engine::Random::shared().range(0, static_cast<int>(remaining.size()));
    order.push_back(remaining[drawn]);
    remaining.erase(remaining.begin() + drawn);
  }
  // The smallest of the three counts bounds the loop below, so a short button or place list is
  // logged and never indexed past its end.
  const std::size_t placed = std::min({static_cast<std::size_t>(answerCount), answerButtons.size(), order.size()});
  if (placed < answerCount) {
    engine::Log::error("QuizManager: " + std::to_string(answerButtons.size()) + " answer buttons and " +
                       std::to_string(order.size()) + " places for " + std::to_string(answerCount) + " answers");
  }
  for (std::size_t i = 0; i < placed; ++i) {
    answerButtons[i]->sprite = defaultImage;
    engine::RectTransform::of(answerButtons[i]->gameObject())->anchoredPosition = order[i].xy();
  }
}

void QuizManager::typeQuestion() {
  // At 0.5 per second the text is complete after 2 seconds; the cap at 1 keeps the fraction from
  // passing the full length.
  questionAnimTime = std::min(1.0f, questionAnimTime + std::clamp(typewriterSpeed * engine::Time::deltaTime(), 0.0f, 1.0f));
  const auto length = static_cast<float>(engine::Utf8::utf16Length(question_));
  // Cuts from question_, since the label holds only the part typed so far. At fraction 0.25, 40
  // UTF-16 units show 10.
  questionText->text = engine::Utf8::truncateToUtf16(question_, static_cast<std::size_t>(questionAnimTime * length));
}

void QuizManager::countDown() {
  timeRemaining -= engine::Time::deltaTime();
  if (timeRemaining < 0) {
    timeRemaining = 0;
    // This sets blockInput, so update stops calling countDown and the timeout is answered once.
    answerMultipleChoice(noAnswer);
  }
  timerImage->fillAmount = timeRemaining / questionTime;
}

bool QuizManager::isAnswerButton(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < answerButtons.size();
}
