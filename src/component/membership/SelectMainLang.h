/*
 * Keeps the languages on offer, the names QML shows for them and the selected row, and leaves
 * acting on the choice to the OK handler. The three notify signals split list, selection and
 * button, so QML re-reads only the part that changed.
 */
#pragma once

#include "MembershipPanel.h"
#include "records/records.h"

#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Choice of the main language, in which translations are shown.
class SelectMainLang : public MembershipPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the membership view")
    Q_PROPERTY(QStringList lstMainLang READ names NOTIFY listChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(bool btnOKEnabled READ okEnabled NOTIFY okEnabledChanged)
public:
    explicit SelectMainLang(QObject *parent = nullptr);
    ~SelectMainLang() override;

    QList<langObje> languages() const { return m_langs; }
    QStringList names() const { return m_names; }

    int selectedIndex() const { return m_selected; }
    // A tap on a row only selects it; -1 is no selection.
    void setSelectedIndex(int index);
    bool okEnabled() const { return m_okEnabled; }

    Q_INVOKABLE void btnOK_clickHandler();
    // After a failed road the button comes back on, so the learner can try again from this panel.
    void roadFailed() override { setOkEnabled(true); }

Q_SIGNALS:
    void listChanged();
    void selectionChanged();
    void okEnabledChanged();

protected:
    void onCreationComplete() override;

private:
    void setOkEnabled(bool on);

    QList<langObje> m_langs;
    QStringList m_names;
    int m_selected = -1;
    // On from the start; setOkEnabled() is the private way to change it.
    bool m_okEnabled = true;
};
