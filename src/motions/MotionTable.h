// The motion table: which handler runs for each motion id.
#pragma once

#include "Motion.h"
#include "engine/MotionId.h"

namespace tavik {

/// One row of the motion table; a null handler is a motion that does nothing yet.
struct MotionRow {
    MotionId id;
    MotionHandler handler;
};

/// The handler of a motion id; null for an id outside the table or an empty slot.
MotionHandler motionHandler(MotionId id);

} // namespace tavik
