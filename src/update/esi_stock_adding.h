#pragma once

#include <string>

namespace quotarium {

class FormHost;
class Stockwatch;

inline constexpr const char* kAddStockTitle = "Add Stock";
inline constexpr const char* kAddStockLabel = "Epic code for stock to add";

// The ESI request that adds `epic` to the page (always with the page number,
// on the "bronze" path for the Free level).
std::string esiAddStockUrl(const Stockwatch& stockwatch, const std::string& epic,
                           const std::string& esiBase);

// "Add Stock...": asks for an EPIC (capitals, at most 4 characters) and adds an
// unnamed stock with it. Returns whether the watch list changed.
bool addStockCommand(Stockwatch& stockwatch, FormHost& forms);

}  // namespace quotarium
