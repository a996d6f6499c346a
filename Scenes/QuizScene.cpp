/*
 * Builds the quiz mode on top of the common side-mode shell: a ticket card, an advert layer and
 * the quiz layer, added in that order. The question bank is read from disk as text and given to
 * the database component, which the quiz component refers to. Buttons call the components
 * directly, while a separate driver on the canvas watches the quiz and reveals the answer. The
 * driver needs the finished quiz, so it is attached last.
 */
#include "Engine/UI/ClickBinding.h"
#include "Scenes/QuizScene.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/UI/AssetPaths.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/ModeSceneShell.h"
#include "Scenes/QuizRevealDriver.h"
#include "Scenes/SceneWidgets.h"
#include "Source/AdvertPopup.h"
#include "Source/QuizDB.h"
#include "Source/QuizManager.h"
#include "Source/TicketStub.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::bindClick;

// Steps of 180 leave 30 between buttons 150 high. The lowest one ends at -640 - 75 = -715, which
// keeps it clear of the footer, whose top edge is at -820 + 55 = -765.
constexpr std::array<float, QuizManager::answerCount> answerHeights{-100, -280, -460, -640};

std::string readBank() {
  std::ifstream file(QuizScene::questionBankPath(), std::ios::binary);
  // A missing bank is logged and gives an empty string. The scene is still built, with no
  // questions in its database.
  if (!file) {
    engine::Log::error("QuizScene: cannot read the question bank " + QuizScene::questionBankPath().string());
    return {};
  }
  // Copies the whole file in one go. Binary mode keeps the line ends as they are in the file, so
  // the text may contain carriage returns.
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One of the ticket's three columns; a long figure shrinks to keep clear of the card's edge.
engine::Text& figure(GameObject& card, const char* name, const char* caption, float x) {
  SceneWidgets::label(card, std::string(name) + "Caption", caption, 34, SceneWidgets::softInk, {250, 50}, {x, -20});
  engine::Text& value = SceneWidgets::label(card, name, "", 50, SceneWidgets::ink, {250, 90}, {x, 50});
  // Both settings are needed: without wrapping the figure stays on one line, and best fit then
  // shrinks it to the 250 wide column. Columns 270 apart leave 20 between them.
  value.wordWrap = false;
  value.bestFit = true;
  return value;
}

void buildTicket(GameObject& canvas) {
  GameObject& card = SceneWidgets::panel(canvas, {900, 560}, {0, 100});
  // The panel helper takes no name, so the card is named afterwards.
  card.setName("Ticket");
  SceneWidgets::label(card, "Heading", "Quiz tournament", 60, SceneWidgets::ink, {800, 90}, {0, 200});
  auto& ticket = card.addComponent<TicketStub>();
  ticket.prizeValueText = figure(card, "Prize", "prize", -270);
  ticket.entryFeeText = figure(card, "EntryFee", "entry fee", 0);
  ticket.playerCountText = figure(card, "Players", "tournament", 270);
  bindClick(SceneWidgets::button(card, "Start", "button_green", "Start", {0, -170}), ticket, &TicketStub::onStartPressed);
}

void buildAdvert(GameObject& canvas) {
  GameObject& layer = SceneWidgets::modalLayer(canvas, "AdvertPopup");
  GameObject& card = SceneWidgets::panel(layer, {860, 1100});
  SceneWidgets::label(card, "Advert", "Advert", 80, SceneWidgets::ink, {700, 120}, {0, 120});
  SceneWidgets::label(card, "Note", "No advert is shown here.", 40, SceneWidgets::softInk, {700, 80}, {0, 0});
  auto& advert = layer.addComponent<AdvertPopup>();
  engine::Button& close = SceneWidgets::closeButton(card, "Close");
  advert.closeButton = close.gameObject();
  bindClick(close, advert, &AdvertPopup::onDismiss);
}

// The call to answer and the two outcomes all use this one position, so just one of them should be
// visible at a time. QuizRevealDriver makes that swap when it reveals the answer.
engine::RectTransform& resultPanel(GameObject& quiz, const char* name, const char* text, Color tint) {
  engine::Image& panel =
      ui::createImage(quiz, name, SceneWidgets::sprite("pill"), engine::Anchors::center(), {900, 110}, {0, -820});
  panel.color = tint;
  panel.raycastTarget = false;
  SceneWidgets::label(panel.gameObject(), "Text", text, 44, Color::white(), {880, 100}, {});
  return *engine::RectTransform::of(panel.gameObject());
}

void buildAnswers(GameObject& quizLayer, QuizManager& quiz) {
  // Pointers to the four named fields let the loop fill them by index; the order here ties answer
  // 0 to answerAText and answer 3 to answerDText.
  const std::array<engine::Ref<engine::Text>*, QuizManager::answerCount> texts{&quiz.answerAText, &quiz.answerBText,
                                                                               &quiz.answerCText, &quiz.answerDText};
  for (int i = 0; i < QuizManager::answerCount; ++i) {
    engine::Button& button = SceneWidgets::button(quizLayer, "Answer" + std::to_string(i), "button_blue", "",
                                                  {0, answerHeights[i]}, {860, 150});
    engine::Text& answer = SceneWidgets::caption(button, "", 46);
    answer.wordWrap = true;
    *texts[i] = answer;
    // Buttons are appended in index order, so a button's place in the list equals the number that
    // its click passes to answerMultipleChoice.
    quiz.answerButtons.push_back(button.gameObject().getComponent<engine::Image>());
    bindClick(button, quiz, &QuizManager::answerMultipleChoice, i);
  }
  quiz.defaultImage = SceneWidgets::sprite("button_blue");
  quiz.answerImage = SceneWidgets::sprite("button_orange");
  quiz.correctImage = SceneWidgets::sprite("button_green");
  quiz.incorrectImage = SceneWidgets::sprite("button_red");
}

engine::Image& timerBar(GameObject& quizLayer) {
  engine::Image& background =
      ui::createImage(quizLayer, "Timer", SceneWidgets::sprite("pill"), engine::Anchors::center(), {860, 36}, {0, 90});
  background.color = SceneWidgets::pillShade;
  // With stretched anchors the size is relative to the parent: -8 each way makes the fill 852 by
  // 28 inside the 860 by 36 bar, a margin of 4 all round.
  engine::Image& fill =
      SceneWidgets::decoration(background.gameObject(), "Fill", SceneWidgets::sprite("pill"), {-8, -8}, {},
                               engine::Anchors::stretch());
  fill.color = SceneWidgets::gold;
  // A filled image can be drawn in part, which lets the bar run down without being resized.
  fill.type = engine::Image::Type::filled;
  return fill;
}

QuizManager& buildQuiz(GameObject& canvas) {
  GameObject& layer = SceneWidgets::modalLayer(canvas, "Quiz", SceneWidgets::feltGreen);
  auto& bank = layer.addComponent<QuizDB>();
  bank.databaseCSV = readBank();
  auto& quiz = layer.addComponent<QuizManager>();
  quiz.quizDB = bank;
  GameObject& card = SceneWidgets::panel(layer, {960, 560}, {0, 500});
  quiz.questionText = SceneWidgets::label(card, "Question", "", 54, SceneWidgets::ink, {880, 480}, {});
  quiz.timerImage = timerBar(layer);
  buildAnswers(layer, quiz);
  quiz.lowerPanel = resultPanel(layer, "LowerPanel", "Answer before the time runs out", SceneWidgets::pillShade);
  quiz.firstPlace = resultPanel(layer, "FirstPlace", "First place", SceneWidgets::gold);
  quiz.runnerUp = resultPanel(layer, "RunnerUp", "Runner-up", SceneWidgets::softInk);
  return quiz;
}

}  // namespace

std::filesystem::path QuizScene::questionBankPath() {
  return engine::AssetPaths::defaultDirectory() / "Quiz" / "questions.csv";
}

void QuizScene::build(engine::Scene& scene) {
  // The shell object holds just pointers, so it may go out of scope here while the canvases it
  // made stay in the scene.
  const ModeSceneShell shell(scene, "Quiz");
  GameObject& canvas = shell.canvas();
  buildTicket(canvas);
  buildAdvert(canvas);
  QuizManager& quiz = buildQuiz(canvas);
  // The driver sits on the canvas and not on the quiz layer, so it can also notice when that layer
  // is switched off and be ready for the next answer.
  canvas.addComponent<QuizRevealDriver>().quiz = quiz;
}
