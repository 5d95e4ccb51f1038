#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace platform {

// A downloaded update in a fresh folder that only this user may enter. The file is written,
// checked and started there, so nobody can swap it between the check and the start; the
// user's own copy is only ever a copy of the checked file.
class UpdatePackage {
public:
    // Makes the folder and opens `fileName` in it for writing.
    explicit UpdatePackage(const QString& fileName);
    ~UpdatePackage();
    UpdatePackage(const UpdatePackage&) = delete;
    UpdatePackage& operator=(const UpdatePackage&) = delete;

    // False, with the reason in errorString(), when the folder or the file could not be made.
    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return error_; }
    QFile& file() { return file_; }
    QString filePath() const { return file_.fileName(); }

    // Ends the writing; false when the file could not be written in full.
    bool close();

    // Puts a copy of the file at `path`, replacing what is there only once the whole copy is
    // written (never a partial file; on failure the old file stays as it was).
    bool keepCopyAt(const QString& path);

    // Starts the file with `runParams`: a program (a script or an ELF binary) directly,
    // without a shell, its parameters split as a command line; any other file through the
    // desktop's handler for its type. A started file keeps its folder.
    bool start(const QString& runParams);

private:
    QTemporaryDir dir_;
    QFile file_;
    QString error_;
};

} // namespace platform
