#include "Report_Form.h"

#include "Alerts/okDialog.h"
#include "main/network/BackendClient.h"
#include "platform/Texts.h"

#include <QCoreApplication>

Report_Form::Report_Form(QObject *parent) : PopUp(parent), m_client(new BackendClient(this)) {}

Report_Form::~Report_Form()
{
    // The visual goes first, so that none of its bindings sees the form gone.
    const auto children = findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
    for (QObject *child : children) {
        if (child != m_client)
            delete child;
    }
}

void Report_Form::show(const ReportParams &params)
{
    m_params = params;
    open();
}

QString Report_Form::composeMessage(bool sound, bool image, bool word, const QString &free)
{
    QString message;
    if (sound)
        message += QStringLiteral("Ses Uyumsuz ");
    if (image)
        message += QStringLiteral("Resim Uyumsuz ");
    if (word)
        message += QStringLiteral("Kelime Uyumsuz ");
    message += free;
    return message;
}

void Report_Form::setSoundMistake(bool on)
{
    if (on == m_sound)
        return;
    m_sound = on;
    Q_EMIT inputChanged();
}

void Report_Form::setImageMistake(bool on)
{
    if (on == m_image)
        return;
    m_image = on;
    Q_EMIT inputChanged();
}

void Report_Form::setWordMistake(bool on)
{
    if (on == m_word)
        return;
    m_word = on;
    Q_EMIT inputChanged();
}

void Report_Form::setTxtMessage(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT inputChanged();
}

QString Report_Form::lblTitle() const
{
    return Texts::alert("REPORT_TITLE");
}

QString Report_Form::soundText() const
{
    return Texts::alert("REPORT_SOUND");
}

QString Report_Form::imageText() const
{
    return Texts::alert("REPORT_IMAGE");
}

QString Report_Form::wordText() const
{
    return Texts::alert("REPORT_WORD");
}

QString Report_Form::messageHint() const
{
    return Texts::alert("REPORT_MESSAGE");
}

QString Report_Form::sendText() const
{
    return Texts::button("SEND");
}

QString Report_Form::closeText() const
{
    return Texts::button("CLOSE");
}

void Report_Form::btnSend_clickHandler()
{
    if (!isOpen() || m_sent)
        return;
    const QString message = composeMessage(m_sound, m_image, m_word, m_text);
    if (message.isEmpty()) {
        // Over the same owner; the form stays open as it was.
        auto *message = new okDialog();
        message->setOk(Texts::button("OK")); // in the device's language
        message->show(Texts::alert("ALERT_EMPTY_REPORT"));
        return;
    }
    m_sent = true;
    BackendClient::Report report;
    report.message = message;
    report.mainlang = m_params.mainLang.eng;
    report.learninglang = m_params.learningLang.eng;
    report.level = m_params.levelObje.levelno;
    report.usermail = m_params.user.email;
    report.sira = m_params.soruNo + 1;
    if (m_client) {
        // Not awaited: the client outlives the form until its one answer, and
        // a failed create is reported by its signal, never tried again.
        m_client->setParent(QCoreApplication::instance());
        connect(m_client, &BackendClient::reportCreated, m_client, &QObject::deleteLater);
        connect(m_client, &BackendClient::failed, m_client, &QObject::deleteLater);
        m_client->createReport(report);
    }
    close(true);
    if (owner())
        owner()->setOpacity(1.0);
}

void Report_Form::kapat_clickHandler()
{
    close(false);
    if (owner())
        owner()->setOpacity(1.0);
}
