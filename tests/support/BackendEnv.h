#pragma once

#include <QString>

// Points this process at the back-end that the "backend" fixture started:
// sets the TOLVINAR_BACKEND_* variables from the env file its start script
// wrote. Returns the master key kept beside it (tests only), or an empty
// text when either file cannot be read.
QString loadBackendEnv(const QString &envFile);
