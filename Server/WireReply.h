#pragma once

#include "Server/Json.h"

namespace server {

// One answer of the backend as it goes on the wire: the HTTP status and the JSON body.
struct WireReply {
  int status = 200;
  Json body;
};

}  // namespace server
