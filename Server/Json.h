#pragma once

#include "Shared/WireJson.h"

namespace server {

using Json = wire::Json;

}  // namespace server
