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
const QString kCompareOffersSection = QStringLiteral("CompareOffers");
const QString kLastFolder = QStringLiteral("LastFolder");
const QString kDisclosureSection = QStringLiteral("Disclosure");
// A rate plan text longer than this is no plan anyone typed.
constexpr qsizetype kMaxRatePlanText = 1000;

const char* MortgageInsuranceKindText(calc::MortgageInsurance::Kind kind) {
    switch (kind) {
    case calc::MortgageInsurance::Kind::Monthly:
        return "monthly";
    case calc::MortgageInsurance::Kind::AnnualRate:
        return "rate";
    case calc::MortgageInsurance::Kind::None:
        break;
    }
    return "none";
}

QString FeeKey(calc::FeeItem item) {
    const std::string_view name = calc::FeeItemName(item);
    return QStringLiteral("Fee_") +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}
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
    return readLastFolder(kAprVerificationSection);
}

void Settings::writeAprVerificationFolder(const QString& folder) {
    writeLastFolder(kAprVerificationSection, folder);
}

QString Settings::readCompareOffersFolder() const {
    return readLastFolder(kCompareOffersSection);
}

void Settings::writeCompareOffersFolder(const QString& folder) {
    writeLastFolder(kCompareOffersSection, folder);
}

QString Settings::readLastFolder(const QString& section) const {
    const QString folder = file_.readString(section, kLastFolder, QString());
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

void Settings::writeLastFolder(const QString& section, const QString& folder) {
    const bool oneLine = !folder.contains(QLatin1Char('\n')) && !folder.contains(QLatin1Char('\r'));
    file_.writeString(section, kLastFolder, oneLine ? folder : QString());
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

calc::DisclosureInputs Settings::readDisclosure(QStringList* rejected) const {
    calc::DisclosureInputs v;
    auto text = [this](const QString& key) {
        return file_.readString(kDisclosureSection, key, QString());
    };
    auto reject = [rejected](const QString& key) {
        if (rejected)
            *rejected << key;
    };
    // An absent key keeps its default quietly; a present one must be a value its field holds.
    auto amount = [&](const char* key, const platform::Picture& picture, double* field) {
        const QString name = QLatin1String(key);
        const QString stored = text(name);
        if (stored.isEmpty())
            return;
        double value = 0;
        if (parseDouble(stored, &value) && value >= 0 && picture.accepts(value))
            *field = value;
        else
            reject(name);
    };

    for (std::size_t i = 0; i < calc::kFeeItems.size(); ++i) {
        const QString key = FeeKey(calc::kFeeItems[i]);
        const QString stored = text(key).trimmed();
        if (stored.isEmpty())
            continue;
        // "A:fc" or "B:nofc", as the table tool's --fee takes them.
        const QStringList parts = stored.split(QLatin1Char(':'));
        const auto section = parts.size() == 2 && parts[0].size() == 1
                                 ? calc::FeeSectionFromLetter(parts[0][0].toLatin1())
                                 : std::nullopt;
        const bool fc = parts.value(1) == QLatin1String("fc");
        if (!section || (!fc && parts.value(1) != QLatin1String("nofc"))) {
            reject(key);
            continue;
        }
        v.treatments[i] = {*section, fc};
    }

    const QString miKind = text(QStringLiteral("MortgageInsurance")).trimmed();
    if (miKind == QLatin1String("monthly"))
        v.mortgageInsurance.kind = calc::MortgageInsurance::Kind::Monthly;
    else if (miKind == QLatin1String("rate"))
        v.mortgageInsurance.kind = calc::MortgageInsurance::Kind::AnnualRate;
    else if (!miKind.isEmpty() && miKind != QLatin1String("none"))
        reject(QStringLiteral("MortgageInsurance"));
    amount("MortgageInsuranceValue",
           v.mortgageInsurance.kind == calc::MortgageInsurance::Kind::AnnualRate ? entry::kPercent
                                                                                 : entry::kMoney,
           &v.mortgageInsurance.value);
    amount("YearlyTaxes", entry::kMoney, &v.escrow.yearlyTaxes);
    amount("YearlyInsurance", entry::kMoney, &v.escrow.yearlyInsurance);

    const QString plan = text(QStringLiteral("RatePlan")).trimmed();
    if (!plan.isEmpty()) {
        try {
            if (plan.size() > kMaxRatePlanText)
                throw calc::DisclosureError("too long");
            v.ratePlan = calc::ParseRatePlan(plan.toStdString());
        } catch (const calc::DisclosureError&) {
            reject(QStringLiteral("RatePlan"));
        }
    }

    auto date = [&](const char* key) -> std::optional<calc::CivilDate> {
        const QString stored = text(QLatin1String(key)).trimmed();
        if (stored.isEmpty())
            return std::nullopt;
        const auto d = calc::ParseIsoDate(stored.toStdString());
        if (!d || *d < calc::kFirstDate || calc::kLastDate < *d)
            reject(QLatin1String(key));
        return d;
    };
    const auto closing = date("ClosingDate");
    const auto first = date("FirstPaymentDate");
    // Both or neither, the first payment after the closing.
    if (closing && first && *closing < *first) {
        v.closingDate = closing;
        v.firstPaymentDate = first;
    } else if (closing || first) {
        reject(QStringLiteral("FirstPaymentDate"));
    }

    amount("Deposit", entry::kMoney, &v.deposit);
    amount("SellerCredits", entry::kMoney, &v.sellerCredits);
    return v;
}

void Settings::saveDisclosure(const calc::DisclosureInputs& v) {
    QList<std::pair<QString, QString>> entries;
    for (std::size_t i = 0; i < calc::kFeeItems.size(); ++i) {
        const calc::FeeTreatment& t = v.treatments[i];
        entries.append(
            {FeeKey(calc::kFeeItems[i]), QLatin1Char(calc::FeeSectionLetter(t.section)) +
                                             QLatin1String(t.financeCharge ? ":fc" : ":nofc")});
    }
    auto iso = [](const std::optional<calc::CivilDate>& d) {
        return d ? QString::fromStdString(calc::IsoDateText(*d)) : QString();
    };
    entries.append(
        {{QStringLiteral("MortgageInsurance"),
          QLatin1String(MortgageInsuranceKindText(v.mortgageInsurance.kind))},
         {QStringLiteral("MortgageInsuranceValue"), numberText(v.mortgageInsurance.value)},
         {QStringLiteral("YearlyTaxes"), numberText(v.escrow.yearlyTaxes)},
         {QStringLiteral("YearlyInsurance"), numberText(v.escrow.yearlyInsurance)},
         {QStringLiteral("RatePlan"), QString::fromStdString(calc::RatePlanText(v.ratePlan))},
         {QStringLiteral("ClosingDate"), iso(v.closingDate)},
         {QStringLiteral("FirstPaymentDate"), iso(v.firstPaymentDate)},
         {QStringLiteral("Deposit"), numberText(v.deposit)},
         {QStringLiteral("SellerCredits"), numberText(v.sellerCredits)}});
    file_.writeStrings(kDisclosureSection, entries);
}

} // namespace app
