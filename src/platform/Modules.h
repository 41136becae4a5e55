#pragma once

#include <QObject>
#include <QString>

namespace Modules {

// The instance of a plugin module, loaded once and kept: looked for next to
// the executable first (an installed or moved application), then at its
// place in the build. Null, with a warning, when neither loads.
QObject *load(const QString &fileName, const QString &buildPath);

} // namespace Modules

template <class Interface> Interface *loadModule(const QString &fileName, const QString &buildPath)
{
    return qobject_cast<Interface *>(Modules::load(fileName, buildPath));
}
