#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// A web page or mail address opened with the desktop's default handler (the browser or
// mail program). Whether the desktop managed to open it is not reported.
struct Link {
    enum Kind { WebPage, MailAddress };
    Kind kind;
    QString address;

    QUrl url() const; // "http://" or "mailto:" in front of the address
    void open() const;
};

// Tests replace the opener to see which addresses would open.
using LinkOpener = std::function<void(const QUrl&)>;
LinkOpener SetLinkOpener(LinkOpener opener);

} // namespace platform
