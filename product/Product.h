#pragma once

// What is the product's own and the same wherever it shows: its name and version, the maker
// and its addresses, and the texts that more than one part of the program says.

#include "product/Version.h"

namespace product {

// Texts below that the user reads in the user's language are marked with Translatable: the
// translation tools collect them (lupdate reads the mark as QT_TRANSLATE_NOOP), and a place
// that shows one translates it with QCoreApplication::translate(kTextContext, text). Names,
// addresses and the update page's entries are not texts to translate.
inline constexpr const char* kTextContext = "product";
constexpr const char* Translatable(const char* /*context*/, const char* text) {
    return text;
}

inline constexpr const char* kAppTitle = "Tallowind";
inline constexpr const char* kCompileDate = Translatable("product", "April 12, 2000");
inline constexpr const char* kMakerName = "Corvander Software, LLC";

// Addresses of the maker's and the product's pages and mail boxes. Web pages are opened with
// "http://" in front, mail addresses with "mailto:".
inline constexpr const char* kHomePage = "www.corvander.example/";
inline constexpr const char* kProductPage = "www.corvander.example/tallowind/";
inline constexpr const char* kFreewarePage = "www.corvander.example/freeware/";
inline constexpr const char* kSuggestionPage = "www.corvander.example/suggest/";
inline constexpr const char* kSuggestionMail = "tallowind-ideas@corvander.example";
inline constexpr const char* kSupportMail = "tallowind-support@corvander.example";
inline constexpr const char* kProductAPage = "www.corvander.example/loanplanner/";
inline constexpr const char* kProductBPage = "www.corvander.example/breakeven/";

// The About window's texts.
inline constexpr const char* kCopyright = "Copyright \u00a9 2000 Corvander Software, LLC";
inline constexpr const char* kRights = Translatable("product", "All rights reserved.");
inline constexpr const char* kMakerSentence =
    Translatable("product", "Corvander Software, LLC writes small, exact financial calculators "
                            "for home buyers, loan officers and everyone who compares loans.");

// The update-information page; TALLOWIND_UPDATE_URL in the environment points a run elsewhere
// (a test server, a staging site).
inline constexpr const char* kUpdatePage = "https://www.corvander.example/tallowind/update.html";
inline constexpr const char* kUpdatePageVariable = "TALLOWIND_UPDATE_URL";

// The maker's Ed25519 public keys (base64): an update page is taken only when the manifest it
// signs verifies with one of them (see tallowind-sign). The matching secret keys stay with the
// maker. A new key is added here a release before pages are signed with it, and the old one
// removed once no release in use needs it.
inline constexpr const char* kUpdatePublicKeys[] = {
    "x38hQVWDb3HbUQ969u/cZX4nusCAEoeNPqdfWjQ7R/8=",
};

// The chart's title, printed at the top of the page.
inline constexpr const char* kChartTitle =
    Translatable("product", "Chart of Annual Percentage Rates");

// A calculation whose result cannot be determined. Each line break is a line feed followed by
// a carriage return: the message box shows each as one break.
inline constexpr const char* kMathErrorText =
    Translatable("product", "Results of this calculation cannot be determined\n\r"
                            "using the values you have entered.\n\r\n\r"
                            "Please try again with different values.");
// Any other error that reaches the application's handler.
inline constexpr const char* kUnidentifiedError =
    Translatable("product", "An unidentified error has occurred.");

} // namespace product
