#pragma once

#include "calc/Disclosure.h"
#include "platform/core/ProfileFile.h"

#include <QString>
#include <QStringList>

namespace app {

// The last inputs and the AutoCalc preference, kept in "TLWDIni.ini", section "LastValues":
// beside a program run from its own folder (a build, a portable copy); for an installed copy,
// whose program folder holds the installation's marker file "installed", or where the
// program's folder cannot be written, the same file in the user's configuration folder.
struct LastValues {
    double price = 100000;
    double interest = 8.75;
    int term = 30;
    double downPercent = 0;
    QString autoCalc = QStringLiteral("OFF");
};

class Settings {
public:
    // Finds the file once, for every read and write this object makes: the folder that takes
    // it, and of the names that differ only in case, the one file meant.
    explicit Settings(const QString& programDir);

    // Reads the five keys in the order Price, Interest, Term, DownPercent, AutoCalc. A stored
    // number the strict conversion rejects, or one its entry field could not hold, leaves that
    // key at its default and is named in `rejected`; the other keys are read as usual.
    LastValues read(QStringList* rejected = nullptr) const;

    // Each write reaches the file at once; a failure throws platform::ProfileWriteError.
    void writeAutoCalc(const QString& state);
    void save(const LastValues& values); // Price, Interest, Term, DownPercent, AutoCalc

    // The disclosure inputs, in their own section "Disclosure": each fee item's section and
    // finance-charge mark, mortgage insurance, escrow, the rate plan in its text form, the
    // dates and the cash to close. A stored value that cannot be read, or one its field could
    // not hold, keeps its default and is named in `rejected`; a section that is absent gives
    // the defaults.
    calc::DisclosureInputs readDisclosure(QStringList* rejected = nullptr) const;
    void saveDisclosure(const calc::DisclosureInputs& inputs); // one replacement of the file

    // The folder the APR Verification window last opened, saved or exported a file in, kept as
    // key "LastFolder" of section "AprVerification"; empty when none is stored or the stored
    // text is no absolute path. A name with a line break, which one line of the file cannot
    // hold, is written as none.
    QString readAprVerificationFolder() const;
    void writeAprVerificationFolder(const QString& folder);
    // The Compare Offers window's alike, in section "CompareOffers".
    QString readCompareOffersFolder() const;
    void writeCompareOffersFolder(const QString& folder);

    // The general 15-digit number text: 100000, 8.75, 30, 0.
    static QString numberText(double value);
    // Strict conversions: optional blanks, sign, digits, a point and an exponent for a double;
    // a sign and digits for an integer. Anything else, the empty text included, is rejected.
    static bool parseDouble(const QString& text, double* value);
    static bool parseInteger(const QString& text, int* value);

private:
    static QString folder(const QString& programDir);
    QString readLastFolder(const QString& section) const;
    void writeLastFolder(const QString& section, const QString& folder);

    platform::ProfileFile file_;
};

} // namespace app
