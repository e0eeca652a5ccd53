#pragma once

#include "model/timestamped_log.h"

namespace quotarium {

// The application-wide log of alerts raised by the alert pass.
using AlertLog = TimestampedLog;

}  // namespace quotarium
