#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include "Services/ShareSheet.h"

namespace services {

// The dialog of the desktop share sheet. It answers once: "Share" runs the share and reports
// its result, "Cancel" reports cancelled, and so does a dialog destroyed with its scene.
class ShareSheetDialog : public engine::Component {
 public:
  // Builds the dialog on a canvas of its own above every other.
  static ShareSheetDialog& open(engine::Scene& scene, const ShareSheet::Content& content,
                                std::function<ShareSheet::Result()> deliver, ShareSheet::Completion completion);

  void confirm();
  void cancel();
  void onDestroy() override;

 private:
  void finish(ShareSheet::Result result);

  std::function<ShareSheet::Result()> deliver_;
  ShareSheet::Completion completion_;
};

}  // namespace services
