// Test helper: rewrites one large key of a profile file until it is killed.
#include "platform/core/ProfileFile.h"

#include <QString>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    platform::ProfileFile file(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QString a(300000, QLatin1Char('a'));
    const QString b(300000, QLatin1Char('b'));
    for (unsigned i = 0;; ++i)
        file.writeString(QStringLiteral("S"), QStringLiteral("Blob"), i % 2 ? a : b);
}
