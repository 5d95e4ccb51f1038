#pragma once

#include <QtGlobal>

namespace platform {

// The update channel's limits, all in one place.
namespace updatelimits {
inline constexpr qint64 kPageBytes = qint64(1) << 20;       // an update page or a read-me
inline constexpr qint64 kDownloadBytes = qint64(256) << 20; // an update file
inline constexpr qint64 kStallBytes = 1024;    // a transfer moving less in one window fails
inline constexpr int kStallWindowMs = 15000;   // that window
inline constexpr int kCheckDeadlineMs = 30000; // the page check as a whole, redirects included
inline constexpr int kMaxRedirects = 5;        // per request, and redirect entries per check
// A signed page's life: what the signing command gives when told nothing, the longest it
// gives, and how far behind the maker's calendar a user's clock may run without a page
// seeming to be signed for longer than that.
inline constexpr int kPageLifeDays = 90;
inline constexpr int kMaxPageLifeDays = 366;
inline constexpr int kClockSlackDays = 7;
} // namespace updatelimits

} // namespace platform
