#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Services/WebRequest.h"
#include "Services/WebResponse.h"
#include "Source/SDPlayerData.h"
#include "Source/SDPlayerInventory.h"

// A client of the outside token service: when it starts it looks the player up by the unique
// id, reads the player record and the token inventory and then the details of every token,
// one request at a time, showing its progress in the status text. The service's host and API
// key are settings of the build; the key goes only into the "x-api-key" header.
class StardustController : public engine::Component {
 public:
  using Callback = void (StardustController::*)(const services::WebRequest& request,
                                                const services::WebResponse& response);

  SDPlayerData playerData;
  SDPlayerInventory playerInventory;
  engine::Ref<engine::Text> serverText;
  engine::Ref<engine::Text> playerNameText;
  engine::Ref<engine::Image> playerRawImage;
  std::string privateKey;
  std::string playerID;
  std::string tokenServiceHost;

  StardustController();

  // Takes the host, the key and the player id from the build settings.
  void awake() override;
  void start() override;

  services::WebRequest SDGetRequest(const std::string& requestURL, Callback callback);
  services::WebRequest SDPostRequest(const std::string& requestURL, Callback callback);
  void openLootBox();
  void OnRequestFinished(const services::WebRequest& request, const services::WebResponse& response);
  engine::Routine refreshPlayerImage();
  engine::Routine createNewPlayer();
  // Kept for scene buttons; the service has no such requests yet.
  void getPlayerInventory();
  void loginPlayer();
  void mergeTokens();
  void rollDice();

  // The lookup chain, each step the completion of the one before.
  void authenticatePlayerFromUniqueId();
  void authenticatePlayerFromUniqueId_Finished(const services::WebRequest& request,
                                               const services::WebResponse& response);
  void authenticatePlayerFromPlayerId_Finished(const services::WebRequest& request,
                                               const services::WebResponse& response);
  void getPlayerInventory_Finished(const services::WebRequest& request, const services::WebResponse& response);
  void getInventoryTokens_Finished(const services::WebRequest& request, const services::WebResponse& response);

  // "[", the token ids separated by ",", "]".
  static std::string tokenIdList(const SDPlayerInventory& inventory);

 private:
  std::string baseAddress() const;
  services::WebRequest send(services::WebRequest request, Callback callback);
  // Logs the body of a success; logs why and answers false otherwise.
  bool succeeded(const services::WebRequest& request, const services::WebResponse& response) const;
  void setStatus(const std::string& text);
  // Reads into a copy, so a body that does not fit leaves the record as it was.
  template <class Record>
  bool readInto(Record& record, const engine::Json& object, const char* what);
};
