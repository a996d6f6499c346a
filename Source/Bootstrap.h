#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

class ProgressBar;
class UIPrizeWheel;
class UIScreenGameInfo;
class UIServerMessage;
class UIWithdrawScreen;
class UISocialSharing;

// Brings the game scene from a blank loading screen to a playable board, once per load: the
// network, the login, the server's configuration and game status, then hand-over to play.
class Bootstrap : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<ProgressBar> progressBar;
  engine::Ref<UIScreenGameInfo> uiScreenGameInfo;
  engine::Ref<UIServerMessage> uiServerMessage;
  engine::Ref<UIWithdrawScreen> uiWithdrawScreen;
  engine::Ref<UISocialSharing> uiSocialSharing;
  engine::Ref<UIPrizeWheel> uiPrizeWheel;

  Bootstrap();

  void start() override;

  engine::Routine launchProcess();

 private:
  void setProgress(float progress, const char* caption);
  // Asks at once and, until the answer is yes, once a second after logging what it waits for.
  engine::Routine pollEverySecond(std::function<bool()> ready, const char* waitingFor);
};
