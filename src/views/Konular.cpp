#include "Konular.h"

#include "Alerts/okDialog.h"
#include "ResetAll.h"
#include "Theme.h"
#include "component/lessons/lessonCart.h"
#include "component/membership/userSettingPanel.h"
#include "giris.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "records/ViewData.h"

#include <QGuiApplication>

int LevelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_levels.size());
}

QVariant LevelListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_levels.size())
        return {};
    // Asked each time a row shows this level, so a reused row is drawn anew;
    // worked out from the stored row, without copying it.
    const LevelObj &level = m_levels.at(index.row());
    switch (role) {
    case LabelRole:
        return lessonRender::getLabel(level);
    case IconRole:
        return lessonRender::getIcon(level);
    case MesajRole:
        return lessonRender::getMesaj(level);
    case DecoratorRole:
        return lessonRender::getDecorator(level);
    case IconSizeRole:
        return m_render.iconSize();
    case RowRole:
        return QVariant::fromValue(LevelRowData{index.row(), m_render.iconSize(), level});
    default:
        return {};
    }
}

QHash<int, QByteArray> LevelListModel::roleNames() const
{
    // Rows read the row alone. Every named role is a property the delegate
    // model builds for the list and looks through for each row it makes.
    return {{RowRole, "row"}};
}

void LevelListModel::setLevels(QList<LevelObj> levels)
{
    beginResetModel();
    m_levels = std::move(levels);
    endResetModel();
}

Konular::Konular(QObject *parent) : View(parent)
{
    // While the list's QML is made, so its first frame need not decode them.
    LevelRowItem::preparePictures(m_model.renderer().iconSize(), qGuiApp->devicePixelRatio());
}
Konular::~Konular() = default;

QList<QFont> Konular::firstFrameFonts()
{
    const Theme theme;
    auto size = [&theme](const char *name) { return theme.property(name).toInt(); };
    return {Fonts::textFont(size("fontTitle"), true),
            Fonts::textFont(size("fontLabel"), true)}; // a row's label
}

void Konular::onCreationComplete()
{
    if (!data || !data->user)
        return;
    m_user = data->user;
    dbGuard([&] {
        m_db = std::make_unique<SqLite>();
        m_mainLang = m_db->getLangByID(m_user->mainlang);
        m_learningLang = data->learnl ? data->learnl : m_db->getLangByID(m_user->learninglang);
        data->learnl = m_learningLang;
        data->mainl = m_mainLang;
        konulariOlustur();
    });
    if (m_learningLang)
        m_lbllang = Device::languageCode() == QStringLiteral("tr") ? m_learningLang->show
                                                                   : m_learningLang->eng;
    Q_EMIT filled();
}

void Konular::konulariOlustur()
{
    const std::optional<LevelObj> active = m_db->getActiveLevel();
    // Rows hold what they show; a tapped row's level is read whole.
    m_model.setLevels(m_learningLang
                          ? m_db->getLevelRows(*m_user, *m_learningLang, lessonRender::showsTitle())
                          : QList<LevelObj>{});
    // The active level may belong to another language: only its number counts.
    const int row = active ? active->levelno - 1 : -1;
    m_selected = row >= 0 && row < m_model.rowCount() ? row : -1;
    Q_EMIT selectedIndexChanged();
}

void Konular::sdcKonular_clickHandler(int row)
{
    if (row < 0 || row >= m_model.rowCount() || !m_db)
        return;
    if (m_selected != row) {
        m_selected = row;
        Q_EMIT selectedIndexChanged();
    }
    const LevelObj &shown = m_model.levels().at(m_selected);
    std::optional<LevelObj> stored;
    dbGuard([&] { stored = m_db->getLevel(shown); });
    const LevelObj level = stored ? *stored : shown;
    m_tapped = level;
    if (level.isopen != 0) {
        auto *card = new lessonCart(this);
        card->veriler = data;
        connect(card, &PopUp::closed, this, &Konular::onLevelCartClosed);
        card->show(level);
        return;
    }
    dbGuard([&] {
        const std::optional<LevelObj> lastOpen = m_db->getlastOpenedLevel(level);
        if (!lastOpen)
            return; // nothing of this language is open: no message
        auto *dialog = new okDialog(this);
        dialog->setOk(Texts::button("OK")); // the default is Turkish only
        dialog->show(Texts::alert("LEVEL_DOSENT_COMPLATE", {QString::number(lastOpen->levelid)}));
    });
}

void Konular::onLevelCartClosed(bool commit)
{
    if (!commit || !m_tapped || !data)
        return;
    // Written together: readers take the level and its number from the same tap.
    data->lessonNo = m_tapped->levelno;
    data->levelobje = m_tapped;
    navigator()->push<giris>(data, Transition::SlideDown);
}

QStringList Konular::menuLabels() const
{
    return {Texts::button("ADD_LANG"), Texts::button("RESET_ALL"), Texts::button("QUIT")};
}

void Konular::onMenuEntry(int index)
{
    switch (index) {
    case 0:
        addLang();
        break;
    case 1:
        resetAll();
        break;
    case 2:
        navigator()->quit();
        break;
    default:
        break;
    }
}

void Konular::addLang()
{
    // The pop-up pushes a new level list itself after a choice, so the list
    // does not listen for its close.
    (new userSettingPanel(this))->show(data);
}

void Konular::resetAll()
{
    ResetAll::ask(this, [this](bool commit) { deleteAllVariables(commit); });
}

void Konular::deleteAllVariables(bool commit)
{
    if (commit)
        ResetAll::deleteDatabaseFolder(this, [this] { m_db.reset(); });
}

bool Konular::backKeyPressed()
{
    navigator()->quit();
    return true;
}
