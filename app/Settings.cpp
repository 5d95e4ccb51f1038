#include "app/Settings.h"

#include "app/EntryPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace app {

namespace {

const QString kSection = QStringLiteral("LastValues");
const QString kAprVerificationSection = QStringLiteral("AprVerification");
const QString kLastFolder = QStringLiteral("LastFolder");
// The name a new file gets; an existing one is found whatever the case of its name.
const QString kFileName = QStringLiteral("TLWDIni.ini");
// Installation puts this file into the program folder; a build or a copy has none.
const QString kInstalledMarker = QStringLiteral("installed");

} // namespace

Settings::Settings(const QString& programDir) : file_(folder(programDir), kFileName) {}

QString Settings::folder(const QString& programDir) {
    // An installed program folder belongs to the package manager, whoever runs the program: a
    // file left there outlives the package. Only a copy run from its own folder (a build, a
    // portable copy) keeps its settings beside itself, whenever a file can be created there,
    // which only trying tells: permissions, read-only mounts and the super-user all play a part.
    const bool installed = QFileInfo::exists(programDir + kInstalledMarker);
    if (!installed) {
        QTemporaryFile probe(programDir + QStringLiteral(".tallowind-XXXXXX"));
        if (probe.open())
            return programDir;
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const bool made = !config.isEmpty() && QDir().mkpath(config);
    // An installed copy has no other place: a write that fails there is reported.
    if (made || installed)
        return QDir(config).absolutePath() + QLatin1Char('/');
    return programDir;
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
    LastValues v;
    // A value its field could not hold is as bad as one that is not a number: a term of a
    // million years would hold the window up for hours, a price of 1e300 would not fit it.
    auto text = [this](const char* key, const char* fallback) {
        return file_.readString(kSection, QLatin1String(key), QLatin1String(fallback));
    };
    auto reject = [rejected](const char* key) {
        if (rejected)
            *rejected << QLatin1String(key);
    };
    auto number = [&](const char* key, const char* fallback, const platform::Picture& picture,
                      double* field) {
        double value = 0;
        if (parseDouble(text(key, fallback), &value) && picture.accepts(value))
            *field = value;
        else
            reject(key);
    };
    number("Price", "100000", entry::kPurchasePrice, &v.price);
    number("Interest", "8.75", entry::kInterest, &v.interest);
    int term = 0;
    if (parseInteger(text("Term", "30"), &term) && entry::kTerm.accepts(term))
        v.term = term;
    else
        reject("Term");
    number("DownPercent", "0.0", entry::kDownPaymentPercent, &v.downPercent);
    v.autoCalc = file_.readString(kSection, QStringLiteral("AutoCalc"), QStringLiteral("OFF"));
    return v;
}

void Settings::writeAutoCalc(const QString& state) {
    file_.writeString(kSection, QStringLiteral("AutoCalc"), state);
}

QString Settings::readAprVerificationFolder() const {
    const QString folder = file_.readString(kAprVerificationSection, kLastFolder, QString());
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

void Settings::writeAprVerificationFolder(const QString& folder) {
    const bool oneLine = !folder.contains(QLatin1Char('\n')) && !folder.contains(QLatin1Char('\r'));
    file_.writeString(kAprVerificationSection, kLastFolder, oneLine ? folder : QString());
}

void Settings::save(const LastValues& v) {
    // One replacement of the file for the five keys: a close or a logout waits for one write
    // reaching the disk, not five.
    file_.writeStrings(kSection, {{QStringLiteral("Price"), numberText(v.price)},
                                  {QStringLiteral("Interest"), numberText(v.interest)},
                                  {QStringLiteral("Term"), numberText(v.term)},
                                  {QStringLiteral("DownPercent"), numberText(v.downPercent)},
                                  {QStringLiteral("AutoCalc"), v.autoCalc}});
}

} // namespace app
