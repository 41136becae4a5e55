#pragma once

#include "platform/View.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// A fresh device in a temporary HOME, offscreen unless a platform is named,
// and frames drawn without the offscreen platform's 5 ms wait before each,
// which would hide what a frame costs. Call before QGuiApplication exists;
// keep the folder for the run.
inline std::unique_ptr<QTemporaryDir> prepareFrameBench()
{
    auto home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", home->path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    return home;
}

// The first view of a frame benchmark: a plain page under the one measured.
class BlankView : public View {
public:
    QString uiPath() const override { return QStringLiteral("views/PlaceholderUi.qml"); }
};

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
