/*
 * Asks a yes/no question: show opens it, onCreationComplete freezes the picture and the buttons,
 * and a click closes it with true or false, then restores the owner's opacity.
 */
#include "yesnoDialog.h"

#include "platform/Texts.h"

yesnoDialog::yesnoDialog(QObject *parent) : PopUp(parent) {}
yesnoDialog::~yesnoDialog() = default;

// Matches the name exactly: "info" gives "../assets/status/info128.png", while "Info" gives an
// empty string.
QString yesnoDialog::pictureFor(const QString &ikon)
{
    if (ikon == QLatin1String("info") || ikon == QLatin1String("warning") ||
        ikon == QLatin1String("question"))
        return QStringLiteral("../assets/status/") + ikon + QStringLiteral("128.png");
    return {};
}

QString yesnoDialog::yesText() const
{
    const QString text = _yes.value();
    return text.isEmpty() ? Texts::button("YES") : text;
}

QString yesnoDialog::noText() const
{
    const QString text = _no.value();
    return text.isEmpty() ? Texts::button("NO") : text;
}

void yesnoDialog::show(const QString &message)
{
    m_message = message;
    Q_EMIT messageChanged();
    open();
}

// The click handlers test these copies, so changing _yesExists later neither hides the button nor
// blocks its click.
void yesnoDialog::onCreationComplete()
{
    m_picture = pictureFor(ikon);
    m_yesShown = _yesExists;
    m_noShown = _noExists;
    Q_EMIT layoutChanged();
}

void yesnoDialog::yes_clickHandler()
{
    if (!m_yesShown)
        return; // removed from the row
    close(true);
    if (owner())
        owner()->setOpacity(1.0);
}

void yesnoDialog::no_clickHandler()
{
    if (!m_noShown)
        return;
    close(false);
    if (owner())
        owner()->setOpacity(1.0);
}
