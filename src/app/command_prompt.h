#pragma once

#include <string>

namespace quotarium {

// The status-bar prompt shown while the pointer rests on command `id` in a
// menu or on a toolbar button; empty for an unknown id.
std::string commandPrompt(int id);

}  // namespace quotarium
