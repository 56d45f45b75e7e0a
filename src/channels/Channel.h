// One strip of the user interface (input, mix, FX, DCA, mute group, soft key …): its type, console
// numbering, texts, colour and capabilities as QML reads them.
#pragma once

#include <QObject>
#include <QString>

// Holds the identity and state of one strip and answers QML's questions about what it can do.
// Capabilities follow from the type alone, through range checks here and bit masks in the source
// file, or from virtual methods that a subclass overrides. Texts are built from the type name and
// number, and the display name falls back to the designator when no name is set. Mutable state
// changes through setters that signal, while type, index and number are fixed at construction.
class cChannel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY channelNameChanged)
    Q_PROPERTY(QString channelTypeName READ channelTypeName NOTIFY channelTypeNameChanged)
    Q_PROPERTY(QString shortDesignator READ shortDesignator NOTIFY shortDesignatorChanged)
    Q_PROPERTY(QString designator READ designator NOTIFY designatorChanged)
    Q_PROPERTY(QString designatorTwoLine READ designatorTwoLine NOTIFY designatorTwoLineChanged)
    Q_PROPERTY(int channelNumber READ channelNumber CONSTANT)
    Q_PROPERTY(QString channelNumberString READ channelNumberString NOTIFY designatorChanged)
    Q_PROPERTY(bool allowedInLayer READ allowedInLayer CONSTANT)
    Q_PROPERTY(bool isInputGroupChannel READ isInputGroupChannel CONSTANT)
    Q_PROPERTY(bool isAudioChannel READ isAudioChannel CONSTANT)
    Q_PROPERTY(bool isMixChannel READ isMixChannel CONSTANT)
    Q_PROPERTY(bool isMixNotGroupChannel READ isMixNotGroupChannel CONSTANT)
    Q_PROPERTY(bool isFXChannel READ isFXChannel CONSTANT)
    Q_PROPERTY(bool isMVFXChannel READ isMVFXChannel CONSTANT)
    Q_PROPERTY(bool isDUVChannel READ isDUVChannel CONSTANT)
    Q_PROPERTY(int channelColorId READ channelColorId WRITE setChannelColorId NOTIFY channelColorIdChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(eUIChannelType uiChannelType READ uiChannelType CONSTANT)
    Q_PROPERTY(bool mixSelected READ mixSelected NOTIFY mixSelectedChanged)
    Q_PROPERTY(int channelIndex READ channelIndex CONSTANT)
    Q_PROPERTY(bool hasPreamp READ hasPreamp CONSTANT)
    Q_PROPERTY(bool isArray READ isArray CONSTANT)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(float delayMax READ delayMax CONSTANT)
    Q_PROPERTY(bool hasGate READ hasGate CONSTANT)
    Q_PROPERTY(bool hasHPF READ hasHPF CONSTANT)
    Q_PROPERTY(bool hasComp READ hasComp CONSTANT)
    Q_PROPERTY(bool hasInsert READ hasInsert CONSTANT)
    Q_PROPERTY(bool hasGEQ READ hasGEQ CONSTANT)
    Q_PROPERTY(bool hasPEQ READ hasPEQ CONSTANT)
    Q_PROPERTY(bool hasFader READ hasFader CONSTANT)
    Q_PROPERTY(int monitorGroup READ monitorGroup WRITE setMonitorGroup NOTIFY monitorGroupChanged)
    Q_PROPERTY(bool canName READ canName CONSTANT)
    Q_PROPERTY(bool canColor READ canColor CONSTANT)
    Q_PROPERTY(bool canPreampModel READ canPreampModel CONSTANT)

public:
    // The values carry meaning through their order. IsAudioType() takes 0 to 8, isFXChannel() 3 to
    // 6 and hasFader() 0 to 9 plus 15, and the audio types double as bit positions in the masks. A
    // type inserted in the middle shifts these ranges and the keys made from the type.
    enum eUIChannelType {
        INVALID = -1,
        INPUT = 0,
        AUX = 1,
        GROUP = 2,
        FX_RETURN = 3,
        FX_SEND = 4,
        DUV_RETURN = 5,
        DUV_SEND = 6,
        MATRIX = 7,
        MAIN_LR = 8,
        DCA = 9,
        MUTEGROUP = 10,
        MUTEGROUP_ARRAY = 11,
        SOFTKEY = 12,
        SOFTKEY_ARRAY = 13,
        SOFTROTARY = 14,
        MIDI = 15,
        SPACER = 16,
        PAFL = 17,
        AMM = 18,
        UNUSED = 19,
        MIX = 20,
        // One more than the highest type value, so it has to move when a type is added.
        NUMBER_OF_UI_CHANNEL_TYPES = 21,
    };
    Q_ENUM(eUIChannelType)

    static constexpr int kNoColour = 8;

    // The bare element QML makes: every text empty, numbers and colour -1, type INVALID, not valid.
    explicit cChannel(QObject* parent = nullptr);
    // Makes a valid strip at once. channelIndex is the console or list index and starts at 0,
    // while channelNumber is what the texts show: the first input has index 0 and number 1.
    cChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& typeName,
             int colourId);

    // These virtual methods are the defaults of a plain strip: no preamp, no layer, no delay, no
    // naming or colouring. A subclass overrides just what it supports.
    virtual bool hasPreamp() const { return false; }
    virtual QString channelName() const { return mName; }
    virtual void setChannelName(const QString& name);
    // Type name and number without a space, so a type name "Aux" with number 3 reads "Aux3". The
    // number comes through channelNumberString(), so an override of that method changes all three
    // designators.
    virtual QString shortDesignator() const { return mTypeName + channelNumberString(); }
    virtual QString designator() const { return mTypeName + channelNumberString(); }
    // Puts the number on a line of its own below the split type name; a type name of two words
    // therefore gives three lines.
    virtual QString designatorTwoLine() const { return mTwoLineTypeName + QLatin1Char('\n') + channelNumberString(); }
    virtual bool allowedInLayer() const { return false; }
    virtual QString channelNumberString() const { return QString::number(mChannelNumber); }
    // Virtual together with its setter, so a subclass can take the colour from somewhere other
    // than the stored id.
    virtual int channelColorId() const { return mColourId; }
    virtual void setChannelColorId(int id);
    virtual float delayMax() const { return 0.0f; }
    virtual bool canName() const { return false; }
    virtual bool canColor() const { return false; }
    virtual bool canPreampModel() const { return false; }

    QString displayName() const;
    QString channelTypeName() const { return mTypeName; }
    int channelNumber() const { return mChannelNumber; }
    int channelIndex() const { return mChannelIndex; }
    eUIChannelType uiChannelType() const { return static_cast<eUIChannelType>(mType); }
    bool selected() const { return mSelected; }
    bool mixSelected() const { return mMixSelected; }
    bool isValid() const { return mIsValid; }
    int monitorGroup() const { return mMonitorGroup; }
    void setMonitorGroup(int group);

    bool isInputGroupChannel() const { return mType == INPUT || mType == GROUP; }
    bool isAudioChannel() const { return IsAudioType(mType); }
    bool isMixChannel() const;
    bool isMixNotGroupChannel() const;
    // Covers FX_RETURN, FX_SEND, DUV_RETURN and DUV_SEND, which must stay next to each other in
    // the enum.
    bool isFXChannel() const { return mType >= FX_RETURN && mType <= DUV_SEND; }
    bool isMVFXChannel() const { return mType == FX_RETURN || mType == FX_SEND; }
    bool isDUVChannel() const { return mType == DUV_RETURN || mType == DUV_SEND; }
    bool isArray() const { return mType == MUTEGROUP_ARRAY || mType == SOFTKEY_ARRAY; }
    bool hasGate() const { return mType == INPUT; }
    bool hasHPF() const { return mType == INPUT; }
    bool hasComp() const;
    // Tied to the compressor: inputs and mixes have an insert, FX and DUV strips do not.
    bool hasInsert() const { return hasComp(); }
    bool hasGEQ() const;
    bool hasPEQ() const;
    // INPUT to DCA is one unbroken range, so mute groups, soft keys and rotaries fall outside;
    // MIDI lies beyond it and is named separately.
    bool hasFader() const { return (mType >= INPUT && mType <= DCA) || mType == MIDI; }

    // The three state setters signal on a real change only, so repeated calls from a selection or
    // configuration pass cost no QML updates.
    void setSelected(bool selected);
    void setMixSelected(bool selected);
    void setIsValid(bool valid);

    // Static and on a plain int, so a type can be tested without a channel; INVALID, being -1,
    // fails the lower bound.
    static bool IsAudioType(int type) { return type >= INPUT && type <= MAIN_LR; }

