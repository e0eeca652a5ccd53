#pragma once

#include <functional>
#include <string>
#include <vector>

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
inline constexpr const char* kFinanceQuoteTitle = "Finance::Quote Source";

// The methods of the installed Finance::Quote library; none, with the reason
// in `problem`, when they cannot be listed (the library is not installed).
using FinanceQuoteMethodLister = std::function<std::vector<std::string>(std::string& problem)>;

// "Edit ESI Connection", filled from `connection`; on OK all four values are
// handed back into it and true returned. Nothing is validated here: the
// update checks what it needs.
bool editEsiConnection(FormHost& forms, EsiConnection& connection);

// "Edit HSWT Connection" for the local update file, whose "Browse" button
// picks an HTML file and whose "Finance::Quote" button (when `listMethods`
// is set) writes the address of a Finance::Quote source. On OK the text is
// handed back into `file`.
bool editHswtConnection(FormHost& forms, FileChooser& files, std::string& file,
                        const FinanceQuoteMethodLister& listMethods = {});

// "Finance::Quote Source": the method, chosen from the installed ones (those
// with known London symbols first), the suffix that makes an EPIC the
// method's symbol, and an API key. On OK `address` is the source's address;
// false when cancelled or when the library cannot be asked (the user was told).
bool editFinanceQuoteSource(FormHost& forms, const FinanceQuoteMethodLister& listMethods,
                            std::string& address);

}  // namespace quotarium
