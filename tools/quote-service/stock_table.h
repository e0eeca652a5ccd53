#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quotarium::service {

// A share the service quotes: its EPIC, company name and the price level (pence) it
// trades around.
struct Listing {
    std::string epic;
    std::string name;
    double level = 0;
};

// Real London shares at realistic levels, some above 8,192p so that large prices are served.
std::span<const Listing> builtInListings();

// The level (index points) the FTSE 100 trades around.
inline constexpr double kFtseLevel = 9700;

// Whether `text` has the shape of an EPIC: one to four capital letters, digits or points.
bool isEpic(std::string_view text);

// The built-in listing of `epic`, or an invented one: a plausible company name and a level
// between 20p and 5,000p, both fixed by the EPIC alone so that every run invents the same.
Listing listingFor(const std::string& epic);

// A 64-bit FNV-1a hash: stable across runs and platforms, unlike std::hash.
std::uint64_t stableHash(std::string_view text);

}  // namespace quotarium::service
