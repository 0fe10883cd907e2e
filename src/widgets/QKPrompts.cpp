/*
 * Holds the interface's destructor and the line-break conversion for displayed texts.
 */
#include "widgets/QKPrompts.h"

QKPrompts::~QKPrompts() = default;

QString QKDisplayText(const QString& text) {
    QString shown = text;
    // Pairs go first, or each "\r\n" would end as two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}
