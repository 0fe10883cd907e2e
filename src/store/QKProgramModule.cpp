#include "store/QKProgramModule.h"

#include <QFileInfo>

QKProgramModule::QKProgramModule(const char* fileName, QLibrary::LoadHints hints)
    : m_library(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/') +
                QString::fromLatin1(fileName)) {
    m_library.setLoadHints(hints);
}

// Qt's own message for a file that is not there names the last of the names it tried instead.
QString QKProgramModule::Error() const {
    return QFileInfo::exists(m_library.fileName())
               ? m_library.errorString()
               : QStringLiteral("%1 is missing.").arg(m_library.fileName());
}
