/*
 * Collects a mistake report and sends it through BackendClient. The setters keep three ticks and a
 * clipped text; btnSend_clickHandler joins them into one message and hands it over with the
 * parameters that show stored. m_sending is set from then until the client's answer, and decides
 * whether a second click or a late answer counts. Success closes the form with true, while failure
 * leaves it open under a notice.
 */
#include "Report_Form.h"

#include "Alerts/okDialog.h"
#include "main/network/BackendClient.h"
#include "main/network/BackendLimits.h"
#include "platform/Texts.h"

namespace {
// Each phrase ends in a space because composeMessage joins them with nothing between: sound and
// word ticked with the text "x" give "Ses Uyumsuz Kelime Uyumsuz x".
const QString kSound = QStringLiteral("Ses Uyumsuz ");
const QString kImage = QStringLiteral("Resim Uyumsuz ");
const QString kWord = QStringLiteral("Kelime Uyumsuz ");
} // namespace

Report_Form::Report_Form(QObject *parent) : PopUp(parent), m_client(new BackendClient(this))
{
    connect(m_client, &BackendClient::reportCreated, this, &Report_Form::onSent);
    connect(m_client, &BackendClient::failed, this, &Report_Form::onSendFailed);
}

Report_Form::~Report_Form()
{
    // The visual goes first, so that none of its bindings sees the form gone.
    const auto children = findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
    // m_client is left to QObject's destructor, which deletes the remaining children after this
    // body.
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
        message += kSound;
    if (image)
        message += kImage;
    if (word)
        message += kWord;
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

// Room for all three phrases is reserved even when none is ticked, so ticking one after typing
// cannot push the message past the limit. They take 12 + 14 + 15 = 41 characters.
int Report_Form::messageMaxLength()
{
    return BackendLimits::reportMessage - int(kSound.size() + kImage.size() + kWord.size());
}

void Report_Form::setTxtMessage(const QString &typed)
{
    const QString text = BackendLimits::clipped(typed, messageMaxLength());
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT inputChanged();
}

void Report_Form::setSending(bool on)
{
    if (on == m_sending)
        return;
    m_sending = on;
    Q_EMIT sendingChanged();
}

QString Report_Form::sendText() const
{
    return Texts::button(m_sending ? "SENDING" : "SEND");
}

void Report_Form::btnSend_clickHandler()
{
    if (!isOpen() || m_sending)
        return; // one send at a time
    const QString message = composeMessage(m_sound, m_image, m_word, m_text);
    if (message.isEmpty()) {
        // Over the same owner; the form stays open as it was.
        auto *message = new okDialog(this);
        message->setOk(Texts::button("OK")); // in the device's language
        message->show(Texts::alert("ALERT_EMPTY_REPORT"));
        return;
    }
    if (!m_client)
        return;
    BackendClient::Report report;
    report.message = message;
    report.mainlang = m_params.mainLang.eng;
    report.learninglang = m_params.learningLang.eng;
    report.level = m_params.levelObje.levelno;
    report.usermail = m_params.user.email;
    // Sent one higher than soruNo, so 0 goes out as 1.
    report.sira = m_params.soruNo + 1;
    // Set before the call, so an answer that comes during createReport already finds m_sending
    // true and is not dropped.
    setSending(true);
    m_client->createReport(report);
}

void Report_Form::onSent()
{
    if (!m_sending)
        return;
    setSending(false);
    // The form may have been closed meanwhile; then only the sending state is reset.
    if (!isOpen())
        return;
    close(true);
    if (owner())
        owner()->setOpacity(1.0);
}

void Report_Form::onSendFailed(const QString &operation)
{
    // The failed signal names its operation; a failure of another one leaves this send pending.
    if (operation != u"report" || !m_sending)
        return;
    setSending(false);
    if (!isOpen())
        return;
    // Refused (too long, too many) or not delivered: never thanked for. The
    // form keeps what the learner entered.
    auto *message = new okDialog(this);
    message->setOk(Texts::button("OK"));
    message->show(Texts::alert("REPORT_NOT_SENT"));
}

void Report_Form::kapat_clickHandler()
{
    // A send still on its way goes with the form, unthanked.
    close(false);
    if (owner())
        owner()->setOpacity(1.0);
}
