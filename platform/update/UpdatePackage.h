#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace platform {

// A downloaded update in a fresh folder that only this user may enter. The file is written,
// checked and started there, so nobody can swap it between the check and the start; the
// user's own copy is only ever a copy of the checked file.
//
// The folder lies on a file system that lets programs run: the temporary folder, or, where
// that is mounted noexec, the user's cache folder. It holds a note of the process using it
// (this one while downloading, the update once started), so that a later start of the
// program removes what a cut-off download or an ended update left, and nothing still in use.
class UpdatePackage {
public:
    // Whether programs may run from files in `folder`.
    using RunCheck = std::function<bool(const QString& folder)>;
    // False on a file system mounted noexec, or one that cannot be asked.
    static bool AllowsRunning(const QString& folder);
    // Where downloads go, in order of preference: the temporary folder, then the user's cache
    // folder for the program (~/.cache/Tallowind/updates).
    static QStringList DefaultParents();
    // Removes this user's update folders in `parents` whose process has ended (or that name
    // none: a download cut off). Never follows a link.
    static void CleanLeftovers(const QStringList& parents = DefaultParents());

    // Makes the folder in the first of `parents` that lets programs run (a missing one is made
    // first, owner-only) and opens `fileName` in it for writing.
    explicit UpdatePackage(const QString& fileName, const QStringList& parents = DefaultParents(),
                           const RunCheck& allowsRunning = AllowsRunning);
    ~UpdatePackage();
    UpdatePackage(const UpdatePackage&) = delete;
    UpdatePackage& operator=(const UpdatePackage&) = delete;

    // False, with the reason in errorString(), when the folder or the file could not be made.
    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return error_; }
    QFile& file() { return file_; }
    QString filePath() const { return file_.fileName(); }
    QString folder() const;

    // Ends the writing; false when the file could not be written in full.
    bool close();

    // Puts a copy of the file at `path`, replacing what is there only once the whole copy is
    // written (never a partial file; on failure the old file stays as it was).
    bool keepCopyAt(const QString& path);

    // Starts the file with `runParams`: a program (a script or an ELF binary) directly,
    // without a shell, its parameters split as a command line; any other file through the
    // desktop's handler for its type. A started file keeps its folder; one that does not
    // start leaves the reason in errorString() and goes with its folder.
    bool start(const QString& runParams);

private:
    void noteUser(qint64 pid);

    std::unique_ptr<QTemporaryDir> dir_;
    QFile file_;
    QString error_;
};

} // namespace platform
