#pragma once

#include <functional>

class View;

// Reset all, offered by the level list and the level home: asks the
// question, and on yes deletes the database folder and returns the stack to
// its first view, so the start-up runs again with a fresh database. The
// content folders stay.
namespace ResetAll {

// Shows the question over `view`; `onClosed` gets the answer.
void ask(View *view, std::function<void(bool commit)> onClosed);

// The yes answer; it also signs out of Facebook. Nothing happens when the
// folder is missing, and the view stays when the file could not be removed
// (the learner's data is still there). `releaseStore` drops the view's own connection before the
// file goes.
void deleteDatabaseFolder(View *view, const std::function<void()> &releaseStore);

} // namespace ResetAll
