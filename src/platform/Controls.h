#pragma once

#include <QObject>
#include <QString>

// State of the few controls that services drive directly (the level card
// hands its bar and label to the content fetcher). QML binds to them.
class ProgressBar : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
public:
    using QObject::QObject;
    qreal value() const { return m_value; }
    void setValue(qreal v)
    {
        if (qFuzzyCompare(v + 1.0, m_value + 1.0))
            return;
        m_value = v;
        Q_EMIT valueChanged();
    }
Q_SIGNALS:
    void valueChanged();

private:
    qreal m_value = 0.0; // 0 to 100
};

class Label : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString &t)
    {
        if (t == m_text)
            return;
        m_text = t;
        Q_EMIT textChanged();
    }
Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};