signals:
    void channelNameChanged();
    void channelTypeNameChanged();
    void shortDesignatorChanged();
    void designatorChanged();
    void designatorTwoLineChanged();
    void channelColorIdChanged();
    void selectedChanged();
    void mixSelectedChanged();
    void isValidChanged();
    void monitorGroupChanged();
    // What a write addressed to this channel reaches changed: the channel went or came back, or was made
    // a stereo pair or split. Whatever was opened on it (a popup, a press) no longer writes what it showed.
    void targetChanged();

protected:
    // Stores the id and announces it when it differs.
    void StoreColourId(int id);
    // The type bit within the audio types' masks; 0 for any other type.
    unsigned AudioTypeBit() const { return IsAudioType(mType) ? 1u << mType : 0u; }

private:
    // Empty means unnamed, which makes displayName() show the designator.
    QString mName;
    QString mTypeName;
    int mChannelNumber;
    int mChannelIndex;
    // Changed through StoreColourId(), which keeps value and signal together.
    int mColourId;
    bool mSelected;
    // Kept as an int, which the range checks and shifts work on; uiChannelType() casts it back.
    int mType;
    bool mMixSelected;
    bool mIsValid;
    int mMonitorGroup;
    // Derived from mTypeName at construction and not updated afterwards, so the two must not be
    // changed separately.
    QString mTwoLineTypeName;
};
