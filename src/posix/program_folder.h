#pragma once

#include <string>

namespace quotarium {

// The folder of the running program's executable, where the programs
// installed with it are; "" when the system cannot say.
std::string programFolder();

// Where the data installed with a program in `programFolder` is (its tips
// file): "share/quotarium" beside the program's folder when that exists, as
// installed (bin/ and share/ under one prefix), else the program's folder
// itself, where a build copies the data. "" for an empty `programFolder`.
std::string dataFolderOf(const std::string& programFolder);

// The data folder of the running program.
std::string programDataFolder();

}  // namespace quotarium
