#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace platform {

// The help window: an HTML help file with a searchable keyword index. The index lists every
// heading that carries an anchor, and the keywords a topic's anchor names in its
// data-keywords attribute, separated by semicolons:
//   <h2><a name="copy" data-keywords="Copy Table; Ctrl+C; clipboard">Copying the table</a></h2>
// The help file is read in the user's language where one is beside the English file (for
// Spanish, tlwd_es.hlp beside tlwd.hlp), else in English. The window stands beside the
// program's windows, not over them; Escape or its Close button closes it, and it closes when
// the program asks it to quit.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    // `helpFile` is the English help file.
    explicit HelpViewer(const QString& helpFile, QWidget* parent = nullptr);

    // Each returns false, after telling the user, when the help file cannot be read.
    bool showContents();
    bool showSearch();   // the keyword index, ready for typing
    bool showHowToUse(); // how to use this help window
    void quit();

    QStringList keywords() const;                    // the index as listed now
    QString fileShown() const { return fileShown_; } // the help file the text comes from
    // The heading of the topic the index or a link in the text went to last, and the text of
    // that topic, its heading and its subtopics included.
    QString topic() const;
    QString topicText() const;

private:
    bool load();
    void present();
    void filter(const QString& text);
    void showAnchor(const QString& anchor);
    QString localFile() const;

    QString helpFile_;
    QString fileShown_;
    bool loaded_ = false;
    bool placed_ = false;
    QHash<QString, int> anchors_; // where each anchor of the text stands
    QLineEdit* search_;
    QListWidget* index_;
    QTextBrowser* browser_;
};

} // namespace platform
