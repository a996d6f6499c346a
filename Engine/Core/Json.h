#pragma once

#include "Shared/WireJson.h"

namespace engine {

using Json = wire::Json;

}  // namespace engine
