#include "Exercise.h"

#include "main/sound/MakeSound.h"

#include <QDir>

Exercise::Exercise(int startCevap, int puan, QObject *parent)
    : ScreenComponent(parent), m_cevap(startCevap), m_puan(puan)
{
}

Exercise::~Exercise() = default;

void Exercise::setCevap(int c)
{
    if (c == m_cevap)
        return;
    m_cevap = c;
    Q_EMIT cevapChanged();
}

void Exercise::setPuan(int p)
{
    if (p == m_puan)
        return;
    m_puan = p;
    Q_EMIT puanChanged();
}

bool Exercise::rightToLeft(const std::optional<langObje> &lang)
{
    return lang && (lang->sortlang == u"arb" || lang->sortlang == u"hb");
}

QString Exercise::fontFamily(const std::optional<langObje> &lang)
{
    return lang && lang->sortlang == u"kr" ? QStringLiteral("gulim") : QStringLiteral("arabicFont");
}

QUrl Exercise::pictureUrl(const QString &path)
{
    if (path.isEmpty())
        return {};
    // The same rules as a sound address: absolute paths are files, ":/x"
    // and shipped names are resources.
    return MakeSound::resolveUrl(path);
}

void Exercise::playSound(const QString &url)
{
    if (url.isEmpty())
        return;
    new MakeSound(url);
    Q_EMIT soundStarted(url);
}
