#pragma once

#include <QString>
#include <QTranslator>

// A translation of one text of one class, as a loaded translation file would give it: enough
// to show that a window sets its texts again when the language changes.
class OneTranslation : public QTranslator {
public:
    OneTranslation(const char* context, const char* source, const QString& translation)
        : context_(context), source_(source), translation_(translation) {}

    QString translate(const char* context, const char* source, const char*, int) const override {
        return context_ == QLatin1String(context) && source_ == QLatin1String(source) ? translation_
                                                                                      : QString();
    }
    bool isEmpty() const override { return false; }

private:
    QLatin1String context_;
    QLatin1String source_;
    QString translation_;
};
