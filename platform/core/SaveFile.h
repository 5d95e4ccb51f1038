#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes `bytes` to the file at `path` as one step: the file holds the new content or, when
// anything fails, what it held before. Returns an empty text on success, otherwise a sentence
// for the user that names the file and the reason.
QString SaveFile(const QString& path, const QByteArray& bytes);

} // namespace platform
