// A soft rotary as a strip: its type and the three parameter texts the soft-rotary manager gives it.
#pragma once

#include "Channel.h"

class cStringContainer;

Q_MOC_INCLUDE("StringContainer.h")

class cSoftRotaryChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(QString typeString READ typeString NOTIFY typeStringChanged)
    Q_PROPERTY(cStringContainer* param1String READ param1String NOTIFY param1StringChanged)
    Q_PROPERTY(cStringContainer* param2String READ param2String NOTIFY param2StringChanged)
    Q_PROPERTY(cStringContainer* param3String READ param3String NOTIFY param3StringChanged)

public:
    static constexpr int kParamCount = 3;

    cSoftRotaryChannel(QObject* parent, int index);
    ~cSoftRotaryChannel() override;

    QString typeString() const { return mTypeString; }
    cStringContainer* param1String() const { return mParams[0]; }
    cStringContainer* param2String() const { return mParams[1]; }
    cStringContainer* param3String() const { return mParams[2]; }
    bool isModified() const { return mModified; }

    void setTypeString(const QString& text);
    // param 0 to 2; takes the container (null: the shared empty one) and deletes the one held before.
    void setParamString(int param, cStringContainer* container);
    void setModified(bool modified);

signals:
    void typeStringChanged();
    void param1StringChanged();
    void param2StringChanged();
    void param3StringChanged();
    void isModifiedChanged();

private:
    QString mTypeString;
    cStringContainer* mParams[kParamCount];
    bool mModified = false;
};
