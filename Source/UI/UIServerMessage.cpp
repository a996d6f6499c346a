/*
 * Serves plain messages and messages with actions from one popup. Showing settles the two callback
 * slots and the cancel button, then present fills in the texts and the icon. accept and cancel
 * empty both slots, close the popup and run the action that was chosen.
 */
#include "Source/UI/UIServerMessage.h"

#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/UI/SpriteLibrary.h"

void UIServerMessage::BootstrapStartup() { instance = this; }

void UIServerMessage::show(std::string title, std::string message, std::optional<std::string> accept,
                           std::optional<std::string> iconName) {
  // A message that arrives while a popup is up is dropped, so that popup keeps its text and its
  // actions.
  if (isShowing()) return;
  // A plain message carries no actions: nothing left by an earlier popup may run or show here.
  callbackAction = {};
  callbackCancel = {};
  showCancelButton(false);
  present(std::move(title), std::move(message), accept, iconName);
}

void UIServerMessage::showWithCallback(std::string title, std::string message, std::optional<std::string> accept,
                                       std::function<void()> callback, std::function<void()> cancelCallback,
                                       std::optional<std::string> iconName) {
  callbackAction = std::move(callback);
  callbackCancel = std::move(cancelCallback);
  // The cancel button appears only when there is a cancel action to run.
  showCancelButton(static_cast<bool>(callbackCancel));
  if (!isShowing()) present(std::move(title), std::move(message), accept, iconName);
}

void UIServerMessage::accept() {
  // Both slots belong to the popup being closed; the action may open the next popup with its own.
  auto action = std::exchange(callbackAction, {});
  callbackCancel = {};
  // Closing comes before the action: a popup opened by the action would otherwise be refused by
  // show as already showing, or be hidden again by this close.
  close();
  if (action) action();
}

void UIServerMessage::cancel() {
  // Mirrors accept: the action is moved out of its slot first, so emptying the slots cannot lose
  // it.
  auto action = std::exchange(callbackCancel, {});
  callbackAction = {};
  close();
  if (action) action();
}

bool UIServerMessage::isShowing() const { return gameObject().activeSelf(); }

void UIServerMessage::showCancelButton(bool show) { cancelButton->setActive(show); }

void UIServerMessage::present(std::string title, std::string message, const std::optional<std::string>& accept,
                              const std::optional<std::string>& iconName) {
  gameObject().setActive(true);
  titleText->text = std::move(title);
  messageText->text = std::move(message);
  acceptText->text = accept.value_or("");
  // Without a label there is no accept button at all, rather than an empty one.
  acceptButton->setActive(accept.has_value());
  showIcon(iconName);
}

void UIServerMessage::showIcon(const std::optional<std::string>& iconName) {
  auto sprite = iconName ? engine::SpriteLibrary::named(*iconName) : nullptr;
  // No icon name and a name that yields no sprite end alike, with the icon hidden and not showing
  // an earlier message's picture.
  icon->gameObject().setActive(sprite != nullptr);
  if (sprite) icon->sprite = std::move(sprite);
}

void UIServerMessage::close() { gameObject().setActive(false); }
