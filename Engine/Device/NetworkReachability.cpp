/*
 * Keeps one flag and logs only its changes, so repeated reports of one state stay silent.
 */
#include "Engine/Device/NetworkReachability.h"

#include "Engine/Core/Log.h"

namespace engine {

void NetworkReachability::setReachable(bool reachable) {
  if (reachable == reachable_) return;
  reachable_ = reachable;
  Log::info(reachable ? "network: reachable" : "network: not reachable");
}

}  // namespace engine
