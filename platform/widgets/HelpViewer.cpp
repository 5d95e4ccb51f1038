#include "platform/widgets/HelpViewer.h"

#include "platform/widgets/Looks.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace platform {

namespace {

const char* const kHowToUse = QT_TRANSLATE_NOOP("platform::HelpViewer", R"(<h1>How to Use Help</h1>
<p>The help window has two parts. On the right stands the help text; links in it take you to
other topics, and the <b>Back</b> and <b>Forward</b> mouse buttons (or Alt+Left and Alt+Right)
retrace your steps.</p>
<p>On the left stands the keyword index. Type the first letters of a word into the field above
it: the list shows only the topics that contain what you typed. Double-click a topic, or select
it and press Enter, to show it.</p>
<p>Choose <b>Contents</b> from the program's Help menu (or press F1) to return to the start of
the help text. The help window closes with the program.</p>)");

constexpr int kAnchorRole = Qt::UserRole;

} // namespace

HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFile_(helpFile), search_(new QLineEdit),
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
    search_->setClearButtonEnabled(true);
    index_->setObjectName(QStringLiteral("helpIndex"));
    leftLayout->addWidget(label);
    leftLayout->addWidget(search_);
    leftLayout->addWidget(index_);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setOpenExternalLinks(true);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    connect(search_, &QLineEdit::textChanged, this, &HelpViewer::filter);
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* first = index_->currentItem())
            emit index_->itemActivated(first);
    });
    connect(index_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (!loaded_)
            load();
        browser_->scrollToAnchor(item->data(kAnchorRole).toString());
    });
}

bool HelpViewer::load() {
    QFile file(helpFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowInformation(parentWidget(), QApplication::applicationName(),
                        tr("Cannot open the help file %1.\n\nReinstalling the program puts it "
                           "back beside the program.")
                            .arg(helpFile_));
        return false;
    }
    browser_->setHtml(QString::fromUtf8(file.readAll()));
    loaded_ = true;

    // Every heading that carries an anchor is a keyword.
    index_->clear();
    for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0)
            continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QStringList anchors = it.fragment().charFormat().anchorNames();
            if (!anchors.isEmpty()) {
                auto* item = new QListWidgetItem(b.text().trimmed(), index_);
                item->setData(kAnchorRole, anchors.first());
                break;
            }
        }
    }
    index_->sortItems();
    filter(search_->text());
    return true;
}

void HelpViewer::filter(const QString& text) {
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < index_->count(); ++i) {
        QListWidgetItem* item = index_->item(i);
        const bool match = item->text().contains(text.trimmed(), Qt::CaseInsensitive);
        item->setHidden(!match);
        if (match && !first)
            first = item;
    }
    index_->setCurrentItem(first);
}

QStringList HelpViewer::keywords() const {
    QStringList shown;
    for (int i = 0; i < index_->count(); ++i)
        if (!index_->item(i)->isHidden())
            shown << index_->item(i)->text();
    return shown;
}

bool HelpViewer::showContents() {
    if (!load())
        return false;
    browser_->moveCursor(QTextCursor::Start);
    present();
    return true;
}

bool HelpViewer::showSearch() {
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
    raise();
    activateWindow();
}

void HelpViewer::quit() {
    close();
}

} // namespace platform
