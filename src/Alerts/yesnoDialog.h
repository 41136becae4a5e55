#pragma once

#include "platform/PopUp.h"
#include "platform/View.h"

#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A question with a yes and a no button and an optional status picture.
class yesnoDialog : public PopUp {
    Q_OBJECT
    QML_NAMED_ELEMENT(YesnoDialog)
    QML_UNCREATABLE("shown by its owner view")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString _yes READ yes WRITE setYes NOTIFY yesChanged BINDABLE bindableYes)
    Q_PROPERTY(QString _no READ no WRITE setNo NOTIFY noChanged BINDABLE bindableNo)
    // What the buttons show: the opener's texts, or the common yes/no.
    Q_PROPERTY(QString yesText READ yesText NOTIFY yesChanged)
    Q_PROPERTY(QString noText READ noText NOTIFY noChanged)
    // Fixed when the creation completes, from ikon, _yesExists and _noExists.
    Q_PROPERTY(QString picture READ picture NOTIFY layoutChanged)
    Q_PROPERTY(bool yesShown READ yesShown NOTIFY layoutChanged)
    Q_PROPERTY(bool noShown READ noShown NOTIFY layoutChanged)
public:
    explicit yesnoDialog(QObject *opener = nullptr);
    ~yesnoDialog() override;

    // Read once, when the creation completes: set them before show or right
    // after it, in the same handler.
    QString ikon; // "info", "warning" or "question"
    bool _yesExists = true;
    bool _noExists = true;

    QString message() const { return m_message; }
    QString yesText() const;
    QString noText() const;
    QString picture() const { return m_picture; }
    bool yesShown() const { return m_yesShown; }
    bool noShown() const { return m_noShown; }

    void show(const QString &message = {});

    Q_INVOKABLE void yes_clickHandler();
    Q_INVOKABLE void no_clickHandler();

    QString yes() const { return _yes.value(); }
    void setYes(const QString &text) { _yes = text; }
    QBindable<QString> bindableYes() { return &_yes; }
    QString no() const { return _no.value(); }
    void setNo(const QString &text) { _no = text; }
    QBindable<QString> bindableNo() { return &_no; }

    // The picture path of an icon name; empty for an unknown name.
    static QString pictureFor(const QString &ikon);

Q_SIGNALS:
    void messageChanged();
    void yesChanged();
    void noChanged();
    void layoutChanged();

protected:
    qreal widthFraction() const override { return 0.7; }
    qreal heightFraction() const override { return 0.6; }
    bool atTopEdge() const override { return true; }
    void onCreationComplete() override;

private:
    QString m_message;
    QString m_picture;
    bool m_yesShown = true;
    bool m_noShown = true;

public:
    // Button texts; an opener may change them before or after show.
    Q_OBJECT_BINDABLE_PROPERTY(yesnoDialog, QString, _yes, &yesnoDialog::yesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(yesnoDialog, QString, _no, &yesnoDialog::noChanged)
};
