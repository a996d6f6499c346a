/*
 * Keeps the text and a focus flag, and rewrites the label and hint when either changes. Typing and
 * backspacing both end in setText, which stores and shows the new text before it emits, so
 * listeners read the new value. Focus is recorded here and in UIInput, and both are updated
 * together.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/Engine.h"
#include "Engine/UI/UIInput.h"
#include "Engine/UI/Utf8.h"

namespace engine {

void InputField::start() { showText(); }

void InputField::onDisable() {
  if (focused_) endEdit();
}

void InputField::onApplicationFocus(bool hasFocus) {
  if (!hasFocus) endEdit();
}

void InputField::setText(std::string value) {
  if (value == text_) return;
  setTextWithoutNotify(std::move(value));
  onValueChanged.emit(text_);
}

void InputField::setTextWithoutNotify(std::string value) {
  text_ = std::move(value);
  showText();
}

void InputField::activateInputField() {
  if (focused_) return;
  focused_ = true;
  showText();
  platform<UIInput>().setFocusedInputField(this);
}

void InputField::typeText(std::string_view typed) {
  std::string value = text_ + std::string(typed);
  // Line breaks end an edit rather than enter the field.
  std::erase_if(value, [](char c) { return c == '\n' || c == '\r'; });
  // The limit covers old and typed text together: with 5, "abc" plus "def" becomes "abcde". Typing
  // "g" next yields equal text, so setText emits nothing.
  if (characterLimit > 0) value = Utf8::truncateToUtf16(value, characterLimit);
  setText(std::move(value));
}

void InputField::backspace() { setText(Utf8::dropLast(text_)); }

void InputField::endEdit() {
  if (!focused_) return;
  focused_ = false;
  showText();
  UIInput& input = platform<UIInput>();
  // Another field may hold the focus by now and must keep it.
  if (input.focusedInputField() == this) input.setFocusedInputField(nullptr);
  onEndEdit.emit(text_);
}

void InputField::onPress(const PointerEvent&) { activateInputField(); }

void InputField::showText() const {
  // A caret marks the field that takes the typing.
  if (Text* label = textComponent.get()) label->text = focused_ ? text_ + "|" : text_;
  if (Text* hint = placeholder.get()) hint->setEnabled(text_.empty() && !focused_);
}

}  // namespace engine
