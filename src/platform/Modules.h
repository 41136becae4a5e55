#pragma once

#include <QObject>
#include <QString>

namespace Modules {

// The instance of a plugin module, loaded once and kept: looked for next to
// the executable first (where the build and an installed or moved
// application put it), then in Qt's library paths (QT_PLUGIN_PATH, or a
// folder the process adds). Null, with a warning, when none loads.
QObject *load(const QString &fileName);

} // namespace Modules

template <class Interface> Interface *loadModule(const QString &fileName)
{
    return qobject_cast<Interface *>(Modules::load(fileName));
}
