#pragma once

#include <string>

namespace quotarium {

// The folder of the running program's executable, where the programs
// installed with it are; "" when the system cannot say.
std::string programFolder();

}  // namespace quotarium
