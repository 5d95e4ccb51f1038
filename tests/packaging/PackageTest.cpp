// The Debian package as `cpack -G DEB` makes it, checked as Debian's tools and a desktop see it:
// lintian, the AppStream validator, the desktop-entry validator, the manual pages, the icons and
// the table tool's bash completion.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    bool started = false;
    int exitCode = -1;
    QString out;
    QString err;
};

Run RunProgram(const QString& program, const QStringList& args, const QString& folder = {},
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
               int waitMs = 300000) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    Run run;
    run.started = p.waitForStarted();
    if (!run.started || !p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished();
        run.err = program + " did not run: " + p.errorString();
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

QString Report(const Run& run) {
    return QStringLiteral("exit %1\n%2\n%3").arg(run.exitCode).arg(run.out, run.err);
}

// The option names a text mentions: "--price", "--format", ...
QSet<QString> OptionsIn(const QString& text) {
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*[a-z]"));
    QSet<QString> found;
    for (auto it = option.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

QStringList Sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lintianFindsNoErrorsOrWarnings();
    void metainfoIsValidWithTheDesktopEntryAndIcons();
    void desktopEntryIsValid();
    void desktopEntrySpeaksSpanish_data();
    void desktopEntrySpeaksSpanish();
    void iconsInEveryHicolorSize_data();
    void iconsInEveryHicolorSize();
    void manPagesFormatWithoutWarnings_data();
    void manPagesFormatWithoutWarnings();
    void tableToolManPageNamesEveryOptionOfItsHelp();
    void windowProgramManPageNamesTheOptionsOfItsHelp();
    void completionOffers_data();
    void completionOffers();
    void completionOffersEveryOptionOfTheHelp();

private:
    QString file(const QString& path) const { return root_ + QLatin1Char('/') + path; }
    QStringList complete(const QStringList& words) const;
    QString tableToolHelp() const;
    QString manSource(const QString& page) const;

    QTemporaryDir dir_;
    QString deb_;
    QString root_; // the package's files, unpacked
};

void PackageTest::initTestCase() {
    QVERIFY(dir_.isValid());
    const Run cpack = RunProgram(QStringLiteral(TALLOWIND_CPACK),
                                 {"-G", "DEB", "-B", dir_.path(), "--config",
                                  QStringLiteral(TALLOWIND_BUILD_DIR "/CPackConfig.cmake")});
    QVERIFY2(cpack.exitCode == 0, qPrintable(Report(cpack)));
    const QStringList debs = QDir(dir_.path()).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(debs, QStringList{"tallowind_1.0.01_amd64.deb"});
    deb_ = dir_.filePath(debs.first());
    root_ = dir_.filePath("root");
    const Run unpack = RunProgram("dpkg-deb", {"-x", deb_, root_});
    QVERIFY2(unpack.exitCode == 0, qPrintable(Report(unpack)));
}

// Every tag lintian still shows at its default levels is an error or a warning.
void PackageTest::lintianFindsNoErrorsOrWarnings() {
    const Run lintian = RunProgram("lintian", {"--no-cfg", "--fail-on", "error,warning", deb_});
    QVERIFY2(lintian.started, "lintian is missing: scripts/setup installs it");
    QVERIFY2(lintian.exitCode == 0, qPrintable(Report(lintian)));
    QVERIFY2(
        !lintian.out.contains(QRegularExpression("^[EW]: ", QRegularExpression::MultilineOption)),
        qPrintable(lintian.out));
}

void PackageTest::metainfoIsValidWithTheDesktopEntryAndIcons() {
    const QString metainfo = file("usr/share/metainfo/example.corvander.tallowind.metainfo.xml");
    QVERIFY(QFileInfo::exists(metainfo));
    // The tree: the metainfo with the desktop entry and the icons it names.
    const Run tree = RunProgram("appstreamcli", {"validate-tree", "--no-net", "--explain", root_});
    QVERIFY2(tree.started, "appstreamcli is missing: scripts/setup installs it");
    QVERIFY2(tree.exitCode == 0, qPrintable(Report(tree)));
    const Run alone = RunProgram("appstreamcli", {"validate", "--no-net", "--explain", metainfo});
    QVERIFY2(alone.exitCode == 0, qPrintable(Report(alone)));
    const QRegularExpression complaint("^\\s*[EW]: ", QRegularExpression::MultilineOption);
    QVERIFY2(!tree.out.contains(complaint) && !alone.out.contains(complaint),
             qPrintable(tree.out + alone.out));
}

void PackageTest::desktopEntryIsValid() {
    const Run check =
        RunProgram("desktop-file-validate", {file("usr/share/applications/tallowind.desktop")});
    if (!check.started)
        QSKIP("desktop-file-validate (Debian's desktop-file-utils) is not installed");
    QVERIFY2(check.exitCode == 0 && check.out.isEmpty() && check.err.isEmpty(),
             qPrintable(Report(check)));
}

void PackageTest::desktopEntrySpeaksSpanish_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("sameAsEnglish"); // a name stays a name
    QTest::newRow("Name") << "Name" << true;
    QTest::newRow("GenericName") << "GenericName" << false;
    QTest::newRow("Comment") << "Comment" << false;
    QTest::newRow("Keywords") << "Keywords" << false;
}

void PackageTest::desktopEntrySpeaksSpanish() {
    QFETCH(QString, key);
    QFETCH(bool, sameAsEnglish);
    QFile entry(file("usr/share/applications/tallowind.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QHash<QString, QString> values;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    const QString english = values.value(key);
    const QString spanish = values.value(key + "[es]");
    QVERIFY(!english.isEmpty());
    QVERIFY2(!spanish.isEmpty(), qPrintable(key + "[es] is missing"));
    QCOMPARE(spanish == english, sameAsEnglish);
}

void PackageTest::iconsInEveryHicolorSize_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

// Drawn from the scalable picture: a dark blue rounded square on a clear margin.
void PackageTest::iconsInEveryHicolorSize() {
    QFETCH(int, size);
    const QString path =
        file(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/tallowind.png").arg(size));
    const QImage icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(icon.pixelColor(size - 1, size - 1).alpha(), 0);
    // Inside the square's left edge, below the line, in the picture's 64-unit frame: x 10, y 40.
    const QColor edge = icon.pixelColor(size * 10 / 64, size * 40 / 64);
    QCOMPARE(edge.alpha(), 255);
    QVERIFY2(qAbs(edge.red() - 0x1d) <= 8 && qAbs(edge.green() - 0x3f) <= 8 &&
                 qAbs(edge.blue() - 0x6e) <= 8,
             qPrintable(edge.name()));
}

void PackageTest::manPagesFormatWithoutWarnings_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("tallowind") << "tallowind";
    QTest::newRow("tallowind-table") << "tallowind-table";
}

void PackageTest::manPagesFormatWithoutWarnings() {
    QFETCH(QString, page);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MANWIDTH", "80");
    env.insert("LC_ALL", "C.UTF-8"); // a locale every system has
    const Run man = RunProgram(
        "man", {"--warnings", "-E", "UTF-8", "-l", file("usr/share/man/man1/" + page + ".1.gz")},
        {}, env);
    QVERIFY2(man.exitCode == 0 && man.err.isEmpty(), qPrintable(Report(man)));
    const QRegularExpression name("^NAME\\s+" + QRegularExpression::escape(page) + "\\s+-\\s",
                                  QRegularExpression::MultilineOption);
    QVERIFY2(man.out.contains(name) && man.out.contains("\nSYNOPSIS\n"), qPrintable(man.out));
}

QString PackageTest::tableToolHelp() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANGUAGE", "en");
    const Run run = RunProgram(file("usr/bin/tallowind-table"), {"--help"}, {}, env);
    return run.exitCode == 0 ? run.out : QString();
}

// The page's own text, its escaped minus signs as the reader sees them.
QString PackageTest::manSource(const QString& page) const {
    const Run gunzip = RunProgram("gzip", {"-dc", file("usr/share/man/man1/" + page + ".1.gz")});
    return QString(gunzip.out).replace("\\-", "-");
}

void PackageTest::tableToolManPageNamesEveryOptionOfItsHelp() {
    const QSet<QString> inHelp = OptionsIn(tableToolHelp());
    QVERIFY(inHelp.contains("--format"));
    QCOMPARE(Sorted(OptionsIn(manSource("tallowind-table"))), Sorted(inHelp));
}

// The window program's page names exactly the options of its --help, which, like --version,
// does its work without a window.
void PackageTest::windowProgramManPageNamesTheOptionsOfItsHelp() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANGUAGE", "en");
    const Run help = RunProgram(file("usr/bin/tallowind"), {"--help"}, {}, env, 30000);
    QVERIFY2(help.exitCode == 0, qPrintable(Report(help)));
    const QSet<QString> inHelp = OptionsIn(help.out);
    QCOMPARE(Sorted(inHelp), (QStringList{"--help", "--version"}));
    QCOMPARE(Sorted(OptionsIn(manSource("tallowind"))), Sorted(inHelp));
    const Run version = RunProgram(file("usr/bin/tallowind"), {"--version"}, {},
                                   QProcessEnvironment::systemEnvironment(), 30000);
    QVERIFY2(version.exitCode == 0 && version.out.contains("1.0.01"), qPrintable(Report(version)));
}

// The completion's answer for a command line whose last word is being completed, in a folder
// holding chart.pdf, loans.csv, notes.txt and the folder sub.
QStringList PackageTest::complete(const QStringList& words) const {
    const QString folder = dir_.filePath("completion");
    QDir().mkpath(folder + "/sub");
    for (const char* name : {"chart.pdf", "loans.csv", "notes.txt"}) {
        QFile f(folder + "/" + name);
        f.open(QIODevice::WriteOnly);
    }
    static const char* const script = R"(
source /usr/share/bash-completion/bash_completion || exit 3
source "$1" || exit 3
shift
function=$(complete -p tallowind-table | sed -nE 's/.*-F ([^ ]+).*/\1/p')
[ -n "$function" ] || exit 4
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMPREPLY=()
"$function" tallowind-table "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
)";
    const Run bash =
        RunProgram("bash",
                   QStringList{"-c", script, "bash",
                               file("usr/share/bash-completion/completions/tallowind-table")} +
                       words,
                   folder);
    if (bash.exitCode != 0)
        return {"failed: " + Report(bash)};
    QStringList offered = bash.out.split('\n', Qt::SkipEmptyParts);
    offered.sort();
    return offered;
}

