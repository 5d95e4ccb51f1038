/*
 * Shows an HTML help file in a QTextBrowser beside a filterable keyword index. load() chooses the
 * translated file when one opens, else the English one. It records each anchor's document position
 * in anchors_ and fills the index with anchored headings and data-keywords entries, each item
 * carrying its anchor under kAnchorRole. Typing in the search field calls filter(); activating an
 * item or clicking a same-document link goes through showAnchor(), which moves both the view and
 * the text cursor that topic() and topicText() read. loaded_ says whether the browser holds the
 * help file; showHowToUse() clears it, so the next index or search command reloads.
 */
#include "platform/widgets/HelpViewer.h"

#include "platform/widgets/Looks.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace platform {

namespace {

// QT_TRANSLATE_NOOP only marks the text; showHowToUse() translates it with tr(), whose context is
// this same "platform::HelpViewer".
const char* const kHowToUse = QT_TRANSLATE_NOOP("platform::HelpViewer", R"(<h1>How to Use Help</h1>
<p>The help window has two parts. On the right stands the help text; links in it take you to
other topics, and the <b>Back</b> and <b>Forward</b> mouse buttons (or Alt+Left and Alt+Right)
retrace your steps.</p>
<p>On the left stands the keyword index: the topics, the program's commands and its keys. Type
the first letters of a word into the field above it: the list shows only the keywords that
contain what you typed. Double-click a keyword, or select it and press Enter, to show its
topic.</p>
<p>Choose <b>Contents</b> from the program's Help menu (or press F1) to return to the start of
the help text. Esc or the <b>Close</b> button closes the help window; it also closes with the
program.</p>)");

// The anchor rides on each index item under this role, apart from the text the list shows.
constexpr int kAnchorRole = Qt::UserRole;

// The keywords each anchor of `html` names in its data-keywords attribute, by anchor.
QList<std::pair<QString, QStringList>> AnchorKeywords(const QString& html) {
    // Static, so the patterns compile once; this one matches each opening <a ...> tag in any
    // letter case.
    static const QRegularExpression tag(QStringLiteral("<a\\s[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Reads only double-quoted attribute values: group 1 is the attribute name, group 2 its value.
    static const QRegularExpression attribute(QStringLiteral("([\\w-]+)\\s*=\\s*\"([^\"]*)\""));
    QList<std::pair<QString, QStringList>> found;
    for (auto t = tag.globalMatch(html); t.hasNext();) {
        QString name;
        QStringList keywords;
        // For example, <a name="copy" data-keywords="Copy Table; Ctrl+C"> gives "copy" with "Copy
        // Table" and " Ctrl+C"; the blank is removed later by list() in load().
        for (auto a = attribute.globalMatch(t.next().captured()); a.hasNext();) {
            const auto match = a.next();
            // Lowercased, so NAME and Data-Keywords count as well.
            const QString key = match.captured(1).toLower();
            if (key == QLatin1String("name"))
                name = match.captured(2);
            else if (key == QLatin1String("data-keywords"))
                // The keywords may hold character references (&amp;).
                keywords = QTextDocumentFragment::fromHtml(match.captured(2))
                               .toPlainText()
                               .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        // A tag lacking either a name or any keyword adds nothing.
        if (!name.isEmpty() && !keywords.isEmpty())
            found.append({name, keywords});
    }
    return found;
}

} // namespace

// Qt::Window makes the dialog a top-level window of its own rather than one kept over its parent.
HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent)
    : QDialog(parent, Qt::Window), helpFile_(helpFile), search_(new QLineEdit),
      index_(new QListWidget), browser_(new QTextBrowser) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("%1 Help").arg(QApplication::applicationName()));
    resize(760, 560);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("&Type a keyword:"));
    label->setBuddy(search_);
    search_->setObjectName(QStringLiteral("helpSearch"));
    search_->setAccessibleName(tr("Keyword")); // what it holds, not the label's instruction
    search_->setClearButtonEnabled(true);
    index_->setObjectName(QStringLiteral("helpIndex"));
    index_->setAccessibleName(tr("Keyword index"));
    leftLayout->addWidget(label);
    leftLayout->addWidget(search_);
    leftLayout->addWidget(index_);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setAccessibleName(tr("Help text"));
    // A link with a scheme opens outside; same-document links are handled by the anchorClicked
    // connection below.
    browser_->setOpenExternalLinks(true);

    // Enter belongs to the keyword field and the index, never to the Close button; Escape
    // closes the window as it does a dialog.
    auto* close = new QPushButton(tr("&Close"));
    close->setObjectName(QStringLiteral("btnCloseHelp"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(browser_);
    // Extra width goes to the help text; the index keeps its size.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);

    connect(search_, &QLineEdit::textChanged, this, &HelpViewer::filter);
    // Enter activates the item filter() made current, the exact or first match; when nothing
    // matches there is no current item and Enter does nothing.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* first = index_->currentItem())
            emit index_->itemActivated(first);
    });
    connect(index_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The anchor must be read before load(), which clears the index and so deletes this item.
        const QString anchor = item->data(kAnchorRole).toString();
        // After the How to Use page the browser no longer holds the help file, so the file is read
        // again first.
        if (!loaded_ && !load())
            return;
        showAnchor(anchor);
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only links of the form "#name" (no scheme, no path) are handled here. showAnchor also
        // places the text cursor, which topic() and topicText() read.
        if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
            showAnchor(url.fragment());
    });
}

