#include "Source/PlayFabHUB.h"

engine::Routine PlayFabHUB::action_get_config(engine::Json currentGameAction) {
  cloudScriptSpecificRevision = getJSONint(currentGameAction, "cloudScriptSpecificRevision", -1);
  hasGameConfig = true;
  showGameInfo = getJSONbool(currentGameAction, "showGameInfo");
  co_await engine::nextFrame();
}
