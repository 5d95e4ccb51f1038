#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// The translation catalogues as the translation tools leave them: every text of the program
// translated, and no translation that loses what the program fills in or the keys it offers.

namespace {

// The text of the element the reader stands on, with the <byte value="xd"/> elements in which
// the tools keep control characters. The texts of <numerusform> children, one per plural form,
// go to `forms`.
QString ReadText(QXmlStreamReader& xml, QStringList* forms = nullptr) {
    QString text;
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            text +=
                QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
            xml.skipCurrentElement();
        } else if (xml.isStartElement() && forms && xml.name() == QLatin1String("numerusform")) {
            *forms << ReadText(xml);
        } else if (xml.isStartElement()) {
            xml.skipCurrentElement();
        }
    }
    return text;
}

// "%1", "%L2", "%n" in the order of their numbers: a translation may move them, not lose, add
// or change one.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d+|n)"));
    QStringList found;
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

// The "&" marks that give a control its access key; "&&" and an "&" before a blank are
// ampersands the user reads.
int AccessKeys(const QString& text) {
    int keys = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&'))
            ++i;
        else if (!text[i + 1].isSpace())
            ++keys;
    }
    return keys;
}

// What is wrong with the messages of a catalogue, one line each; none for a complete one.
// `messages` counts the messages read.
QStringList Problems(const QByteArray& catalogue, int* messages = nullptr) {
    QStringList problems;
    QXmlStreamReader xml(catalogue);
    QString context;
    int count = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = ReadText(xml);
            continue;
        }
        if (xml.name() != QLatin1String("message"))
            continue; // its children come next
        ++count;
        QString source;
        QStringList translations;
        bool unfinished = true; // a message with no translation element at all
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("source")) {
                source = ReadText(xml);
            } else if (xml.name() == QLatin1String("translation")) {
                unfinished =
                    xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                // Either the text itself or one <numerusform> per plural form.
                const QString text = ReadText(xml, &translations);
                if (translations.isEmpty())
                    translations << text;
            } else {
                xml.skipCurrentElement();
            }
        }
        const QString where = QStringLiteral("%1 | %2: ").arg(context, source);
        if (unfinished) {
            problems << where + QStringLiteral("unfinished");
            continue;
        }
        for (const QString& translation : translations) {
            if (translation.trimmed().isEmpty())
                problems << where + QStringLiteral("empty translation");
            else if (Placeholders(translation) != Placeholders(source))
                problems << where + QStringLiteral("placeholders %1 become %2")
                                        .arg(Placeholders(source).join(QLatin1Char(' ')),
                                             Placeholders(translation).join(QLatin1Char(' ')));
            else if (AccessKeys(translation) != AccessKeys(source))
                problems << where + QStringLiteral("%1 access keys become %2")
                                        .arg(AccessKeys(source))
                                        .arg(AccessKeys(translation));
        }
    }
    if (xml.hasError())
        problems << QStringLiteral("not a catalogue: %1").arg(xml.errorString());
    if (messages)
        *messages = count;
    return problems;
}

// A catalogue of one message.
QByteArray OneMessage(const QString& source, const QString& translation) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                          "<TS version=\"2.1\" language=\"es\"><context><name>Test</name>"
                          "<message><source>%1</source>%2</message></context></TS>")
        .arg(source, translation)
        .toUtf8();
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void faultsAreFound_data();
    void faultsAreFound();
    void shippedCataloguesAreComplete_data();
    void shippedCataloguesAreComplete();
};

void CatalogueTest::faultsAreFound_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation"); // the <translation> element
    QTest::addColumn<QString>("problem");     // the end of the one line expected; none if empty
    auto row = [](const char* name, const char* source, const char* translation,
                  const char* problem) {
        QTest::newRow(name) << QString::fromUtf8(source) << QString::fromUtf8(translation)
                            << QString::fromUtf8(problem);
    };
    row("finished", "Page %1 of %2", "<translation>Página %1 de %2</translation>", "");
    row("placeholders moved", "%1 redirects to %2.", "<translation>A %2 redirige %1.</translation>",
        "");
    row("unfinished", "Version:", "<translation type=\"unfinished\">Versión:</translation>",
        "unfinished");
    row("no translation element", "Version:", "", "unfinished");
    row("empty", "Version:", "<translation></translation>", "empty translation");
    row("blank", "Version:", "<translation>  </translation>", "empty translation");
    row("placeholder dropped", "Page %1 of %2", "<translation>Página %1</translation>",
        "placeholders %1 %2 become %1");
    row("placeholder added", "Page %1", "<translation>Página %1 de %2</translation>",
        "placeholders %1 become %1 %2");
    row("localised number made plain", "%L1 bytes", "<translation>%1 bytes</translation>",
        "placeholders %L1 become %1");
    row("access key dropped", " &amp;Close", "<translation> Cerrar</translation>",
        "1 access keys become 0");
    row("access key added", "Close", "<translation>&amp;Cerrar</translation>",
        "0 access keys become 1");
    row("ampersand read as such", "Principal &amp; Interest",
        "<translation>Capital e intereses</translation>", "");
    row("doubled ampersand read as such", "Q&amp;&amp;A", "<translation>P&amp;&amp;R</translation>",
        "");
    row("plural forms", "%n Years",
        "<translation><numerusform>%n año</numerusform><numerusform>%n años</numerusform>"
        "</translation>",
        "");
    row("plural form empty", "%n Years",
        "<translation><numerusform>%n año</numerusform><numerusform></numerusform>"
        "</translation>",
        "empty translation");
    row("control characters read", "Failed:<byte value=\"xd\"/>\n%1",
        "<translation>Falló:<byte value=\"xd\"/>\n%1</translation>", "");
}

void CatalogueTest::faultsAreFound() {
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QString, problem);
    const QStringList problems = Problems(OneMessage(source, translation));
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().endsWith(problem), qPrintable(problems.first()));
    }
}

void CatalogueTest::shippedCataloguesAreComplete_data() {
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(TALLOWIND_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.ts")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

void CatalogueTest::shippedCataloguesAreComplete() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    int messages = 0;
    const QStringList problems = Problems(file.readAll(), &messages);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(messages > 100); // the program's texts, not an empty file
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "CatalogueTest.moc"
