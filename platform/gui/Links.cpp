/*
 * Builds a link's URL and opens it through a process-wide Seam: a test's opener receives the URL
 * when set, otherwise the desktop handler does.
 */
#include "platform/gui/Links.h"

#include "platform/core/Seam.h"

#include <QDesktopServices>

#include <utility>

namespace platform {

namespace {

Seam<void(const QUrl&)>& Opener() {
    static Seam<void(const QUrl&)> opener;
    return opener;
}

} // namespace

QUrl Link::url() const {
    return QUrl(QLatin1String(kind == WebPage ? "http://" : "mailto:") + address);
}

void Link::open() const {
    if (Opener())
        Opener()(url());
    else
        QDesktopServices::openUrl(url());
}

// Returns the previous opener so a test can restore it; an empty function brings back the desktop
// handler.
LinkOpener SetLinkOpener(LinkOpener opener) {
    return Opener().replace(std::move(opener));
}

} // namespace platform
