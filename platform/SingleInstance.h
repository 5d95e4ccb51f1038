#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

// One running instance per user: the first start holds a lock named after the application
// and listens for later starts, which ask it to come to the front and then end. A lock left
// by an instance that crashed is recognised as stale and taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& applicationTitle, QObject* parent = nullptr);
    ~SingleInstance() override;

    bool isFirst() const { return first_; }

    // From a later start: asks the first instance to show itself. Returns whether it heard.
    bool activateFirst(int timeoutMs = 3000);

signals:
    // In the first instance: a later start asked for the main window.
    void activationRequested();

private:
    QString name_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
    bool first_ = false;
};

} // namespace platform
