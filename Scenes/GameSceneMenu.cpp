/*
 * Builds the burger menu and the settings screen and binds their buttons and switches. The menu
 * button sits on the balance bar and opens a panel with fixed entries plus a row of spare buttons
 * that BurgerMenu can label and show. SettingsScreen receives a reference to each control it has
 * to read or update, and the controls report back to it through bindings. buildMenu needs the
 * balance bar, while linkMenu also needs the hub and the next-game button.
 */
#include <array>
#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Source/CircularToggle.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/BurgerButton.h"
#include "Source/UI/BurgerMenu.h"
#include "Source/UI/SettingsScreen.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;
using engine::bindToggle;
using engine::ClickBinding;

// Enough for the entries the server offers today, with room for one more.
constexpr int menuEntryButtons = 4;
constexpr float menuPanelWidth = 640;
constexpr Vector2 menuEntrySize{520, 120};
// Entries are 120 high, so a step of 140 leaves 20 between them.
constexpr float menuEntryStep = 140;
constexpr float menuFirstEntryY = 400;
// Below the prize wheel's icon and its countdown at the top right, which it would half cover.
constexpr Vector2 menuPanelSize{menuPanelWidth, 1380};
constexpr float menuPanelY = -110;

// A name serves both as the toggle's object name and, after tableskin_, as its sprite's name, so
// both must change together.
constexpr std::array<const char*, 4> tableSkins{"meadow", "wood", "ocean", "dusk"};
// Matched by position with the labels below: 0 reads Off and 7 reads 7 s. Both arrays need the
// same length and order.
constexpr std::array<std::int32_t, 5> hintDelays{0, 3, 7, 15, 30};
constexpr std::array<const char*, 5> hintDelayLabels{"Off", "3 s", "7 s", "15 s", "30 s"};

// Hands the buttons whose clicks are bound later back to buildMenu. The members are plain
// references, so use them at once and keep engine::Ref for anything stored.
struct MenuParts {
  BurgerMenu& menu;
  engine::Button& newGame;
  engine::Button& settings;
  engine::Button& testMode;
};

MenuParts menuScreen(GameObject& canvas, BurgerButton& burgerButton) {
  GameObject& screen = SceneWidgets::modalLayer(canvas, "BurgerMenu");
  screen.setActive(false);
  // Anchored to the right edge: the centre is 340 inside it and the panel 640 wide, which leaves a
  // margin of 20.
  engine::Image& panel = ui::createImage(screen, "Panel", SceneWidgets::sprite("panel"), Anchors::right(),
                                         menuPanelSize, {-menuPanelWidth / 2 - 20, menuPanelY});
  GameObject& card = panel.gameObject();
  SceneWidgets::label(card, "Title", "Menu", 64, SceneWidgets::ink, {500, 90}, {0, 590});
  bindClick(SceneWidgets::closeButton(card), burgerButton, &BurgerButton::hideBurgerMenu);

  auto& menu = screen.addComponent<BurgerMenu>();
  engine::Button& newGame = SceneWidgets::button(card, "NewGameButton", "button_green", "New game", {0, menuFirstEntryY},
                                                 menuEntrySize);
  engine::Button& settings = SceneWidgets::button(card, "SettingsButton", "button_blue", "Settings",
                                                  {0, menuFirstEntryY - menuEntryStep}, menuEntrySize);
  for (int i = 0; i < menuEntryButtons; ++i) {
    // Slots 0 and 1 belong to New game and Settings, so spare entries start at the third: 120,
    // -20, -160 and -300. The last ends at -360, well above the test button, whose top is at -525.
    const float y = menuFirstEntryY - menuEntryStep * static_cast<float>(i + 2);
    engine::Button& entry = SceneWidgets::button(card, "MenuEntry" + std::to_string(i), "button_orange", "", {0, y},
                                                 menuEntrySize);
    // Buttons and titles are filled in step, so the same index means the same entry in both lists.
    menu.buttons.emplace_back(entry);
    menu.buttonTitles.emplace_back(SceneWidgets::caption(entry, "", 46));
    // Spare entries stay hidden until there is an option to show in them.
    entry.gameObject().setActive(false);
    const engine::Ref<BurgerMenu> target(menu);
    // Captures the index by value, since the loop variable changes, and passes it on to
    // pressOption. The subscription is kept by a component on the entry, so it goes when the
    // button goes.
    entry.gameObject().addComponent<ClickBinding>().subscription = entry.onClick.subscribe([target, i] {
      if (target) target->pressOption(i);
    });
  }
  engine::Button& testMode = SceneWidgets::button(card, "TestModeButton", "button_grey", "Test mode", {0, -570},
                                                  {360, 90});
  burgerButton.burgerMenuScreen = screen;
  // The screen is the whole layer but this is the card alone, so the card can be moved without its
  // backdrop.
  burgerButton.burgerMenuRT = engine::RectTransform::of(card);
  return {menu, newGame, settings, testMode};
}

