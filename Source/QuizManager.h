#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Vector3.h"
#include "Source/QuizDB.h"

// The timed quiz: one random question with its four answers in shuffled places, a typewriter
// question and a countdown; an answer locks the screen until the right answer is revealed.
class QuizManager : public engine::Component {
 public:
  static inline engine::Ref<QuizManager> instance;
  static constexpr int answerCount = 4;
  // The answer given when the countdown runs out.
  static constexpr int noAnswer = 5;
  static constexpr double dismissDelay = 2;
  // Of the question, per second.
  static constexpr float typewriterSpeed = 0.5f;

  engine::Ref<QuizDB> quizDB;
  engine::Ref<engine::RectTransform> lowerPanel;
  engine::Ref<engine::RectTransform> firstPlace;
  engine::Ref<engine::RectTransform> runnerUp;
  engine::Ref<engine::Text> questionText;
  engine::Ref<engine::Text> answerAText;
  engine::Ref<engine::Text> answerBText;
  engine::Ref<engine::Text> answerCText;
  engine::Ref<engine::Text> answerDText;
  float dollarECPM = 20;
  float ecpmPrizePercentage = 0.1f;
  engine::Ref<engine::Image> timerImage;
  float questionTime = 20;
  float timeRemaining = 0;
  int playerAnswer = 0;
  std::vector<engine::Ref<engine::Image>> answerButtons;
  std::vector<engine::Vector3> originalButtonPositions;
  std::shared_ptr<const engine::Sprite> defaultImage;
  std::shared_ptr<const engine::Sprite> answerImage;
  std::shared_ptr<const engine::Sprite> correctImage;
  std::shared_ptr<const engine::Sprite> incorrectImage;
  bool blockInput = false;
  float questionAnimTime = 0;

  static engine::Ref<QuizManager> get() { return instance; }

  QuizManager();
  void awake() override;
  void update() override;
  void onDestroy() override;

  // An empty bank opens no quiz.
  void show();
  // 0 to 3 for answers A to D; noAnswer when the time is up.
  void answerMultipleChoice(int choice);
  void revealCorrectAnswer(int correctAnswer);
  void onDismiss();
  void refillTimer();
  int calculatePrizeValue(int playerCount) const;

 private:
  void pickRandomQuestion();
  void showQuestion(const Question& q);
  void dealPlaces();
  void typeQuestion();
  void countDown();
  bool isAnswerButton(int index) const;

  std::string question_;
  // The full-screen lock is up on this quiz's account.
  bool holdsLock_ = false;
};
