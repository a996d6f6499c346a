#pragma once

#include "Engine/Core/Component.h"

// An item of the merge grid; it has no behaviour yet.
class MergeItem : public engine::Component {};
