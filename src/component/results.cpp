/*
 * Lists the words of a result, celebrates a level that reached full points, and opens a card for a
 * selected row. Once created, the screen stops all sounds, reads the level from the database, runs
 * levelComplete() if it is full, and then hands paketim to the model. The opener must therefore
 * set paketim and veriler before showing it.
 */
#include "results.h"

#include "Alerts/NextLevel.h"
#include "WordKart.h"
#include "main/database/SqLite.h"
#include "main/network/BackendClient.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "records/ViewData.h"
#include "renderer/resultRender.h"
#include "views/Konular.h"

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_words.size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    // Values are worked out by resultRender on each request, so nothing is cached; a row past the
    // end gives an empty value.
    if (!index.isValid() || index.row() >= m_words.size())
        return {};
    const qevObject &word = m_words.at(index.row());
    switch (role) {
    case LabelRole:
        return resultRender::getLabel(word);
    case IconRole:
        return resultRender::getIcon(word);
    case MesajRole:
        return resultRender::getMesaj(word);
    case DecoratorRole:
        return resultRender::getDecorator(word);
    case IconSizeRole:
        return resultRender::iconSize;
    default:
        return {};
    }
}

QHash<int, QByteArray> ResultListModel::roleNames() const
{
    return {{LabelRole, "label"},
            {IconRole, "iconPath"},
            {MesajRole, "mesaj"},
            {DecoratorRole, "decorator"},
            {IconSizeRole, "iconSize"}};
}

void ResultListModel::setWords(QList<qevObject> words)
{
    // The reset makes attached views drop their old indexes and read every row again.
    beginResetModel();
    m_words = std::move(words);
    endResetModel();
}

results::results(QObject *parent) : ScreenComponent(parent) {}

results::~results()
{
    if (m_card)
        m_card->close(true);
}

void results::onCreationComplete()
{
    MakeSound::stopAll();
    if (veriler && veriler->levelobje) {
        // Opening the database sits inside the guard together with the reads and writes that
        // depend on it.
        dbGuard([&] {
            if (!db)
                db = std::make_unique<SqLite>();
            const std::optional<LevelObj> level = db->getLevel(*veriler->levelobje);
            if (level && level->levelpoint >= LevelObj::fullMark)
                levelComplete(*level);
        });
    }
    m_model.setWords(paketim);
}

// Needs db to be open already, which onCreationComplete() sees to.
void results::levelComplete(const LevelObj &level)
{
    auto *popup = new NextLevel(this);
    m_levelComplete = popup;
    popup->setOk(Texts::button("OK")); // the default is Turkish only
    // Captured as a pointer, so the view data must still exist when the pop-up closes.
    ViewData *data = veriler;
    connect(popup, &PopUp::closed, this, [this, data](bool commit) {
        // The navigator is looked up at closing time, and a close without commit pushes nothing.
        if (Navigator *nav = Navigator::of(this); commit && nav)
            nav->push<Konular>(data);
    });
    // Level 3 puts 3 and 4 into the text.
    popup->show(Texts::alert("LEVEL_COMPLATE",
                             {QString::number(level.levelno), QString::number(level.levelno + 1)}));
    db->makeLevelComplated(level);
    const SqLite::OpenedLevel opened = db->addNextLevel(level);
    // Without an objectId the new level is not sent to the back-end.
    if (opened.objectId)
        BackendClient::sendLastLevel(*opened.objectId, opened.levelid); // not awaited
}

void results::container_changeHandler(int index)
{
    if (index < 0 || index >= m_model.words().size() || index == m_selected)
        return;
    m_selected = index;
    Q_EMIT selectedIndexChanged();
    // While a card is open the selection still moves, but the card keeps its word.
    if (m_card)
        return;
    auto *card = new WordKart(this);
    card->veriler = veriler;
    m_card = card;
    connect(card, &PopUp::closed, this, [this, card] {
        // The pointer is cleared before the signal, so that QML reads iswordkartActive as false.
        if (m_card == card)
            m_card = nullptr;
        Q_EMIT wordkartChanged();
    });
    Q_EMIT wordkartChanged();
    card->show(m_model.words().at(index));
}

NextLevel *results::levelCompletePopUp() const
{
    // The QPointer turns null if the pop-up is deleted, so a stale address is never returned.
    return m_levelComplete && m_levelComplete->isOpen() ? m_levelComplete.data() : nullptr;
}

void results::closeWordkard()
{
    if (m_card)
        m_card->close(true);
}
