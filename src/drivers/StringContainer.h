// A text that QML follows through its change signal.
#pragma once

#include <QObject>
#include <QString>

class cStringContainer : public QObject
{
    Q_OBJECT

public:
    explicit cStringContainer(const QString& text = QString(), QObject* parent = nullptr);

    const QString& GetText() const { return mText; }
    // Stores the text and signals it, only when it differs.
    void SetText(const QString& text);

    // The process-wide empty container that holders show while they have none of their own.
    static cStringContainer* EmptyContainer();

signals:
    void textChanged(const QString& TextValue);

private:
    QString mText;
};