QString HelpViewer::localFile() const {
    // The translator names the help file of the language: "%1_es.%2" for Spanish.
    const QFileInfo english(helpFile_);
    // Untranslated, "%1.%2" rebuilds the English name itself, which load() recognises by comparing
    // it with helpFile_; a translation "%1_es.%2" turns help.html into help_es.html.
    const QString name = tr("%1.%2", "the help file in this language, beside the English one; "
                                     "%1 is its name without the extension, %2 the extension")
                             .arg(english.completeBaseName(), english.suffix());
    return english.dir().filePath(name);
}

bool HelpViewer::load() {
    // The user's language where its file is beside the English one, else English.
    QFile file(localFile());
    // Falls back to the English file when no translated name exists or the translated file does
    // not open.
    if (file.fileName() == helpFile_ || !file.open(QIODevice::ReadOnly)) {
        file.setFileName(helpFile_);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowInformation(parentWidget(), QApplication::applicationName(),
                            tr("Cannot open the help file %1.\n\nReinstalling the program puts "
                               "it back beside the program.")
                                .arg(helpFile_));
            return false;
        }
    }
    // fileShown() reports whichever of the two files was read.
    fileShown_ = file.fileName();
    const QString html = QString::fromUtf8(file.readAll());
    browser_->setHtml(html);
    loaded_ = true;

    // Every heading that carries an anchor is a keyword.
    index_->clear();
    // Cleared so that anchors of an earlier load do not survive.
    anchors_.clear();
    // Keywords already listed, compared without case: the first anchor to list a keyword keeps it,
    // and headings are listed before data-keywords entries.
    QStringList listed;
    auto list = [this, &listed](const QString& keyword, const QString& anchor) {
        const QString text = keyword.simplified();
        if (text.isEmpty() || listed.contains(text, Qt::CaseInsensitive))
            return;
        listed << text;
        auto* item = new QListWidgetItem(text, index_);
        item->setData(kAnchorRole, anchor);
    };
    // Walks every fragment of every block; a fragment's position is the character position that
    // showAnchor later gives the cursor.
    for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            for (const QString& name : names)
                anchors_.insert(name, it.fragment().position());
            // A heading lists its own text, under its first anchor; further fragments of the same
            // heading are dropped as duplicates.
            if (!names.isEmpty() && b.blockFormat().headingLevel() > 0)
                list(b.text(), names.first());
        }
    }
    // And so is every keyword a topic names.
    for (const auto& [anchor, keywords] : AnchorKeywords(html))
        for (const QString& keyword : keywords)
            if (anchors_.contains(anchor))
                list(keyword, anchor);
    // Sorted by text, then the current search is applied again, so a reload keeps what the user
    // typed.
    index_->sortItems();
    filter(search_->text());
    return true;
}

