#pragma once

#include <string>
#include <string_view>

namespace quotarium {

// Text as files, addresses and symbols write it: only ASCII letters change
// case, whatever the user's locale, and other bytes (UTF-8 or Windows-1252)
// are left as they are.

char asciiLower(char c);
char asciiUpper(char c);
bool isAsciiDigit(char c);
std::string asciiLowerCase(std::string_view text);
std::string asciiUpperCase(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view start);
bool endsWithIgnoringCase(std::string_view text, std::string_view ending);

// `text` without blanks and tabs at either end.
std::string_view trimmedBlanks(std::string_view text);

}  // namespace quotarium
