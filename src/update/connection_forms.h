#pragma once

#include <string>

namespace quotarium {

class FileChooser;
class FormHost;

// The connection details of the ESI service as the forms edit them.
struct EsiConnection {
    std::string page;
    std::string user;
    std::string password;
    int service = 0;  // 0 Silver, 1 Bronze, 2 Free
};

inline constexpr const char* kEsiConnectionTitle = "Edit ESI Connection";
inline constexpr const char* kHswtConnectionTitle = "Edit HSWT Connection";

// "Edit ESI Connection", filled from `connection`; on OK all four values are
// handed back into it and true returned. Nothing is validated here: the
// update checks what it needs.
bool editEsiConnection(FormHost& forms, EsiConnection& connection);

// "Edit HSWT Connection" for the local update file, whose "Browse" button
// picks an HTML file. On OK the text is handed back into `file`.
bool editHswtConnection(FormHost& forms, FileChooser& files, std::string& file);

}  // namespace quotarium
