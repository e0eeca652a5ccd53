#pragma once

#include "platform/clock.h"

namespace quotarium {

// The machine's local time zone and wall clock.
class SystemClock : public Clock {
public:
    LocalDateTime now() const override;
};

}  // namespace quotarium