// A switch on the right of a settings row with its caption on the left; the caption belongs to
// the switch, so that a hidden switch hides its whole row.
engine::Toggle& switchRow(GameObject& card, const std::string& name, const std::string& caption, float y) {
  engine::Toggle& toggle = ui::createToggle(card, name + "Toggle", SceneWidgets::sprite("square"),
                                            SceneWidgets::sprite("icon_check"), Anchors::center(), {90, 90}, {300, y});
  toggle.gameObject().getComponent<engine::Image>()->color = {0.85f, 0.88f, 0.86f, 1};
  // The cast is unchecked and relies on the toggle's graphic being the check mark's Image; another
  // kind of graphic here would be undefined behaviour.
  static_cast<engine::Image*>(toggle.graphic.get())->color = SceneWidgets::feltGreen;
  // Placed relative to the switch at 300, so -420 puts its centre at -120 on the card and its left
  // edge at -380, in line with the hint row's label.
  engine::Text& text =
      SceneWidgets::label(toggle.gameObject(), "Caption", caption, 46, SceneWidgets::ink, {520, 80}, {-420, 0});
  text.alignment = engine::TextAlignment::left;
  return toggle;
}

CircularToggle& hintDelayRow(GameObject& card, float y) {
  engine::Text& text = SceneWidgets::label(card, "HintTimeLabel", "Hint after", 46, SceneWidgets::ink, {520, 80},
                                           {-120, y});
  text.alignment = engine::TextAlignment::left;
  engine::Button& button = SceneWidgets::button(card, "HintTimeButton", "button_blue", "", {260, y}, {220, 100});
  // Added to the button's own object, which lets settingsScreen find the Button again through the
  // cycler and bind its click.
  auto& cycler = button.gameObject().addComponent<CircularToggle>();
  cycler.label = SceneWidgets::caption(button, "", 42);
  // Values and descriptions are copied in the same order, as the cycler shows the description that
  // belongs to the current value.
  cycler.values.assign(hintDelays.begin(), hintDelays.end());
  cycler.descriptions.assign(hintDelayLabels.begin(), hintDelayLabels.end());
  return cycler;
}

GameObject& tableSkinRow(GameObject& card, SettingsScreen& settings, float y) {
  SceneWidgets::label(card, "TableLabel", "Table", 46, SceneWidgets::ink, {800, 70}, {0, y + 130});
  GameObject& group = ui::createRect(card, "TableSkins", Anchors::center(), {840, 150}, {0, y}).gameObject();
  auto& radio = group.addComponent<engine::ToggleGroup>();
  for (std::size_t i = 0; i < tableSkins.size(); ++i) {
    // Gives -315, -105, 105 and 315, with 30 between the 180 wide toggles. The numbers fit four
    // skins: a fifth would land at 525, outside the 840 wide group.
    const float x = -315 + 210 * static_cast<float>(i);
    engine::Toggle& toggle = ui::createToggle(group, tableSkins[i], SceneWidgets::sprite(std::string("tableskin_") + tableSkins[i]),
                                              SceneWidgets::sprite("icon_check"), Anchors::center(), {180, 130}, {x, 0});
    // Off before joining, so that the group does not keep the first one on.
    toggle.setIsOnWithoutNotify(false);
    toggle.setGroup(&radio);
    // Checked references for the callback, in case the screen or the toggle is gone when it runs.
    const engine::Ref<SettingsScreen> target(settings);
    const engine::Ref<engine::Toggle> self(toggle);
    // The new value is ignored and the toggle itself passed on, so toggleTableBG has to ask it
    // whether it was switched on or off.
    toggle.gameObject().addComponent<ClickBinding>().subscription = toggle.onValueChanged.subscribe([target, self](bool) {
      if (target && self) target->toggleTableBG(*self);
    });
  }
  return group;
}

GameObject& communityPanel(GameObject& card, SettingsScreen& settings, float y) {
  // A panel around the single button gives the settings screen one object to show or hide.
  GameObject& panel = ui::createRect(card, "DiscordPanel", Anchors::center(), {800, 130}, {0, y}).gameObject();
  bindClick(SceneWidgets::button(panel, "JoinButton", "button_blue", "Join our community", {}, {700, 120}), settings,
            &SettingsScreen::joinDiscord);
  return panel;
}

