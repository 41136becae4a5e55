#include "Logging.h"

// Warnings pass as before; debug and info lines only when a rule turns them on.
Q_LOGGING_CATEGORY(lcStore, "tolvinar.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNet, "tolvinar.net", QtWarningMsg)
Q_LOGGING_CATEGORY(lcChat, "tolvinar.chat", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSound, "tolvinar.sound", QtWarningMsg)
