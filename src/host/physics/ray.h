#pragma once
// The Ray type is shared with the camera (Camera::ScreenPointToRay): it lives in host/core/ray.h.
#include "host/core/ray.h"