SettingsScreen& settingsScreen(GameObject& canvas) {
  GameObject& screen = SceneWidgets::modalLayer(canvas, "SettingsScreen");
  screen.setActive(false);
  // Below the prize wheel's icon and its countdown at the top right, which it would half cover.
  GameObject& card = SceneWidgets::panel(screen, {940, 1340}, {0, -130});
  SceneWidgets::label(card, "Title", "Settings", 64, SceneWidgets::ink, {800, 90}, {0, 565});
  auto& settings = screen.addComponent<SettingsScreen>();
  bindClick(SceneWidgets::closeButton(card), settings, &SettingsScreen::hide);

  // The four switches are 105 apart and 90 high. The field is set first because the binding on the
  // next line reads the toggle back through it.
  settings.soundEnabledToggle = switchRow(card, "Sound", "Sound", 410);
  bindToggle(*settings.soundEnabledToggle, settings, &SettingsScreen::toggleSoundEnabled);
  settings.vibrateEnabledToggle = switchRow(card, "Vibrate", "Vibration", 305);
  bindToggle(*settings.vibrateEnabledToggle, settings, &SettingsScreen::toggleVibrateEnabled);
  settings.notificationsToggle = switchRow(card, "Notifications", "Notifications", 200);
  bindToggle(*settings.notificationsToggle, settings, &SettingsScreen::toggleNotificationsEnabled);
  settings.adTargetingToggle = switchRow(card, "AdTargeting", "Personalised ads", 95);
  bindToggle(*settings.adTargetingToggle, settings, &SettingsScreen::toggleAdTargetingEnabled);
  settings.hintTimeToggle = hintDelayRow(card, -15);
  // The cycler has no click binding of its own; a tap goes to the settings screen, which handles
  // the change of delay.
  bindClick(*settings.hintTimeToggle->gameObject().getComponent<engine::Button>(), settings,
            &SettingsScreen::toggleHintTime);
  settings.tableSkinsGroup = tableSkinRow(card, settings, -240);
  settings.discordPanel = communityPanel(card, settings, -420);
  // This and the player id below stay empty until the settings screen writes them.
  settings.versionText = SceneWidgets::label(card, "Version", "", 32, SceneWidgets::softInk, {800, 50}, {0, -540});
  settings.playfabID = SceneWidgets::label(card, "PlayerId", "", 32, SceneWidgets::softInk, {800, 50}, {0, -590});
  return settings;
}

}  // namespace

void GameSceneBuilder::buildMenu() {
  GameObject& canvas = *canvas_;
  // A child of the balance bar, so it moves and hides together with the bar.
  engine::Button& menuButton = ui::createButton(*balanceBar_, "MenuButton", SceneWidgets::sprite("icon_menu"), "",
                                                Anchors::center(), {96, 96}, {470, 0});
  auto& burgerButton = menuButton.gameObject().addComponent<BurgerButton>();
  bindClick(menuButton, burgerButton, &BurgerButton::press);
  const MenuParts menu = menuScreen(canvas, burgerButton);
  burgerMenu_ = menu.menu;
  burgerButton_ = burgerButton;
  // Must be set before the settings click is bound below, which copies this reference.
  settingsScreen_ = settingsScreen(canvas);
  bindClick(menu.newGame, burgerButton, &BurgerButton::startNewGame);
  bindClick(menu.testMode, burgerButton, &BurgerButton::testMode);
  const engine::Ref<BurgerButton> opener(burgerButton);
  const engine::Ref<SettingsScreen> settings(settingsScreen_);
  // One tap has to reach two objects, so it is subscribed by hand: the menu closes first and the
  // settings open after it. Either step is skipped if its target no longer exists.
  menu.settings.gameObject().addComponent<ClickBinding>().subscription = menu.settings.onClick.subscribe([opener, settings] {
    if (opener) opener->hideBurgerMenu();
    if (settings) settings->show();
  });
}

void GameSceneBuilder::linkMenu() {
  hub_->burgerMenu = burgerMenu_;
  hub_->settingsScreen = settingsScreen_;
  // Next game on the board-won popup runs the same handler as New game in the menu, so a change to
  // startNewGame affects both.
  bindClick(*nextGameButton_, *burgerButton_, &BurgerButton::startNewGame);
}
