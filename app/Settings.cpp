#include "app/Settings.h"

#include "platform/ProfileFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString kSection = QStringLiteral("LastValues");
// The start-up read and the writes name the file in two cases; ProfileFile finds one file.
const QString kReadName = QStringLiteral("TLWDIni.Ini");
const QString kWriteName = QStringLiteral("TLWDIni.ini");

} // namespace

Settings::Settings(const QString& programDir) : programDir_(programDir) {}

QString Settings::folder() const {
    // Beside the program whenever a file can be created there (a portable copy), which only
    // trying tells: permissions, read-only mounts and the super-user all play a part.
    QTemporaryFile probe(programDir_ + QStringLiteral(".tallowind-XXXXXX"));
    if (probe.open())
        return programDir_;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!config.isEmpty() && QDir().mkpath(config))
        return QDir(config).absolutePath() + QLatin1Char('/');
    return programDir_;
}

QString Settings::numberText(double value) {
    return QString::number(value, 'g', 15);
}

bool Settings::parseDouble(const QString& text, double* value) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!form.match(text).hasMatch())
        return false;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok)
        *value = v;
    return ok;
}

bool Settings::parseInteger(const QString& text, int* value) {
    static const QRegularExpression form(QStringLiteral("^[+-]?\\d+$"));
    if (!form.match(text).hasMatch())
        return false;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

LastValues Settings::read(QStringList* rejected) const {
    const platform::ProfileFile file(folder(), kReadName);
    LastValues v;
    auto number = [&](const char* key, const char* fallback, double* field) {
        const QString text = file.readString(kSection, QLatin1String(key), QLatin1String(fallback));
        if (!parseDouble(text, field) && rejected)
            *rejected << QLatin1String(key);
    };
    number("Price", "100000", &v.price);
    number("Interest", "8.75", &v.interest);
    const QString term = file.readString(kSection, QStringLiteral("Term"), QStringLiteral("30"));
    if (!parseInteger(term, &v.term) && rejected)
        *rejected << QStringLiteral("Term");
    number("DownPercent", "0.0", &v.downPercent);
    v.autoCalc = file.readString(kSection, QStringLiteral("AutoCalc"), QStringLiteral("OFF"));
    return v;
}

void Settings::writeAutoCalc(const QString& state) const {
    platform::ProfileFile(folder(), kWriteName)
        .writeString(kSection, QStringLiteral("AutoCalc"), state);
}

void Settings::save(const LastValues& v) const {
    platform::ProfileFile file(folder(), kWriteName);
    file.writeString(kSection, QStringLiteral("Price"), numberText(v.price));
    file.writeString(kSection, QStringLiteral("Interest"), numberText(v.interest));
    file.writeString(kSection, QStringLiteral("Term"), numberText(v.term));
    file.writeString(kSection, QStringLiteral("DownPercent"), numberText(v.downPercent));
    file.writeString(kSection, QStringLiteral("AutoCalc"), v.autoCalc);
}
