#pragma once

// The user's locale as a window reads it (QLocale::system()), for as long as this object
// lives: the window then takes its money and number forms from `name`, as it would in a
// session started with that locale.

#include <QLocale>
#include <QVariant>
#include <QtCore/private/qlocale_p.h>

class SystemLocale : public QSystemLocale {
public:
    explicit SystemLocale(const QString& name) : locale_(name) {}

    // Nothing of its own: every answer comes from the locale's data.
    QVariant query(QueryType, QVariant) const override { return {}; }
    QLocale fallbackLocale() const override { return locale_; }

private:
    QLocale locale_;
};
