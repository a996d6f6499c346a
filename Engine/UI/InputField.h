#pragma once

#include <cstddef>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

namespace engine {

// A one-line text entry. A click focuses it; typing goes to the focused field through UIInput;
// Return, a click elsewhere or losing focus ends the edit and emits onEndEdit with the text.
class InputField : public Selectable {
 public:
  // The label that shows the text, and the one shown while the text is empty.
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  // Most UTF-16 units the player can enter; 0 for no limit.
  std::size_t characterLimit = 0;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Emits onValueChanged when the text changes; a set text is not cut to the limit.
  void setText(std::string value);
  void setTextWithoutNotify(std::string value);

  bool isFocused() const { return focused_; }
  void activateInputField();
  // Appends typed or pasted text, cut to the character limit.
  void typeText(std::string_view typed);
  void backspace();
  // Ends an edit in progress: loses focus and emits onEndEdit.
  void endEdit();

  void start() override;
  void onDisable() override;
  // The window losing focus ends an edit, as a click elsewhere does.
  void onApplicationFocus(bool hasFocus) override;

 protected:
  void onPress(const PointerEvent& event) override;

 private:
  void showText() const;

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
