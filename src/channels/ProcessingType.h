// One processing tab of the selected channel: which block it opens and the text its button shows.
#pragma once

#include <QObject>
#include <QString>

class cProcessingType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eProcessingTypeId typeId READ typeId CONSTANT)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)

public:
    enum eProcessingTypeId {
        CHANNEL = 0,
        GATE = 1,
        INSERT = 2,
        PEQ = 3,
        COMPRESSOR = 4,
        GEQ = 5,
        HPF = 6,
    };
    Q_ENUM(eProcessingTypeId)

    static constexpr int kTypeCount = 7;

    // An id outside the enumeration is logged and leaves the text empty.
    explicit cProcessingType(eProcessingTypeId typeId, QObject* parent = nullptr);

    eProcessingTypeId typeId() const { return mTypeId; }
    QString buttonText() const { return mButtonText; }
    void setButtonText(const QString& text);

signals:
    void buttonTextChanged();

private:
    const eProcessingTypeId mTypeId;
    QString mButtonText;
};
