#pragma once

#include "model/timestamped_log.h"

namespace quotarium {

// The application-wide log of update outcomes: network failures and
// "Successful Session" lines.
using CommsErrorLog = TimestampedLog;

}  // namespace quotarium
