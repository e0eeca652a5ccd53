#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quotarium {

// `text` with every byte but letters, digits, "-._~" and those of `alsoPlain`
// written as "%XX", as a web address holds it.
std::string percentEncoded(std::string_view text, std::string_view alsoPlain = {});

// `text` with every "%XX" turned back into its byte; none when a "%" is not
// followed by two hexadecimal digits.
std::optional<std::string> percentDecoded(std::string_view text);

}  // namespace quotarium
