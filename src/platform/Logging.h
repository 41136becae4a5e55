#pragma once

#include <QLoggingCategory>

// Traces for a maintainer, silent by default: what the learner is told does
// not change, and a failure a screen absorbs still leaves a line when asked
// for, e.g. QT_LOGGING_RULES="tolvinar.store.debug=true" or "tolvinar.*=true".
Q_DECLARE_LOGGING_CATEGORY(lcStore) // tolvinar.store: the local database
Q_DECLARE_LOGGING_CATEGORY(lcNet)   // tolvinar.net: back-end and content transfers
Q_DECLARE_LOGGING_CATEGORY(lcChat)  // tolvinar.chat: the chat room connection
Q_DECLARE_LOGGING_CATEGORY(lcSound) // tolvinar.sound: playback
