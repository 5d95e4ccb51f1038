#pragma once

// Addresses of the maker's and the product's pages and mail boxes. Web pages are opened with
// "http://" in front, mail addresses with "mailto:".
namespace config {

inline constexpr const char* kMakerName = "Corvander Software, LLC";
inline constexpr const char* kHomePage = "www.corvander.example/";
inline constexpr const char* kProductPage = "www.corvander.example/tallowind/";
inline constexpr const char* kFreewarePage = "www.corvander.example/freeware/";
inline constexpr const char* kSuggestionPage = "www.corvander.example/suggest/";
inline constexpr const char* kSuggestionMail = "tallowind-ideas@corvander.example";
inline constexpr const char* kSupportMail = "tallowind-support@corvander.example";
inline constexpr const char* kProductAPage = "www.corvander.example/loanplanner/";
inline constexpr const char* kProductBPage = "www.corvander.example/breakeven/";

} // namespace config
