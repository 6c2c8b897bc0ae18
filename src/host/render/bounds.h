#pragma once
// Bounds is shared by physics, rendering and navigation: it lives in host/core/bounds.h.
#include "host/core/bounds.h"
