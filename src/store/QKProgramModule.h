#pragma once

#include <QLibrary>
#include <QString>

// A part of the program in a library of its own, opened where it is first needed from the folder of the
// running program (in the build tree as where it is installed).
class QKProgramModule final {
public:
    explicit QKProgramModule(const char* fileName, QLibrary::LoadHints hints = {});

    // The module's function of that name; none when the module or the function is missing.
    template <typename Function> Function Resolve(const char* name) {
        return reinterpret_cast<Function>(m_library.resolve(name));
    }
    // Why the module could not be loaded.
    QString Error() const;

private:
    QLibrary m_library;
};
