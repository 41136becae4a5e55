#include "ResultPage.h"

#include "Alerts/NextLevel.h"
#include "component/results.h"
#include "container.h"
#include "giris.h"
#include "main/database/SqLite.h"
#include "main/helper/Math_Helper.h"
#include "main/sound/MakeSound.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"
#include "qev/Animations.h"
#include "records/ViewData.h"

#include <algorithm>

ResultPage::ResultPage(QObject *parent) : View(parent)
{
    elastik.setAmplitude(1.0);
    elastik.setPeriod(0.3);
}

ResultPage::~ResultPage() = default;

void ResultPage::setWrap(QObject *area)
{
    if (m_wrap == area)
        return;
    m_wrap = area;
    Q_EMIT wrapChanged();
}

QString ResultPage::percentText() const
{
    return Texts::button("PERCENT", {QString::number(m_percent)});
}

void ResultPage::onCreationComplete()
{
    if (!data || !data->user || !data->levelobje)
        return; // pushed without its level: nothing to show
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &e) {
        traceDbError(e);
        return;
    }
    dbGuard([&] { m_paket = m_db->getWordsResult(*data); });

    m_results = new results(this);
    m_results->veriler = data;
    m_results->paketim = m_paket;
    navigator()->host()->showComponent(m_results, m_wrap);

    m_learnl = data->learnl;
    std::optional<LevelObj> level;
    dbGuard([&] { level = m_db->getLevel(*data->levelobje); });
    // A row that cannot be read again: show the level as it was handed in.
    const LevelObj &shown = level ? *level : *data->levelobje;

    m_percent = std::min(Math_Helper::yuzdeHesapla(shown.levelpoint, LevelObj::fullMark), 100);
    m_yuzde.setValue(m_percent);
    m_lbllevelpoint.setText(QString::number(std::min(shown.levelpoint, LevelObj::fullMark)));
    m_lblLevel.setText(QStringLiteral("Level ") + QString::number(shown.levelno));
    m_lblrecord.setText(QString::number(shown.record));
    if (m_learnl)
        m_lbllang.setText(Device::languageCode() == QLatin1String("tr") ? m_learnl->show
                                                                        : m_learnl->eng);
    Q_EMIT figuresChanged();
}

void ResultPage::dur_clickHandler(QObject *button)
{
    // The effect plays on while the game is pushed over it.
    (new Animations(this))->elastikEffect(button, elastik);
    navigator()->push<container>(data, Transition::FlipUp);
}

void ResultPage::devam_clickHandler()
{
    delete m_results;
    navigator()->push<giris>(data);
    MakeSound::stopAll();
}

bool ResultPage::backKeyPressed()
{
    if (!m_results)
        return false;
    // The level-complete pop-up has one way on, to the level list; the key
    // takes it rather than leaving for the view below.
    if (NextLevel *done = m_results->levelCompletePopUp()) {
        done->backKeyPressed();
        return true;
    }
    if (m_results->wordkartActive())
        m_results->closeWordkard();
    return false;
}