void HelpViewer::showAnchor(const QString& anchor) {
    const auto at = anchors_.constFind(anchor);
    // An anchor not in the document leaves the view where it is.
    if (at == anchors_.cend())
        return;
    QTextCursor cursor(browser_->document());
    cursor.setPosition(*at);
    // The cursor sets the topic for topic() and topicText(); scrollToAnchor then scrolls the view
    // itself.
    browser_->setTextCursor(cursor);
    browser_->scrollToAnchor(anchor);
}

namespace {

// The heading of the topic `block` belongs to, or an invalid block.
QTextBlock HeadingOf(QTextBlock block) {
    // Steps back to the nearest heading; text before the first heading has none and yields an
    // invalid block.
    while (block.isValid() && block.blockFormat().headingLevel() == 0)
        block = block.previous();
    return block;
}

} // namespace

QString HelpViewer::topic() const {
    const QTextBlock heading = HeadingOf(browser_->textCursor().block());
    return heading.isValid() ? heading.text().simplified() : QString();
}

QString HelpViewer::topicText() const {
    const QTextBlock heading = HeadingOf(browser_->textCursor().block());
    if (!heading.isValid())
        return {};
    // For an h2, the topic runs until the next h2 or h1 and takes in its h3 subtopics.
    const int level = heading.blockFormat().headingLevel();
    QStringList lines{heading.text()};
    for (QTextBlock b = heading.next(); b.isValid(); b = b.next()) {
        const int l = b.blockFormat().headingLevel();
        if (l > 0 && l <= level)
            break;
        lines << b.text();
    }
    return lines.join(QLatin1Char('\n'));
}

void HelpViewer::filter(const QString& text) {
    // The keyword typed in full is the one to show, else the first that contains it.
    const QString wanted = text.simplified();
    QListWidgetItem* first = nullptr;
    QListWidgetItem* exact = nullptr;
    for (int i = 0; i < index_->count(); ++i) {
        QListWidgetItem* item = index_->item(i);
        // Typing "copy" shows "Copy Table" and "Copying"; if "copy" is itself a keyword it becomes
        // current, even when it sorts later.
        const bool match = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!match);
        if (match && !first)
            first = item;
        if (match && !exact && item->text().compare(wanted, Qt::CaseInsensitive) == 0)
            exact = item;
    }
    // Null when nothing matches, which leaves no current item.
    index_->setCurrentItem(exact ? exact : first);
}

QStringList HelpViewer::keywords() const {
    QStringList shown;
    for (int i = 0; i < index_->count(); ++i)
        if (!index_->item(i)->isHidden())
            shown << index_->item(i)->text();
    return shown;
}

bool HelpViewer::showContents() {
    // Always reloads: this drops the How to Use page, rereads the file and rebuilds the index.
    if (!load())
        return false;
    browser_->moveCursor(QTextCursor::Start);
    present();
    return true;
}

bool HelpViewer::showSearch() {
    // Reuses the loaded text, so the topic shown stays put.
    if (!loaded_ && !load())
        return false;
    present();
    search_->setFocus();
    search_->selectAll();
    return true;
}

bool HelpViewer::showHowToUse() {
    browser_->setHtml(tr(kHowToUse));
    loaded_ = false; // the help file comes back with the next command
    present();
    return true;
}

void HelpViewer::present() {
    // The first showing fits the window on the screen; after that it stays where the user
    // puts it.
    if (!placed_) {
        CentreOnScreen(this);
        placed_ = true;
    }
    show();
    // Bring a window that is already open to the front as well.
    raise();
    activateWindow();
}

void HelpViewer::quit() {
    close();
}

} // namespace platform
