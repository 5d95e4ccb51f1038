#include "dialogs/TAboutBox.h"

#include "dialogs/Frames.h"
#include "platform/widgets/UrlLabel.h"
#include "product/Product.h"

#include <QCoreApplication>
#include <QLabel>

namespace dialogs {

namespace {

QString productText(const char* text) {
    return QCoreApplication::translate(product::kTextContext, text);
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setFont(platform::ArialPixels(11));
    setFixedSize(332, 324);

    QFrame* panel = dialogs::WhitePanel(this, QRect(5, 5, 323, 290));
    // The picture's lettering in the user's language; names stay as they are.
    auto* image = new dialogs::LetteredPicture(
        QStringLiteral(":/images/product.svg"),
        {
            {QStringLiteral("Corvander Software"), 13, true, QColor(0x1a, 0x9c, 0x8c), {104, 40}},
            {QLatin1String(product::kAppTitle), 38, true, QColor(0x1d, 0x3f, 0x6e), {102, 80}},
            {tr("APR spread tables for mortgage loans"),
             11,
             false,
             QColor(0x55, 0x55, 0x55),
             {104, 100}},
        },
        panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(6, 3, 300, 162); // the labels below draw over its blank foot

    // Positions are within the window; the panel starts at 5,5.
    auto label = [panel](const char* name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QLatin1String(name));
        l->move(left - 5, top - 5);
        l->resize(250, 14);
        return l;
    };
    label("Label2", tr("Version:"), 22, 131);
    lblVersion = label("lblVersion", QString(), 72, 131);
    label("Label3", tr("Compile Date:"), 22, 145);
    lblCompileDate = label("lblCompileDate", QString(), 94, 145);
    lblCopyright = label("lblCopyright", QString(), 22, 159);
    lblRights = label("lblRights", QString(), 22, 173);
    for (QLabel* gray : {lblCopyright, lblRights})
        platform::SetTextColour(gray, Qt::gray);
    QLabel* maker = label("Label4", productText(product::kMakerSentence), 33, 197);
    maker->setGeometry(28, 192, 256, 56);
    maker->setAlignment(Qt::AlignCenter);
    maker->setWordWrap(true);
    QLabel* visit = label("Label1", tr("Visit Corvander' website at:"), 25, 262);
    visit->setGeometry(20, 257, 145, 14);
    visit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* url =
        new platform::UrlLabel({platform::Link::WebPage, QLatin1String(product::kHomePage)}, panel);
    url->setObjectName(QStringLiteral("UrlLabel1"));
    url->setGeometry(175, 257, 130, 14);
    url->setToolTip(tr("Click to visit Corvander Software's website ..."));

    QPushButton* ok = dialogs::OkButton(this, QRect(108, 298, 115, 25), tr(" Close About Window"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TAboutBox::FormShow() {
    setWindowTitle(tr(" About Tallowind, %1").arg(QLatin1String(product::kVersionText)));
    lblVersion->setText(QLatin1String(product::kVersionText));
    lblCompileDate->setText(productText(product::kCompileDate));
    lblCopyright->setText(QString::fromUtf8(product::kCopyright));
    lblRights->setText(productText(product::kRights));
}

} // namespace dialogs
