// One strip list of the channel tray and the strip assignment screen: a desk layer, a custom strip of
// this computer, or a fixed channel bank.
#pragma once

#include "QQmlObjectListModel.h"

#include <QList>
#include <QObject>
#include <QString>

class cChannel;

class cCustomStripType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eCustomStripTypeId typeId READ typeId CONSTANT)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(QQmlObjectListModel<cChannel>* channelList READ channelList WRITE setChannelList NOTIFY channelListChanged)

public:
    enum eCustomStripTypeId { CUSTOM_STRIP = 0, CHANNEL_BANK = 1, LAYER_STRIP = 2, CUSTOM_STRIP_TYPE_MAX = 3 };
    Q_ENUM(eCustomStripTypeId)

    cCustomStripType(QObject* parent, eCustomStripTypeId typeId, int number, const QString& buttonText);
    cCustomStripType(QObject* parent, eCustomStripTypeId typeId, int number, const QString& buttonText,
                     const QList<cChannel*>& channels);

    eCustomStripTypeId typeId() const { return mTypeId; }
    // The strip's number within its family; custom strips are stored under it.
    int Number() const { return mNumber; }
    QString buttonText() const { return mButtonText; }
    void setButtonText(const QString& text);
    QQmlObjectListModel<cChannel>* channelList() const { return mChannelList; }
    // Always announced; the replaced list stays with its owner.
    void setChannelList(QQmlObjectListModel<cChannel>* list);
    // One clear, then one insertion of the given channels.
    void ReplaceChannels(const QList<cChannel*>& channels);

signals:
    void buttonTextChanged();
    void channelListChanged();

private:
    const eCustomStripTypeId mTypeId;
    const int mNumber;
    QString mButtonText;
    QQmlObjectListModel<cChannel>* mChannelList;
};
