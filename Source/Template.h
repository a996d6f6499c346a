#pragma once

#include "Engine/Core/Component.h"

// A starting point for new behaviour components: no fields, no behaviour.
class Template : public engine::Component {};
