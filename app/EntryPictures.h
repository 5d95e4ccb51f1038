#pragma once

#include "platform/core/Picture.h"

namespace app {

// The pictures of the main window's numeric fields: what the user can enter in each, and so
// what the settings file may hand to the fields it fills.
namespace entry {

inline const platform::Picture kMoney(QStringLiteral("$#,###,###.##"));
inline const platform::Picture kFees(QStringLiteral("$##,###.##"));
inline const platform::Picture kPercent(QStringLiteral("###.####"));

// The entered fields whose values the settings file keeps.
inline const platform::Picture& kPurchasePrice = kMoney;
inline const platform::Picture& kDownPaymentPercent = kPercent;
inline const platform::Picture kTerm(QStringLiteral("iiiiii"), -32768, 32767);
inline const platform::Picture& kInterest = kPercent;

} // namespace entry

} // namespace app