void PackageTest::completionOffers_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");
    auto row = [](const char* name, const QStringList& words, QStringList offered) {
        offered.sort();
        QTest::newRow(name) << (QStringList{"tallowind-table"} + words) << offered;
    };
    row("option names", {"--fo"}, {"--format"});
    row("option names of the loan and of the flows", {"--f"},
        {"--fees", "--fee", "--fee-step", "--format", "--flows", "--flows-out",
         "--first-payment-date"});
    row("fee items", {"--fee", "p"}, {"points=", "prepaid_interest="});
    row("nothing once a fee item is named", {"--fee", "points=1"}, {});
    row("rate plans", {"--rate-plan", ""}, {"fixed", "steps:", "arm:"});
    row("nothing for an amount of the disclosure", {"--mi-monthly", ""}, {});
    row("contexts of the verdicts", {"--context", "re"}, {"rescission", "refinance_rescission"});
    row("any file, or the standard input, for a flows document", {"--flows", ""},
        {"chart.pdf", "loans.csv", "notes.txt", "sub", "-"});
    row("nothing for a date", {"--closing-date", ""}, {});
    row("formats", {"--format", ""}, {"text", "csv", "json"});
    row("a format after '='", {"--format=j"}, {"json"});
    row("PDF files and folders to write the chart to", {"--pdf", ""}, {"chart.pdf", "sub", "-"});
    row("any file, or the standard input, for a batch", {"--batch", ""},
        {"chart.pdf", "loans.csv", "notes.txt", "sub", "-"});
    row("a file by its beginning", {"--batch", "lo"}, {"loans.csv"});
    row("any file, or the standard input, for a tape", {"--tape", ""},
        {"chart.pdf", "loans.csv", "notes.txt", "sub", "-"});
    row("delimiters, escaped for the shell", {"--delimiter", ""}, {",", "\\;", "\\|"});
    row("nothing for a number", {"--rate", ""}, {});
    row("nothing after a finished option", {"--schedule", "--rate=6"}, {});
}

void PackageTest::completionOffers() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    QCOMPARE(complete(words), offered);
}

void PackageTest::completionOffersEveryOptionOfTheHelp() {
    const QSet<QString> inHelp = OptionsIn(tableToolHelp());
    QVERIFY(inHelp.contains("--format"));
    QCOMPARE(complete({"tallowind-table", "--"}), Sorted(inHelp));
}

QTEST_GUILESS_MAIN(PackageTest)

#include "PackageTest.moc"
