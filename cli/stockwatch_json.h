#pragma once

#include <nlohmann/json.hpp>

namespace quotarium {

class Stockwatch;

// The whole watch list as JSON for programs: every Stockwatch field under its
// own name, each stock with its holding, alerts, notes, graphs and Snapshots
// (newest first, prices as the program reads them), and the file's version.
nlohmann::ordered_json stockwatchToJson(const Stockwatch& stockwatch, float version);

}  // namespace quotarium
