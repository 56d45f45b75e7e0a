// One row of an I/O patch grid: a socket, a channel or a monitor source, and, in a destination list,
// the source currently patched to it.
#pragma once

#include "QtIOPatchDriver.h"

#include <QObject>
#include <QString>

class cAudioChannel;

// Which source feeds a destination row: a row of the source list named by its socket or channel kind.
struct sQtSrcInfo {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(int driverIndex MEMBER driverIndex)
    // As plain numbers: QML reads an enumeration as four bytes, and these are one byte wide.
    Q_PROPERTY(int socketType READ socketTypeNumber)
    Q_PROPERTY(int channelType READ channelTypeNumber)
    Q_PROPERTY(QString description READ description)

public:
    int index = -1;
    int driverIndex = -1;
    cQtIOPatchDriver::eIOPatchSocketType socketType = cQtIOPatchDriver::UNASSIGNED;
    cQtIOPatchDriver::eIOPatchChannelType channelType = cQtIOPatchDriver::NONE;

    int socketTypeNumber() const { return socketType; }
    int channelTypeNumber() const { return channelType; }
    QString description() const;
    bool operator==(const sQtSrcInfo&) const = default;
};
using sSrcInfo = sQtSrcInfo;
Q_DECLARE_METATYPE(sQtSrcInfo)

class cIOPatchModelElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int colorId READ colorId NOTIFY colorIdChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString shortText READ shortText NOTIFY shortTextChanged)
    Q_PROPERTY(bool isStereo READ isStereo CONSTANT)
    Q_PROPERTY(bool isRight READ isRight CONSTANT)
    Q_PROPERTY(sSrcInfo source READ source NOTIFY sourceChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool cannotBeStereo READ cannotBeStereo NOTIFY cannotBeStereoChanged)

public:
    cIOPatchModelElement(const QString& text, bool isStereo, bool isRight, int isDestination,
                         const sQtSrcInfo& source, QObject* parent);
    // A named source row.
    cIOPatchModelElement(const QString& text, QObject* parent);

    virtual int colorId() const { return 2; }
    virtual QString text() const { return mText; }
    virtual QString shortText() const { return {}; }
    virtual int IsAudioElement() const { return 0; }

    bool isStereo() const { return mIsStereo; }
    bool isRight() const { return mIsRight; }
    sQtSrcInfo source() const { return mSource; }
    bool enabled() const { return mEnabled; }
    bool cannotBeStereo() const { return mCannotBeStereo; }
    int IsDestination() const { return mIsDestination; }

    // Always announced: a grid redraws the cell even when a request put back the same source.
    void SetSource(const sQtSrcInfo& source);
    void SetEnabled(bool enabled);
    void SetCannotBeStereo(bool cannotBeStereo);

signals:
    void colorIdChanged();
    void textChanged();
    void shortTextChanged();
    void sourceChanged();
    void enabledChanged();
    void cannotBeStereoChanged();

protected:
    const int mIsDestination;

private:
    const QString mText;
    const bool mIsStereo;
    const bool mIsRight;
    bool mEnabled = true;
    bool mCannotBeStereo = false;
    sQtSrcInfo mSource;
};

// A row standing for a channel (not owned); a stereo source channel has one row per side.
class cIOPatchModelAudioElement : public cIOPatchModelElement
{
    Q_OBJECT

public:
    cIOPatchModelAudioElement(cAudioChannel* channel, bool isRight, int isDestination, const sQtSrcInfo& source,
                              QObject* parent);
    cIOPatchModelAudioElement(cAudioChannel* channel, bool isRight, QObject* parent);

    int colorId() const override;
    QString text() const override;
    QString shortText() const override;
    int IsAudioElement() const override { return 1; }

    cAudioChannel* Channel() const { return mChannel; }

private:
    cAudioChannel* const mChannel;
};
