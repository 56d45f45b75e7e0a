// A soft key as a strip: its recall driver and the texts the soft-key manager gives it.
#pragma once

#include "Channel.h"

class cQtSoftKeyRecallDriver;
class cStringContainer;

Q_MOC_INCLUDE("QtSoftKeyRecallDriver.h")

class cSoftKeyChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(cQtSoftKeyRecallDriver* recallDriver READ recallDriver CONSTANT)
    Q_PROPERTY(QString typeString READ typeString NOTIFY typeStringChanged)
    Q_PROPERTY(QString subtypeString READ subtypeString NOTIFY subtypeStringChanged)
    Q_PROPERTY(QString valueString READ valueString NOTIFY valueStringChanged)
    Q_PROPERTY(bool isModified READ isModified NOTIFY isModifiedChanged)

public:
    // The caller holds the data lock.
    cSoftKeyChannel(QObject* parent, int index);
    ~cSoftKeyChannel() override;

    QString shortDesignator() const override { return QStringLiteral("SK") + channelNumberString(); }

    cQtSoftKeyRecallDriver* recallDriver() const { return mRecallDriver; }
    QString typeString() const { return mTypeString; }
    QString subtypeString() const { return mSubtypeString; }
    QString valueString() const;
    bool isModified() const { return mModified; }

    void setTypeString(const QString& text);
    void setSubtypeString(const QString& text);
    // Takes the container (null: the shared empty one) and deletes the one held before.
    void setValueString(cStringContainer* container);
    void setModified(bool modified);

signals:
    void typeStringChanged();
    void subtypeStringChanged();
    void valueStringChanged();
    void isModifiedChanged();

private:
    cQtSoftKeyRecallDriver* mRecallDriver = nullptr;
    QString mTypeString;
    QString mSubtypeString;
    cStringContainer* mValue;
    bool mModified = false;
};
