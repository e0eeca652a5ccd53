#pragma once

#include <string>

namespace quotarium {

class FormHost;
class Stockwatch;
struct UpdateContext;

inline constexpr const char* kAddStockTitle = "Add Stock";
inline constexpr const char* kAddStockLabel = "Epic code for stock to add";

// Asks the ESI service to add `epic` to the watch list's page. The answer is
// not read; a failure is logged and ends only this request.
void esiAddStock(UpdateContext& context, const std::string& epic);

// The ESI request that adds `epic` to the page (always with the page number,
// on the "bronze" path for the Free level).
std::string esiAddStockUrl(const Stockwatch& stockwatch, const std::string& epic,
                           const std::string& esiBase);

// "Add Stock...": asks for an EPIC (capitals, at most 4 characters) and adds an
// unnamed stock with it. Returns whether the watch list changed.
bool addStockCommand(Stockwatch& stockwatch, FormHost& forms);

}  // namespace quotarium
