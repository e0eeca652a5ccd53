#pragma once

namespace quotarium {

class Stockwatch;

// The commission on one deal worth `value` pence under the Stockwatch's
// settings: `commission` percent of the value when commissionIsPercent, else
// `commission` pence whatever the value. Stamp duty is not included.
double dealingCost(const Stockwatch& stockwatch, double value);

}  // namespace quotarium
