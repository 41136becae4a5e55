/*
 * Picks the sign-in extension in use and reads the token out of a login result. Without an
 * installed extension, current() hands out one shared object whose begin() returns false.
 */
#include "FacebookSso.h"

namespace {
FacebookSso *g_installed = nullptr;
} // namespace

FacebookSso *FacebookSso::current()
{
    static FacebookSso declining;
    return g_installed ? g_installed : &declining;
}

void FacebookSso::install(FacebookSso *sso)
{
    g_installed = sso;
}

bool FacebookSso::begin(const QString &, const QStringList &)
{
    return false;
}

bool FacebookSso::resultIsAndroid()
{
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}

QString FacebookSso::tokenFromResult(const QString &first, bool android)
{
    if (android)
        return first;
    const qsizetype eq = first.indexOf(u'=');
    if (eq < 0)
        return {};
    qsizetype end = first.size();
    // For "t=abc&e=9", eq is 1 and the nearest stop is "&" at 5, giving "abc".
    for (const QChar stop : {u'=', u'&'}) {
        const qsizetype at = first.indexOf(stop, eq + 1);
        if (at >= 0 && at < end)
            end = at;
    }
    return first.mid(eq + 1, end - eq - 1);
}
