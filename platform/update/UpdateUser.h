#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// What the update protocol asks and tells the person at the program: the program's windows
// answer it, and a test can answer it without any window.
class UpdateUser {
public:
    struct SaveChoice {
        QString path;        // empty when the user cancels
        int filterIndex = 0; // the file type chosen
    };

    virtual ~UpdateUser() = default;

    virtual void tell(const QString& text) = 0;
    // A question with Yes and No: true for Yes.
    virtual bool ask(const QString& text) = 0;
    // Where to keep the update, asking before a file is replaced.
    virtual SaveChoice askSavePath(const QString& caption, const QString& proposedPath,
                                   const QStringList& filters) = 0;

    // A transfer is under way until waitEnded(); `cancel` stops it, and progress() follows
    // each read of a download (total 0 when unknown).
    virtual void waitStarted(const QString& text, std::function<void()> cancel) = 0;
    virtual void progress(qint64 received, qint64 total) = 0;
    virtual void waitEnded() = 0;

    // The text of a read-me that matched the signed one.
    virtual void showReadMe(const QString& text) = 0;
};

} // namespace platform
