#include "speech/QKTextScript.h"

#include <QList>
#include <QStringView>

bool QKMostlyChinese(const QString& text) {
    int letters = 0;
    int chinese = 0;
    // Code points, not UTF-16 units: the rarer characters lie beyond the basic plane.
    for (const uint c : QStringView(text).toUcs4()) {
        if (!QChar::isLetter(c))
            continue;
        ++letters;
        if (QChar::script(c) == QChar::Script_Han)
            ++chinese;
    }
    return 2 * chinese > letters;
}
