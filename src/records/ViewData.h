#pragma once

#include "records/records.h"

#include <QString>

#include <optional>

// The one mutable record handed from view to view. It is shared by
// reference: every view of a session holds the same object. Keys other
// than the first three stay absent until a view writes them.
struct ViewData {
    QString mainLink;   // content server base address, ends with "/"
    QString mainFile;   // the application storage folder
    QString mainFolder; // "tavomobile"

    std::optional<UserObj> user;
    std::optional<langObje> mainl;
    std::optional<langObje> learnl;
    std::optional<LevelObj> levelobje;
    std::optional<int> lessonNo;
    std::optional<QString> soruTipi;

    // mainFile/mainFolder, the root of the downloaded content.
    QString contentFolder() const { return mainFile + u'/' + mainFolder; }
};
