#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace platform {

// The help window: an HTML help file with a searchable keyword index built from its headings.
// It stands beside the program's windows, not over them, and closes when the program asks it
// to quit.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& helpFile, QWidget* parent = nullptr);

    // Each returns false, after telling the user, when the help file cannot be read.
    bool showContents();
    bool showSearch();   // the keyword index, ready for typing
    bool showHowToUse(); // how to use this help window
    void quit();

    QStringList keywords() const; // the index as listed now

private:
    bool load();
    void present();
    void filter(const QString& text);

    QString helpFile_;
    bool loaded_ = false;
    bool placed_ = false;
    QLineEdit* search_;
    QListWidget* index_;
    QTextBrowser* browser_;
};

} // namespace platform
