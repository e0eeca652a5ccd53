#pragma once

namespace quotarium {

// The FTSE 100 index, carried at the top of every watch list as a
// pseudo-stock.
inline constexpr const char* kFtseEpic = "UKX";
inline constexpr const char* kFtseName = "FTSE 100";

}  // namespace quotarium
