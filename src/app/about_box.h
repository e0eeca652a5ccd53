#pragma once

#include <string>

namespace quotarium {

class FormHost;

inline constexpr const char* kAboutTitle = "About Quotarium";
inline constexpr const char* kProgramName = "Quotarium";
inline constexpr float kProgramVersion = 2.21f;

// "Version 2.21": the program's version as "%.2f".
std::string versionText();

// "&About Quotarium...": the program's name and version, and "OK".
void showAbout(FormHost& forms);

}  // namespace quotarium
