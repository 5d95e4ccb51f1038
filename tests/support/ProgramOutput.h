#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What a program (pdfinfo, pdftotext) writes to its standard output; empty when it does not
// finish within a minute.
inline QString ProgramOutput(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
